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

// The library's own refusal, written as the number the hosts must see rather
// than through the header's macro.
constexpr JorvelHResult kFail = static_cast<JorvelHResult>(0x80004005u);

// Loads a module or reports why it could not.
inline HMODULE LoadModule(const char* name) {
    HMODULE module = LoadLibraryA(name);
    if (module == nullptr) std::fprintf(stderr, "LoadLibrary(%s) failed: %lu\n", name, GetLastError());
    return module;
}

// The function `name` of `module` as a `Function`, or null.
template <class Function>
Function FindFunction(HMODULE module, const char* name) {
    // Through void (*)(), the one function type every other casts to cleanly.
    auto entry = module != nullptr ? reinterpret_cast<void (*)()>(GetProcAddress(module, name)) : nullptr;
    return reinterpret_cast<Function>(entry);
}

// The path of `name` in this host's own folder: "debug\\JorvelApi.dll" is the
// debug build beside it.
inline std::string BesideHost(const char* name) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self(path, length);
    return self.substr(0, self.rfind('\\') + 1) + name;
}

// Whether `size` bytes at `data` are all `value`.
inline bool AllBytesAre(const void* data, size_t size, unsigned char value) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != value) return false;
    return true;
}

// The exports, looked up by their undecorated names. A missing export stays
// null and is listed in `missing`.
struct Jorvel {
    HMODULE module = LoadModule("JorvelApi.dll");
    std::vector<std::string> missing;

    Jorvel() = default;
    // The DLL at `path`, for a host that runs the release and the debug build.
    explicit Jorvel(const char* path) : module(LoadModule(path)) {}

    template <class Function>
    Function Find(const char* name) {
        Function function = FindFunction<Function>(module, name);
        if (function == nullptr) missing.push_back(name);
        return function;
    }

// One member per export, from the header's list: PFN_<name> <name>.
#define JORVEL_FIND(name) PFN_##name name = Find<PFN_##name>(#name);
    JORVEL_EXPORT_LIST(JORVEL_FIND)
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

inline JorvelDeviceSettings Settings(HWND window, uint32_t width, uint32_t height, bool stencil) {
    JorvelDeviceSettings settings{};
    settings.window = window;
    settings.backBufferWidth = width;
    settings.backBufferHeight = height;
    settings.useStencil = stencil ? 1 : 0;
    return settings;
}

}  // namespace host
