// DirectInput 8 as the input classes see it: the SDK's ANSI interfaces on
// Windows, our stand-ins elsewhere. The GUIDs are our own constants, so the
// DLL links no GUID library.
#pragma once

#include "platform/win32.h"

#ifdef _WIN32
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <dinput.h>
#else
#include "platform/native/dinput.h"
#endif

namespace jorvel::platform {

// The factory looked up by name in the host's DirectInput 8 module.
using DirectInput8CreateFunction = HRESULT(WINAPI*)(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* object,
                                                    LPUNKNOWN outer);
inline constexpr char kDirectInput8Create[] = "DirectInput8Create";
inline constexpr DWORD kDirectInputVersion = 0x0800;

inline constexpr GUID kIidDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
inline constexpr GUID kGuidXAxis = {0xA36D02E0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID kGuidYAxis = {0xA36D02E1, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

#ifdef _WIN32
// The records the input classes fill in, as the SDK lays them out; each
// carries its own size, which the platform checks.
static_assert(sizeof(DIDATAFORMAT) == PlatformSize(24, 32), "DIDATAFORMAT");
static_assert(sizeof(DIOBJECTDATAFORMAT) == PlatformSize(16, 24), "DIOBJECTDATAFORMAT");
static_assert(sizeof(DIDEVCAPS) == 44, "DIDEVCAPS");
static_assert(sizeof(DIPROPHEADER) == 16, "DIPROPHEADER");
static_assert(sizeof(DIPROPRANGE) == 24, "DIPROPRANGE");
#endif

}  // namespace jorvel::platform
