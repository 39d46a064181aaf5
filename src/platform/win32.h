// The Win32 base types: the SDK's on Windows, our stand-ins elsewhere.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "platform/native/win32_types.h"
#endif

#include <cstddef>

namespace jorvel::platform {

// A platform record's size in the 32-bit and in the 64-bit SDK: the two differ
// only where a field is pointer-sized.
constexpr std::size_t PlatformSize(std::size_t bytes32, std::size_t bytes64) noexcept {
    return sizeof(void*) == 8 ? bytes64 : bytes32;
}
static_assert(sizeof(void*) == 4 || sizeof(void*) == 8, "a 32-bit or a 64-bit build");

}  // namespace jorvel::platform
