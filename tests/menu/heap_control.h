// The nothrow allocation operators of this test executable are replaced so
// that a test can make the heap refuse a block and count the blocks that the
// product code holds. The product library allocates only with nothrow new.
#pragma once

// The next nothrow allocation after `successes` more have succeeded fails,
// once. A negative count lets every allocation succeed.
void failNothrowAllocationAfter(int successes);

// Nothrow allocations made since the start of the process.
int nothrowAllocationCount();

// Blocks from nothrow new that have not been deleted yet.
int liveNothrowBlocks();

// Lets every allocation succeed again when a test ends.
class HeapFailureScope {
public:
    explicit HeapFailureScope(int successes) { failNothrowAllocationAfter(successes); }
    ~HeapFailureScope() { failNothrowAllocationAfter(-1); }
    HeapFailureScope(const HeapFailureScope&) = delete;
    HeapFailureScope& operator=(const HeapFailureScope&) = delete;
};
