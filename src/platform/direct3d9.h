// Direct3D 9 as the graphics classes see it: the SDK's interfaces on Windows,
// our stand-ins elsewhere.
#pragma once

#include "platform/win32.h"

#ifdef _WIN32
#include <d3d9.h>
#else
#include "platform/native/d3d9.h"
#endif

namespace jorvel::platform {

// The factory looked up by name in the host's Direct3D 9 module.
using Direct3DCreate9Function = IDirect3D9*(WINAPI*)(UINT sdkVersion);
inline constexpr char kDirect3DCreate9[] = "Direct3DCreate9";

#ifdef _WIN32
// The record the graphics classes fill in, as the SDK lays it out.
static_assert(sizeof(D3DPRESENT_PARAMETERS) == PlatformSize(56, 64), "D3DPRESENT_PARAMETERS");
#endif

}  // namespace jorvel::platform
