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

#ifdef _WIN32
// The records the audio classes fill in, as the SDK lays them out; the
// buffer description carries its own size, which the platform checks.
static_assert(sizeof(DSBUFFERDESC) == PlatformSize(36, 40), "DSBUFFERDESC");
static_assert(sizeof(WAVEFORMATEX) == 18, "WAVEFORMATEX");
#endif

}  // namespace jorvel::platform
