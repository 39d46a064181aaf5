// Every platform call whose result is an HRESULT (or a factory's pointer)
// goes through JORVEL_PLATFORM(method, call). The release build makes the
// bare call; the debug build also names a failure, with the method and its
// code, before handing the result on unchanged.
#pragma once

#ifdef JORVEL_DEBUG_LAYER
#include "debug/platform_result.h"
#define JORVEL_PLATFORM(method, call) (::jorvel::debug::PlatformResult(method, (call)))
#else
#define JORVEL_PLATFORM(method, call) (call)
#endif
