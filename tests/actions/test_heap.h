// This test executable's own nothrow operator new[] and operator delete[]:
// the product library links against them, so a test can make the heap
// refuse an allocation and can see whether every block came back.
#pragma once

namespace testHeap {

// While alive, every nothrow new[] answers null.
class RefuseArrays {
public:
    RefuseArrays();
    ~RefuseArrays();
    RefuseArrays(const RefuseArrays&) = delete;
    RefuseArrays& operator=(const RefuseArrays&) = delete;
};

// Blocks handed out by nothrow new[] and not yet given back to delete[].
int liveArrays();

} // namespace testHeap
