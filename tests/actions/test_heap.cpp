#include "test_heap.h"

#include <cstdlib>
#include <new>

namespace {

bool refusing = false;

// No allocation may happen in here, so the blocks are kept in a fixed table.
void* liveBlocks[256];

void track(void* block)
{
    for (void*& slot : liveBlocks) {
        if (!slot) {
            slot = block;
            return;
        }
    }
}

void untrack(void* block)
{
    for (void*& slot : liveBlocks) {
        if (slot == block) {
            slot = nullptr;
            return;
        }
    }
}

} // namespace

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    if (refusing) return nullptr;
    void* block = std::malloc(size ? size : 1);
    if (block) track(block);
    return block;
}

void operator delete[](void* block) noexcept
{
    if (!block) return;
    untrack(block);
    std::free(block);
}

void operator delete[](void* block, size_t) noexcept
{
    operator delete[](block);
}

namespace testHeap {

RefuseArrays::RefuseArrays() { refusing = true; }
RefuseArrays::~RefuseArrays() { refusing = false; }

int liveArrays()
{
    int count = 0;
    for (void* slot : liveBlocks) count += slot != nullptr;
    return count;
}

} // namespace testHeap
