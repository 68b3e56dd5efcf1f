#include "support/test_heap.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

int successesBeforeRefusal = 0;
int refusalsLeft = 0;  // everyAllocation: refuse until the scope ends
int allocationCount = 0;

// Nothing in here may allocate, so the blocks are kept in a fixed table:
// plenty for the nodes and texts a test holds at a time.
int const trackedLimit = 4096;
void* tracked[trackedLimit];
int trackedCount = 0;

std::uintptr_t guardedLow = 0;
std::uintptr_t guardedHigh = 0;
int guardedDeletes = 0;

bool refuseThisOne()
{
    if (refusalsLeft == 0) return false;
    if (successesBeforeRefusal > 0) {
        --successesBeforeRefusal;
        return false;
    }
    if (refusalsLeft > 0) --refusalsLeft;
    return true;
}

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
    if (refuseThisOne()) return nullptr;
    void* block = std::malloc(size ? size : 1);
    if (block) {
        ++allocationCount;
        track(block);
    }
    return block;
}

void release(void* block) noexcept
{
    if (!block) return;
    std::uintptr_t const address = reinterpret_cast<std::uintptr_t>(block);
    if (address >= guardedLow && address < guardedHigh) {
        ++guardedDeletes;
        return;
    }
    untrack(block);
    std::free(block);
}

} // namespace

namespace testHeap {

int allocations() { return allocationCount; }
int liveBlocks() { return trackedCount; }

Refusal::Refusal(int successes, int failures)
{
    successesBeforeRefusal = successes;
    refusalsLeft = failures;
}

Refusal::~Refusal()
{
    successesBeforeRefusal = 0;
    refusalsLeft = 0;
}

DeleteGuard::DeleteGuard(const void* start, std::size_t size)
{
    guardedLow = reinterpret_cast<std::uintptr_t>(start);
    guardedHigh = guardedLow + size;
    guardedDeletes = 0;
}

DeleteGuard::~DeleteGuard()
{
    guardedLow = guardedHigh = 0;
    guardedDeletes = 0;
}

int DeleteGuard::deletes() const { return guardedDeletes; }

} // namespace testHeap

// The throwing forms of new stay the runtime's own, which take their blocks
// from malloc as well; so every form of delete can hand its block to free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
