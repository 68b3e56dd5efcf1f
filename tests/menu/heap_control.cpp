#include "heap_control.h"

#include <cstdlib>
#include <new>

namespace {

int successesBeforeFailure = -1;
int allocations = 0;

// The blocks handed out by nothrow new and not yet deleted. Plenty for the
// few nodes and texts a test holds at a time.
const int trackedLimit = 4096;
void* tracked[trackedLimit];
int trackedCount = 0;

void track(void* block)
{
    if (trackedCount < trackedLimit) tracked[trackedCount++] = block;
}

void untrack(void* block)
{
    for (int i = trackedCount - 1; i >= 0; --i) {
        if (tracked[i] == block) {
            tracked[i] = tracked[--trackedCount];
            return;
        }
    }
}

void* allocate(std::size_t size) noexcept
{
    if (successesBeforeFailure == 0) {
        successesBeforeFailure = -1;
        return nullptr;
    }
    if (successesBeforeFailure > 0) --successesBeforeFailure;
    void* block = std::malloc(size ? size : 1);
    if (block) {
        ++allocations;
        track(block);
    }
    return block;
}

void release(void* block) noexcept
{
    if (!block) return;
    if (trackedCount > 0) untrack(block);
    std::free(block);
}

} // namespace

void failNothrowAllocationAfter(int successes) { successesBeforeFailure = successes; }
int nothrowAllocationCount() { return allocations; }
int liveNothrowBlocks() { return trackedCount; }

// The throwing forms stay the runtime's own, which take their blocks from
// malloc as well; every form of delete hands its block back to free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
