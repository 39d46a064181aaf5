// The controllers attached at start, and the first one read every frame.
#include <cstdio>
#include <cstring>

#include "sample.h"

namespace sample {

InputPanel::~InputPanel() {
    Jorvel_Gamepad_Delete(gamepad_);
    Jorvel_GamepadManager_Delete(manager_);
}

void InputPanel::Open(HMODULE dinput8, HINSTANCE instance, HWND window) {
    manager_ = Jorvel_GamepadManager_New();
    const JorvelHResult listed = Jorvel_GamepadManager_Initialize(manager_, dinput8, instance);
    const int32_t count = Jorvel_GamepadManager_GetDeviceCount(manager_);
    std::printf("input: Initialize 0x%08lx, %ld controller(s)\n", static_cast<unsigned long>(listed),
                static_cast<long>(count));
    GamepadDeviceInfo first{};
    for (int32_t index = 0; index < count; ++index) {
        GamepadDeviceInfo info;
        Jorvel_GamepadManager_GetDeviceInfo(manager_, static_cast<uint32_t>(index), &info);
        // The name fills a fixed field; end it there whatever the platform left.
        info.instanceName[sizeof info.instanceName - 1] = '\0';
        std::printf("input: controller %ld: %s\n", static_cast<long>(index), info.instanceName);
        if (index == 0) first = info;
    }
    if (count <= 0) return;

    gamepad_ = Jorvel_Gamepad_New();
    // The record starts with the instance GUID, so the record itself is passed.
    const JorvelHResult opened = Jorvel_Gamepad_Initialize(gamepad_, window, manager_, &first.instanceGuid);
    std::printf("input: opening controller 0: 0x%08lx, %lu button(s)\n", static_cast<unsigned long>(opened),
                static_cast<unsigned long>(Jorvel_Gamepad_GetButtonCount(gamepad_)));
    if (opened < 0) {
        Jorvel_Gamepad_Delete(gamepad_);
        gamepad_ = nullptr;
    }
}

ControllerView InputPanel::Read() {
    ControllerView view;
    if (gamepad_ == nullptr) return view;
    GamepadState state;
    // A failed read (the window lost the foreground, the controller went away)
    // comes back as a zeroed state: the view shows the controller at rest.
    Jorvel_Gamepad_GetState(gamepad_, &state);
    view.present = true;
    view.x = state.x;
    view.y = state.y;
    std::memcpy(view.buttons, state.buttons, sizeof view.buttons);
    return view;
}

}  // namespace sample
