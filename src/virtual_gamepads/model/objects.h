// The objects of a virtual controller as DirectInput describes them: two
// absolute axes (X, Y) and push buttons, numbered 0 (X), 1 (Y), 2 + k
// (button k); and how an axis position becomes a value in a range.
#pragma once

#include "model/controllers.h"
#include "model/platform.h"

namespace virtual_gamepads {

// What a lookup found: DI_OK and the object, or the platform's answer for
// why there is none.
struct ObjectResult {
    HRESULT result;
    DWORD object;
};

// The type bits of a DIDFT_ value, and the attribute bits that no virtual
// object has.
inline constexpr DWORD kTypeBits = 0xFF;
inline constexpr DWORD kAttributeBits =
    DIDFT_FFACTUATOR | DIDFT_FFEFFECTTRIGGER | DIDFT_OUTPUT | DIDFT_VENDORDEFINED | DIDFT_ALIAS;

inline bool IsAxis(DWORD object) noexcept {
    return object < kAxisCount;
}

// DIDFT_ type and instance bits, as EnumObjects and DIPH_BYID give them.
DWORD ObjectType(DWORD object) noexcept;
const GUID& ObjectGuid(DWORD object) noexcept;
// DIMAKEUSAGEDWORD(page, usage) of its HID usage, as DIPH_BYUSAGE gives it.
DWORD ObjectUsage(DWORD object) noexcept;
// Its offset in the joystick layout (DIJOYSTATE), for a device without a
// data format of its own.
DWORD NativeOffset(DWORD object) noexcept;

// An axis position, -1..1, as a value in min..max: to the nearest integer,
// ties away from the centre of the range, so -p and p read alike on either
// side of it; the middle of a range with no middle integer reads the lower
// of the two (32767 in 0..65535). -1 and 1 read min and max exactly.
LONG Scale(double position, LONG min, LONG max) noexcept;

// An axis's properties as the host set them.
struct AxisSettings {
    LONG min = kRawMin;
    LONG max = kRawMax;
    DWORD deadZone = 0;      // stored and reported; values do not apply it
    DWORD saturation = 10000;  // the same
};

}  // namespace virtual_gamepads
