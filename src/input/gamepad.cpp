#include "input/gamepad.h"

#include <cstring>

#include "input/gamepad_manager.h"
#include "platform/com.h"
#include "platform/platform_call.h"

namespace jorvel {
namespace {

constexpr DWORD kAxis = DIDFT_OPTIONAL | DIDFT_ANYINSTANCE | DIDFT_ABSAXIS;
constexpr DWORD kButton = DIDFT_OPTIONAL | DIDFT_ANYINSTANCE | DIDFT_BUTTON;
constexpr LONG kAxisMin = -1000;
constexpr LONG kAxisMax = 1000;

// The platform reads the format and never writes it; its header wants a
// non-const pointer to the objects.
const DIOBJECTDATAFORMAT kStateObjects[] = {
    {&platform::kGuidXAxis, offsetof(JorvelGamepadState, x), kAxis, 0},
    {&platform::kGuidYAxis, offsetof(JorvelGamepadState, y), kAxis, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 0, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 1, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 2, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 3, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 4, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 5, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 6, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 7, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 8, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 9, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 10, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 11, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 12, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 13, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 14, kButton, 0},
    {nullptr, offsetof(JorvelGamepadState, buttons) + 15, kButton, 0},
};
static_assert(sizeof kStateObjects / sizeof kStateObjects[0] == 18, "two axes and 16 buttons");

// The format handed to SetDataFormat: X and Y as 32-bit axes, then 16 button
// bytes, every object optional. Its layout is JorvelGamepadState's.
const DIDATAFORMAT kStateFormat = {
    sizeof(DIDATAFORMAT),
    sizeof(DIOBJECTDATAFORMAT),
    DIDF_ABSAXIS,
    sizeof(JorvelGamepadState),
    sizeof kStateObjects / sizeof kStateObjects[0],
    const_cast<LPDIOBJECTDATAFORMAT>(kStateObjects),
};

void Zero(JorvelGamepadState* state) noexcept {
    std::memset(state, 0, sizeof *state);
}

}  // namespace

Gamepad::~Gamepad() {
    if (inputDevice != nullptr) JORVEL_PLATFORM("IDirectInputDevice8A::Unacquire", inputDevice->Unacquire());
    platform::ReleaseAndClear(inputDevice);
}

HRESULT Gamepad::Initialize(HWND window, const GamepadManager* manager, const GUID* instanceGuid) noexcept {
    if (inputDevice != nullptr) return E_FAIL;
    // A null manager handle is refused like a manager without DirectInput.
    if (manager == nullptr) return E_FAIL;
    IDirectInput8A* directInput = manager->GetDirectInput();
    if (directInput == nullptr) return E_FAIL;
    // The platform takes the GUID by reference: a null one cannot be passed on.
    if (instanceGuid == nullptr) return E_FAIL;

    // The new device lands directly in the field.
    HRESULT result = JORVEL_PLATFORM("IDirectInput8A::CreateDevice",
                                     directInput->CreateDevice(*instanceGuid, &inputDevice, nullptr));
    if (FAILED(result)) return result;
    result = JORVEL_PLATFORM("IDirectInputDevice8A::SetDataFormat", inputDevice->SetDataFormat(&kStateFormat));
    if (FAILED(result)) return result;
    result = JORVEL_PLATFORM("IDirectInputDevice8A::EnumObjects",
                             inputDevice->EnumObjects(&Gamepad::EnumAxisCallback, inputDevice, DIDFT_ABSAXIS));
    if (FAILED(result)) return result;

    DIDEVCAPS caps;
    std::memset(&caps, 0, sizeof caps);
    caps.dwSize = sizeof caps;
    result = JORVEL_PLATFORM("IDirectInputDevice8A::GetCapabilities", inputDevice->GetCapabilities(&caps));
    if (FAILED(result)) return result;
    needsPolling = (caps.dwFlags & DIDC_POLLEDDATAFORMAT) != 0 ? 1 : 0;
    buttonCount = caps.dwButtons;

    return JORVEL_PLATFORM("IDirectInputDevice8A::SetCooperativeLevel",
                           inputDevice->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND));
}

BOOL CALLBACK Gamepad::EnumAxisCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context) noexcept {
    auto* device = static_cast<IDirectInputDevice8A*>(context);
    if (device == nullptr) return DIENUM_CONTINUE;
    DIPROPRANGE range;
    std::memset(&range, 0, sizeof range);
    range.diph.dwSize = sizeof range;
    range.diph.dwHeaderSize = sizeof range.diph;
    range.diph.dwObj = object->dwType;
    range.diph.dwHow = DIPH_BYID;
    range.lMin = kAxisMin;
    range.lMax = kAxisMax;
    // A range the axis refuses leaves it as the platform has it.
    JORVEL_PLATFORM("IDirectInputDevice8A::SetProperty", device->SetProperty(DIPROP_RANGE, &range.diph));
    return DIENUM_CONTINUE;
}

HRESULT Gamepad::GetState(JorvelGamepadState* state) noexcept {
    // The platform would write the state through the pointer: not even Acquire.
    if (state == nullptr) return E_FAIL;
    if (inputDevice == nullptr) {
        Zero(state);
        return E_FAIL;
    }
    HRESULT result = JORVEL_PLATFORM("IDirectInputDevice8A::Acquire", inputDevice->Acquire());
    if (FAILED(result)) {
        Zero(state);
        return result;
    }
    if (needsPolling != 0) {
        result = JORVEL_PLATFORM("IDirectInputDevice8A::Poll", inputDevice->Poll());
        if (FAILED(result)) {
            Zero(state);
            return result;
        }
    }
    // The platform writes the state straight into the host's buffer.
    result = JORVEL_PLATFORM("IDirectInputDevice8A::GetDeviceState", inputDevice->GetDeviceState(sizeof *state, state));
    if (FAILED(result)) Zero(state);
    return result;
}

}  // namespace jorvel
