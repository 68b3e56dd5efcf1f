#include "failing_heap.h"

#include <cstdlib>
#include <new>

namespace {

int toRefuse = 0;
int refused = 0;

} // namespace

void refuseArrayAllocations(int count)
{
    toRefuse = count;
    refused = 0;
}

int refusedArrayAllocations()
{
    return refused;
}

// The runtime's own operator delete[] frees with free(), so malloc matches it.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (toRefuse > 0) {
        --toRefuse;
        ++refused;
        return nullptr;
    }
    return std::malloc(size ? size : 1);
}
