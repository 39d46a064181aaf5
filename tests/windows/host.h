// What every Windows test host needs: JorvelApi.dll loaded with LoadLibrary
// and its exports reached through function pointers, the platform modules,
// and a real window.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "JorvelApi.h"

namespace host {

// Loads a module or reports why it could not.
inline HMODULE LoadModule(const char* name) {
    HMODULE module = LoadLibraryA(name);
    if (module == nullptr) std::fprintf(stderr, "LoadLibrary(%s) failed: %lu\n", name, GetLastError());
    return module;
}

// The exports, looked up by their undecorated names. A missing export stays
// null and is listed in `missing`.
struct Jorvel {
    HMODULE module = LoadModule("JorvelApi.dll");
    std::vector<std::string> missing;

    template <class Function>
    Function Find(const char* name) {
        // Through void (*)(), the one function type every other casts to cleanly.
        auto entry = module != nullptr ? reinterpret_cast<void (*)()>(GetProcAddress(module, name)) : nullptr;
        Function function = reinterpret_cast<Function>(entry);
        if (function == nullptr) missing.push_back(name);
        return function;
    }

#define JORVEL_FIND(name) decltype(&::name) name = Find<decltype(&::name)>(#name)
    JORVEL_FIND(Jorvel_GraphicsDevice_New);
    JORVEL_FIND(Jorvel_GraphicsDevice_Delete);
    JORVEL_FIND(Jorvel_GraphicsDevice_Initialize);
    JORVEL_FIND(Jorvel_GraphicsDevice_Reset);
    JORVEL_FIND(Jorvel_GraphicsDevice_TestCooperativeLevel);
    JORVEL_FIND(Jorvel_GraphicsDevice_BeginScene);
    JORVEL_FIND(Jorvel_GraphicsDevice_EndScene);
    JORVEL_FIND(Jorvel_GraphicsDevice_Present);
    JORVEL_FIND(Jorvel_GraphicsDevice_Clear);
    JORVEL_FIND(Jorvel_GraphicsDevice_SetRenderState);
    JORVEL_FIND(Jorvel_GraphicsDevice_SetTexture);
    JORVEL_FIND(Jorvel_GraphicsDevice_SetTransform);
    JORVEL_FIND(Jorvel_GraphicsDevice_SetViewport);
    JORVEL_FIND(Jorvel_GraphicsDevice_SetRenderTarget);
    JORVEL_FIND(Jorvel_GraphicsDevice_UpdateSurface);
    JORVEL_FIND(Jorvel_GraphicsDevice_UpdateTexture);
    JORVEL_FIND(Jorvel_GraphicsDevice_GetAvailableTextureMemorySize);
    JORVEL_FIND(Jorvel_GraphicsDevice_GetTextureCaps);
    JORVEL_FIND(Jorvel_GraphicsDevice_DrawSpritePrimitives);
    JORVEL_FIND(Jorvel_GraphicsDevice_SetupStencil);
    JORVEL_FIND(Jorvel_Texture_New);
    JORVEL_FIND(Jorvel_Texture_Delete);
    JORVEL_FIND(Jorvel_Texture_Reset);
    JORVEL_FIND(Jorvel_Texture_Lock);
    JORVEL_FIND(Jorvel_Texture_Unlock);
    JORVEL_FIND(Jorvel_AudioDevice_New);
    JORVEL_FIND(Jorvel_AudioDevice_Delete);
    JORVEL_FIND(Jorvel_AudioDevice_Initialize);
    JORVEL_FIND(Jorvel_Sound_New);
    JORVEL_FIND(Jorvel_Sound_Delete);
    JORVEL_FIND(Jorvel_Sound_SetFormat);
    JORVEL_FIND(Jorvel_Sound_SetBufferSize);
    JORVEL_FIND(Jorvel_Sound_SetKeepFocus);
    JORVEL_FIND(Jorvel_Sound_IsBufferReady);
    JORVEL_FIND(Jorvel_Sound_SetData);
    JORVEL_FIND(Jorvel_Sound_ResetBuffer);
    JORVEL_FIND(Jorvel_Sound_Play);
    JORVEL_FIND(Jorvel_Sound_Stop);
    JORVEL_FIND(Jorvel_Sound_SetVolume);
    JORVEL_FIND(Jorvel_Sound_SetPan);
    JORVEL_FIND(Jorvel_Sound_SetFrequency);
    JORVEL_FIND(Jorvel_Sound_SetBufferPosition);
    JORVEL_FIND(Jorvel_Sound_GetBufferPosition);
    JORVEL_FIND(Jorvel_Sound_GetStatus);
    JORVEL_FIND(Jorvel_GamepadManager_New);
    JORVEL_FIND(Jorvel_GamepadManager_Delete);
    JORVEL_FIND(Jorvel_GamepadManager_Initialize);
    JORVEL_FIND(Jorvel_GamepadManager_GetDeviceCount);
    JORVEL_FIND(Jorvel_GamepadManager_GetDeviceInfo);
    JORVEL_FIND(Jorvel_Gamepad_New);
    JORVEL_FIND(Jorvel_Gamepad_Delete);
    JORVEL_FIND(Jorvel_Gamepad_Initialize);
    JORVEL_FIND(Jorvel_Gamepad_GetState);
    JORVEL_FIND(Jorvel_Gamepad_GetButtonCount);
#undef JORVEL_FIND
};

// The loaded library, shared by the test cases of one host.
inline Jorvel& Api() {
    static Jorvel jorvel;
    return jorvel;
}

// Handles the messages waiting for this thread's windows.
inline void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// A visible borderless window at the screen's top-left corner, so that its
// client area and the screen share coordinates.
class Window {
public:
    Window(int width, int height, const char* title = "JorvelApi test") {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "JorvelTestWindow";
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&windowClass);  // a second registration fails harmlessly
        handle_ = CreateWindowExA(0, windowClass.lpszClassName, title, WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
        if (handle_ == nullptr) std::fprintf(stderr, "CreateWindowEx failed: %lu\n", GetLastError());
        ShowWindow(handle_, SW_SHOW);
        UpdateWindow(handle_);
        SetForegroundWindow(handle_);
        PumpMessages();
    }
    ~Window() {
        if (handle_ != nullptr) DestroyWindow(handle_);
        PumpMessages();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return handle_; }

private:
    HWND handle_ = nullptr;
};

inline DeviceSettings Settings(HWND window, uint32_t width, uint32_t height, bool stencil) {
    DeviceSettings settings{};
    settings.window = window;
    settings.backBufferWidth = width;
    settings.backBufferHeight = height;
    settings.useStencil = stencil ? 1 : 0;
    return settings;
}

}  // namespace host
