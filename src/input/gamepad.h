// One game controller opened on a host window, read as two axes and 16 buttons.
#pragma once

#include <cstdint>

#include "JorvelApi.h"
#include "platform/directinput8.h"

namespace jorvel {

class GamepadManager;

class Gamepad {
public:
    Gamepad() noexcept = default;
    virtual ~Gamepad();

    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    HRESULT Initialize(HWND window, const GamepadManager* manager, const GUID* instanceGuid) noexcept;
    HRESULT GetState(JorvelGamepadState* state) noexcept;
    std::uint32_t GetButtonCount() const noexcept { return buttonCount; }
    // Set once CreateDevice succeeded, also when a later step of Initialize failed.
    IDirectInputDevice8A* GetInputDevice() const noexcept { return inputDevice; }

    // Called by the platform once per absolute axis; `context` is the device.
    static BOOL CALLBACK EnumAxisCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context) noexcept;

private:
    IDirectInputDevice8A* inputDevice = nullptr;
    std::uint8_t needsPolling = 0;
    std::uint32_t buttonCount = 0;
};

}  // namespace jorvel
