// What the model's tests share: the platform's standard joystick layouts
// written out from the SDK's documented records, the object GUIDs a virtual
// controller lacks, a scripted desktop, and a list holding one controller.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "model/controllers.h"
#include "model/desktop.h"

namespace vgtest {

using namespace virtual_gamepads;

inline constexpr GUID kGuidZAxis = {0xA36D02E2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID kGuidRxAxis = {0xA36D02F4, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID kGuidRyAxis = {0xA36D02F5, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID kGuidRzAxis = {0xA36D02E3, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID kGuidSlider = {0xA36D02E4, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

constexpr DWORD kAxisEntry = DIDFT_OPTIONAL | DIDFT_AXIS | DIDFT_ANYINSTANCE;
constexpr DWORD kHatEntry = DIDFT_OPTIONAL | DIDFT_POV | DIDFT_ANYINSTANCE;
constexpr DWORD kButtonEntry = DIDFT_OPTIONAL | DIDFT_BUTTON | DIDFT_ANYINSTANCE;
constexpr DWORD kAspectVelocity = 0x200;

// DIJOYSTATE: 8 axes, 4 hats, 32 buttons, 80 bytes; DIJOYSTATE2 adds 96
// buttons and 24 velocity, acceleration and force axes, 272 bytes.
struct JoyState {
    LONG axes[8];  // X, Y, Z, Rx, Ry, Rz, two sliders
    DWORD hats[4];
    BYTE buttons[32];
};
static_assert(sizeof(JoyState) == 80, "DIJOYSTATE");
struct JoyState2 {
    LONG axes[8];
    DWORD hats[4];
    BYTE buttons[128];
    LONG more[24];
};
static_assert(sizeof(JoyState2) == 272, "DIJOYSTATE2");

// The objects of c_dfDIJoystick (buttons 32) or c_dfDIJoystick2 (128).
inline std::vector<DIOBJECTDATAFORMAT> JoystickObjects(bool second) {
    static const GUID* const axes[8] = {&kGuidXAxis, &kGuidYAxis,  &kGuidZAxis,  &kGuidRxAxis,
                                        &kGuidRyAxis, &kGuidRzAxis, &kGuidSlider, &kGuidSlider};
    std::vector<DIOBJECTDATAFORMAT> objects;
    for (DWORD i = 0; i < 8; ++i) objects.push_back({axes[i], 4 * i, kAxisEntry, 0});
    for (DWORD i = 0; i < 4; ++i) objects.push_back({&kGuidPov, 32 + 4 * i, kHatEntry, 0});
    for (DWORD i = 0; i < (second ? 128u : 32u); ++i) objects.push_back({nullptr, 48 + i, kButtonEntry, 0});
    if (second) {
        // Velocity, acceleration and force: axes of other aspects.
        for (DWORD i = 0; i < 24; ++i)
            objects.push_back({axes[i % 8], 176 + 4 * i, kAxisEntry, kAspectVelocity * (1 + i / 8)});
    }
    return objects;
}

inline DIDATAFORMAT Format(std::vector<DIOBJECTDATAFORMAT>& objects, DWORD dataSize, DWORD flags = DIDF_ABSAXIS) {
    return DIDATAFORMAT{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), flags, dataSize,
                        static_cast<DWORD>(objects.size()), objects.data()};
}

inline HWND Window(std::uintptr_t n) {
    return reinterpret_cast<HWND>(n);
}

class ScriptedDesktop final : public Desktop {
public:
    bool IsTopLevelWindow(HWND window) const noexcept override { return windows.count(window) != 0; }
    HWND ForegroundWindow() const noexcept override { return foreground; }

    std::set<HWND> windows = {Window(0x10), Window(0x20)};
    HWND foreground = Window(0x10);
};

// Attaches one controller to a list of its own; the lock is held for the
// whole test.
struct OneController {
    explicit OneController(uint32_t buttons = 16, bool polled = false) {
        index = list.Attach(lock, "Pad", buttons, polled);
        controller = list.FindAttached(lock, InstanceGuid(index));
    }

    Lock lock;
    ControllerList list;
    int32_t index = -1;
    Controller* controller = nullptr;
};

}  // namespace vgtest
