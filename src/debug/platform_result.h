// What JORVEL_PLATFORM does in the debug build: a failed platform call is
// reported with its method and code, about the thread's current call, and
// its result goes on unchanged.
#pragma once

#include "platform/win32.h"

namespace jorvel::debug {

void ReportPlatformFailure(const char* method, HRESULT result) noexcept;
void ReportPlatformNull(const char* method) noexcept;

inline HRESULT PlatformResult(const char* method, HRESULT result) noexcept {
    if (FAILED(result)) ReportPlatformFailure(method, result);
    return result;
}

// A factory that answers with an object, or null when it fails.
template <class Interface>
Interface* PlatformResult(const char* method, Interface* object) noexcept {
    if (object == nullptr) ReportPlatformNull(method);
    return object;
}

}  // namespace jorvel::debug
