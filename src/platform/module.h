// Entry points of modules that the host loaded and handed in. The library
// never loads or frees a module itself.
#pragma once

#include "platform/win32.h"

namespace jorvel::platform {

using EntryPoint = void (*)();

// The entry point `name` of `module`, or null when the module lacks it.
// GetProcAddress on Windows, dlsym on a dlopen handle elsewhere.
EntryPoint FindEntryPoint(HMODULE module, const char* name) noexcept;

template <class Function>
Function FindFunction(HMODULE module, const char* name) noexcept {
    return reinterpret_cast<Function>(FindEntryPoint(module, name));
}

}  // namespace jorvel::platform
