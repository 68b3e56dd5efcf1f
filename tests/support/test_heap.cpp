#include "support/test_heap.h"

#include <malloc.h>
#include <windows.h>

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

// A block at the end of its own pages, the page after them kept closed.
struct GuardedBlock {
    char* base;
    char* guardPage;
    void* block;
};
int const guardedLimit = 256;
GuardedBlock guardedBlocks[guardedLimit];
int guardedBlockCount = 0;
bool placeAtGuardPages = false;
int overrunCount = 0;
PVOID faultHandler = nullptr;

DWORD pageSize()
{
    SYSTEM_INFO info = {};
    GetSystemInfo(&info);
    return info.dwPageSize;
}

void* allocateBeforeGuardPage(std::size_t size)
{
    if (guardedBlockCount == guardedLimit) return nullptr;
    DWORD const page = pageSize();
    std::size_t const open = (size + page - 1) / page * page;
    char* base = static_cast<char*>(VirtualAlloc(nullptr, open + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!base) return nullptr;
    DWORD previous = 0;
    VirtualProtect(base + open, page, PAGE_NOACCESS, &previous);
    GuardedBlock& guarded = guardedBlocks[guardedBlockCount++];
    guarded = {base, base + open, base + open - size};
    return guarded.block;
}

// Releases the block's pages when it is one of those; false otherwise.
bool releaseGuarded(void* block)
{
    for (int i = 0; i < guardedBlockCount; ++i) {
        if (guardedBlocks[i].block == block) {
            VirtualFree(guardedBlocks[i].base, 0, MEM_RELEASE);
            guardedBlocks[i] = guardedBlocks[--guardedBlockCount];
            return true;
        }
    }
    return false;
}

// Runs before any handler of the faulting code, so that a fault that code
// would swallow is seen all the same.
LONG CALLBACK onFault(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    char* const address = reinterpret_cast<char*>(record->ExceptionInformation[1]);
    DWORD const page = pageSize();
    for (int i = 0; i < guardedBlockCount; ++i) {
        char* const guardPage = guardedBlocks[i].guardPage;
        if (address >= guardPage && address < guardPage + page) {
            ++overrunCount;
            DWORD previous = 0;
            VirtualProtect(guardPage, page, PAGE_READWRITE, &previous);
            return EXCEPTION_CONTINUE_EXECUTION;
        }
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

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
    void* block = placeAtGuardPages ? allocateBeforeGuardPage(size) : std::malloc(size ? size : 1);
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
    if (!releaseGuarded(block)) std::free(block);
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

GuardPages::GuardPages()
{
    placeAtGuardPages = true;
    overrunCount = 0;
    faultHandler = AddVectoredExceptionHandler(1, onFault);
}

GuardPages::~GuardPages()
{
    placeAtGuardPages = false;
    if (faultHandler) RemoveVectoredExceptionHandler(faultHandler);
    faultHandler = nullptr;
}

int GuardPages::overruns() const { return overrunCount; }

std::size_t blockSize(const void* block)
{
    for (int i = 0; i < guardedBlockCount; ++i) {
        if (guardedBlocks[i].block == block) {
            return static_cast<std::size_t>(guardedBlocks[i].guardPage - static_cast<const char*>(block));
        }
    }
    return _msize(const_cast<void*>(block));
}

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
