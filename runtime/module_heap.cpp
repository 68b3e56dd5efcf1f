// The DLL's allocation operators, on the process heap. Linked into the
// plug-in only: the language runtime's own operators would bring its whole
// exception machinery, and a thread library with it, into the module. The
// code allocates with nothrow new; plain new has nothing to throw either.
#include <windows.h>

#include <new>

namespace {

void* allocate(size_t size) noexcept
{
    return HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
}

void release(void* block) noexcept
{
    if (block) HeapFree(GetProcessHeap(), 0, block);
}

} // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, size_t) noexcept { release(block); }
void operator delete[](void* block, size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
