// Memory without the throwing runtime: objects come from the non-throwing
// new (in the module, the DLL's own from platform/heap.cpp, as in the
// library), runs of records from realloc. A failure is a null pointer or
// false, which the caller turns into DIERR_OUTOFMEMORY.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace virtual_gamepads {

// An owned run of plain records, freed with its owner; moves, never copies.
template <class T>
class Array {
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "plain records only");

public:
    constexpr Array() noexcept = default;
    ~Array() { std::free(items_); }
    Array(Array&& other) noexcept : items_(other.items_), size_(other.size_) {
        other.items_ = nullptr;
        other.size_ = 0;
    }
    Array& operator=(Array&& other) noexcept {
        std::swap(items_, other.items_);
        std::swap(size_, other.size_);
        return *this;
    }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    // Room for `size` records, those already there kept and the new ones
    // unset; false, and the array as it was, without memory.
    bool Resize(std::size_t size) noexcept {
        if (size > SIZE_MAX / sizeof(T)) return false;
        void* grown = std::realloc(items_, size == 0 ? 1 : size * sizeof(T));
        if (grown == nullptr) return false;
        items_ = static_cast<T*>(grown);
        size_ = size;
        return true;
    }

    std::size_t size() const noexcept { return size_; }
    T& operator[](std::size_t i) noexcept { return items_[i]; }
    const T& operator[](std::size_t i) const noexcept { return items_[i]; }
    T* begin() noexcept { return items_; }
    T* end() noexcept { return items_ + size_; }
    const T* begin() const noexcept { return items_; }
    const T* end() const noexcept { return items_ + size_; }

private:
    T* items_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace virtual_gamepads
