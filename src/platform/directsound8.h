// DirectSound 8 as the audio classes see it: the SDK's interfaces on Windows,
// our stand-ins elsewhere.
#pragma once

#include "platform/win32.h"

#ifdef _WIN32
#include <mmsystem.h>
#include <dsound.h>
#else
#include "platform/native/dsound.h"
#endif

namespace jorvel::platform {

// The factory looked up by name in the host's DirectSound module.
using DirectSoundCreate8Function = HRESULT(WINAPI*)(LPCGUID device, LPDIRECTSOUND8* directSound,
                                                    LPUNKNOWN outer);
inline constexpr char kDirectSoundCreate8[] = "DirectSoundCreate8";

// Our own copy of the interface id, so the DLL links no GUID library.
inline constexpr IID kIidDirectSoundBuffer8 = {0x6825A449, 0x7524, 0x4D82,
                                               {0x92, 0x0F, 0x50, 0xE3, 0x6A, 0xB3, 0xAB, 0x1E}};

// DSBUFFERDESC as the 32-bit platform sizes it.
inline constexpr DWORD kBufferDescriptionSize = 36;
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(DSBUFFERDESC) == kBufferDescriptionSize, "DSBUFFERDESC is 36 bytes on 32-bit Windows");
#endif

}  // namespace jorvel::platform
