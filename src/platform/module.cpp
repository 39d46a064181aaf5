/*
 * Resolves a named export to an untyped function pointer, which FindFunction casts to the real
 * signature before use.
 */
#include "platform/module.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace jorvel::platform {

EntryPoint FindEntryPoint(HMODULE module, const char* name) noexcept {
#ifdef _WIN32
    return reinterpret_cast<EntryPoint>(::GetProcAddress(module, name));
#else
    return reinterpret_cast<EntryPoint>(::dlsym(static_cast<void*>(module), name));
#endif
}

}  // namespace jorvel::platform
