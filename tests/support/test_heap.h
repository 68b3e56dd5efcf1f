// Every test executable replaces the global nothrow operator new and new[]
// and every operator delete (the product library allocates only with
// nothrow new and links against these), so that a test can make the heap
// refuse the product's blocks and count the blocks it holds. By default
// every allocation succeeds. Plain new, which gtest and the standard library
// use, stays the runtime's own: it is never refused and never counted.
// Meant for the test's own thread; the state is not guarded against others.
#pragma once

#include <cstddef>

namespace testHeap {

// Nothrow allocations, scalar and array, made since the process started;
// refused ones are not counted.
int allocations();

// Blocks handed out by nothrow new and not yet deleted.
int liveBlocks();

// A refusal count that lasts for as long as the scope does.
int const everyAllocation = -1;

// While alive: once `successes` more nothrow allocations have succeeded, the
// next `failures` ones (or every one, with everyAllocation) answer null.
// When it goes, every allocation succeeds again.
class Refusal {
public:
    explicit Refusal(int successes = 0, int failures = 1);
    ~Refusal();
    Refusal(const Refusal&) = delete;
    Refusal& operator=(const Refusal&) = delete;
};

// While alive, deletes of addresses inside one object are counted and not
// carried out: for objects that hold nodes of their own, which must never
// reach delete (freeing them would corrupt the heap).
class DeleteGuard {
public:
    template <typename T>
    explicit DeleteGuard(const T& object) : DeleteGuard(&object, sizeof object)
    {
    }
    DeleteGuard(const void* start, std::size_t size);
    ~DeleteGuard();
    DeleteGuard(const DeleteGuard&) = delete;
    DeleteGuard& operator=(const DeleteGuard&) = delete;

    int deletes() const;
};

// While alive, every nothrow block is placed so that it ends where a page
// that may not be touched begins: a read or write past the block's end
// faults at once, even inside a system call that would swallow the fault
// (lstrcpyA does). Each fault on such a page is counted and the page then
// opened, so that the test goes on to report it instead of the executable
// ending. Blocks are aligned only as far as their size allows: this is for
// texts. A block keeps its page after the scope, until it is deleted.
class GuardPages {
public:
    GuardPages();
    ~GuardPages();
    GuardPages(const GuardPages&) = delete;
    GuardPages& operator=(const GuardPages&) = delete;

    // Faults on the guard pages since the scope began.
    int overruns() const;
};

// The size a nothrow block was asked for.
std::size_t blockSize(const void* block);

} // namespace testHeap
