// The DLLs' own allocation functions, linked into the library and the virtual
// controllers' module. Both allocate only with the non-throwing new and never
// throw, so these stand in for the C++ runtime's: its versions reach the
// throwing new and, through it, the whole exception machinery, which would
// otherwise be linked into the DLL. The native build keeps the runtime's, so
// tests can still replace them.
#ifdef _WIN32
#include <cstdlib>
#include <new>

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#endif
