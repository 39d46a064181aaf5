// The controllers attached at start, and the first one read every frame. With
// no controller on the machine, a virtual one stands in: the host loads
// JorvelVirtualGamepads.dll, attaches a controller and hands the library that
// module in place of dinput8.dll.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sample.h"

namespace sample {
namespace {

// Through void (*)(), the one function type every other casts to cleanly.
template <class Function>
Function Find(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

InputPanel::~InputPanel() {
    Jorvel_Gamepad_Delete(gamepad_);
    Jorvel_GamepadManager_Delete(manager_);
    // The module goes only after the objects it made.
    if (detach_ != nullptr) detach_(virtualPad_);
    if (virtualModule_ != nullptr) FreeLibrary(virtualModule_);
}

int32_t InputPanel::List(HMODULE module, HINSTANCE instance) {
    Jorvel_GamepadManager_Delete(manager_);
    manager_ = Jorvel_GamepadManager_New();
    const JorvelHResult listed = Jorvel_GamepadManager_Initialize(manager_, module, instance);
    const int32_t count = Jorvel_GamepadManager_GetDeviceCount(manager_);
    std::printf("input: Initialize 0x%08lx, %ld controller(s)\n", static_cast<unsigned long>(listed),
                static_cast<long>(count));
    return count;
}

bool InputPanel::AttachVirtual() {
    virtualModule_ = LoadLibraryA("JorvelVirtualGamepads.dll");
    if (virtualModule_ == nullptr) return false;
    auto attach = Find<decltype(&JorvelVirtualGamepads_Attach)>(virtualModule_, "JorvelVirtualGamepads_Attach");
    setState_ = Find<decltype(&JorvelVirtualGamepads_SetState)>(virtualModule_, "JorvelVirtualGamepads_SetState");
    detach_ = Find<decltype(&JorvelVirtualGamepads_Detach)>(virtualModule_, "JorvelVirtualGamepads_Detach");
    if (attach == nullptr || setState_ == nullptr || detach_ == nullptr) return false;
    virtualPad_ = attach("Jorvel Virtual Gamepad", 16, 0);
    return virtualPad_ != JORVEL_VIRTUAL_GAMEPADS_FAILED;
}

void InputPanel::Open(HMODULE dinput8, HINSTANCE instance, HWND window) {
    int32_t count = List(dinput8, instance);
    if (count <= 0) {
        if (!AttachVirtual()) {
            std::printf("input: no controller, and no virtual one\n");
            return;
        }
        std::printf("input: no controller; a virtual one from JorvelVirtualGamepads.dll stands in\n");
        count = List(virtualModule_, instance);
    }
    JorvelGamepadDeviceInfo first{};
    for (int32_t index = 0; index < count; ++index) {
        JorvelGamepadDeviceInfo info;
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

void InputPanel::Drive(int frame) {
    if (setState_ == nullptr || virtualPad_ == JORVEL_VIRTUAL_GAMEPADS_FAILED) return;
    // The stick circles once every 80 frames; the buttons light in turn, two
    // frames apart, each held for six.
    const double angle = 2 * 3.14159265358979 * frame / 80;
    uint32_t buttons = 0;
    for (int held = 0; held < 3; ++held) buttons |= 1u << ((frame / 2 + 16 - held) % 16);
    setState_(virtualPad_, static_cast<float>(0.9 * std::cos(angle)), static_cast<float>(0.9 * std::sin(angle)),
              buttons);
}

ControllerView InputPanel::Read() {
    ControllerView view;
    if (gamepad_ == nullptr) return view;
    JorvelGamepadState state;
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
