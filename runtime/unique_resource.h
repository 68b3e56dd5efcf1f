// Owning holders for the handles and heap blocks the plug-in creates.
#pragma once

#include <windows.h>

#include <new>

// Holds one value of a handle-like type and releases it with Release unless it
// is Invalid. Move-only.
template <typename T, typename Releaser, T Invalid = T()>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(T value) : value_(value) {}
    ~UniqueResource() { reset(); }

    UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept
    {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;

    T get() const { return value_; }
    explicit operator bool() const { return value_ != Invalid; }

    T release()
    {
        T value = value_;
        value_ = Invalid;
        return value;
    }

    // Releases what is held and gives the place for an out-parameter to
    // fill, so that no raw handle waits in a local before it is owned.
    T* put()
    {
        reset();
        return &value_;
    }

    void reset(T value = Invalid)
    {
        T old = value_;
        value_ = value;
        if (old != Invalid) Releaser()(old);
    }

private:
    T value_ = Invalid;
};

struct MenuReleaser {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using UniqueMenu = UniqueResource<HMENU, MenuReleaser>;

struct LibraryReleaser {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueLibrary = UniqueResource<HMODULE, LibraryReleaser>;

struct HandleReleaser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = UniqueResource<HANDLE, HandleReleaser>;

// CreateFile's handle; its failure, INVALID_HANDLE_VALUE, is held as none.
inline UniqueHandle ownFile(HANDLE file)
{
    return UniqueHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// A zero-terminated text or raw block from operator new[] (nothrow).
template <typename T>
struct ArrayReleaser {
    void operator()(T* block) const { delete[] block; }
};
template <typename T>
using UniqueArray = UniqueResource<T*, ArrayReleaser<T>>;

// Allocates count elements without throwing; null when the heap refuses.
template <typename T>
UniqueArray<T> allocateArray(size_t count)
{
    return UniqueArray<T>(new (std::nothrow) T[count]);
}
