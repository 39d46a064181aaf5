/*
 * Maps an object number to its type, GUID, usage and native offset, and scales axis positions.
 * Axes come first in the numbering and buttons follow, so the functions subtract kAxisCount to get
 * a button's own number.
 */
#include "model/objects.h"

#include <cmath>
#include <cstddef>

namespace virtual_gamepads {
namespace {

// HID usages: the generic desktop page's X and Y, the button page's 1, 2, ...
constexpr DWORD kButtonPage = 0x09;
constexpr DWORD kUsageX = 0x30;
// DIJOYSTATE: lX at 0, lY at 4, rgbButtons at 48.
constexpr DWORD kJoystickButtons = 48;

}  // namespace

DWORD ObjectType(DWORD object) noexcept {
    return IsAxis(object) ? DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(object)
                          : DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(object - kAxisCount);
}

const GUID& ObjectGuid(DWORD object) noexcept {
    return object == 0 ? kGuidXAxis : object == 1 ? kGuidYAxis : kGuidButton;
}

DWORD ObjectUsage(DWORD object) noexcept {
    // Button usages count from 1, so the first button is 0x00090001.
    return IsAxis(object) ? (DWORD{kGenericDesktopPage} << 16) | (kUsageX + object)
                          : (kButtonPage << 16) | (object - kAxisCount + 1);
}

DWORD NativeOffset(DWORD object) noexcept {
    return IsAxis(object) ? 4 * object : kJoystickButtons + object - kAxisCount;
}

// Positions -1, 0 and 1 land on min, the centre and max. Halves round away from the centre: in
// -10..10, 0.25 gives 2.5 and then 3, and -0.25 gives -3. A centre between two integers rounds
// down, so 0..65535 rests at 32767.
LONG Scale(double position, LONG min, LONG max) noexcept {
    // Twice the value, exactly: min + max + position * span.
    const double twice = static_cast<double>(min) + static_cast<double>(max) +
                         position * (static_cast<double>(max) - static_cast<double>(min));
    const double centre = (static_cast<double>(min) + static_cast<double>(max)) / 2.0;
    const double exact = twice / 2.0;
    double rounded;
    if (exact > centre)
        rounded = std::floor(exact + 0.5);
    else if (exact < centre)
        rounded = std::ceil(exact - 0.5);
    else
        rounded = std::floor(exact);
    // Positions beyond -1..1 are held at the limits, which also keeps the cast within LONG.
    if (rounded < min) return min;
    if (rounded > max) return max;
    return static_cast<LONG>(rounded);
}

}  // namespace virtual_gamepads
