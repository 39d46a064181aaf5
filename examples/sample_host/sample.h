// Pieces of the sample host: each part of the scene in its own file, joined
// by main.cpp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "JorvelApi.h"
#include "JorvelVirtualGamepads.h"

namespace sample {

// What the input part hands the scene each frame.
struct ControllerView {
    bool present = false;
    int32_t x = 0;  // -1000..1000
    int32_t y = 0;
    uint8_t buttons[16] = {};
};

// Graphics: opens the device on the window and draws the scene.
class GraphicsScene {
public:
    ~GraphicsScene();
    bool Open(HMODULE d3d9, HWND window, uint32_t width, uint32_t height);
    void DrawFrame(int frame, const ControllerView& controller);
    // Writes the last presented frame as a PNG; false when it cannot.
    bool SaveFrame(const std::string& path);

private:
    bool MakeTextures();
    bool MakeTarget();
    bool Recover();

    JorvelGraphicsDevice device_ = nullptr;
    HWND window_ = nullptr;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    JorvelDeviceSettings settings_{};
    JorvelTexture pattern_ = nullptr;  // generated tiles
    JorvelTexture ball_ = nullptr;     // a soft disc in its alpha
    JorvelTexture white_ = nullptr;    // for sprites of plain colour
    JorvelTexture target_ = nullptr;   // render target, default pool
};

// Audio: plays a short generated sound while the scene runs.
class AudioDemo {
public:
    ~AudioDemo();
    bool Start(HMODULE dsound, HWND window);
    // Stops the sound and leaves what was played as a WAV file.
    bool Finish(const std::string& wavPath);

private:
    JorvelAudioDevice device_ = nullptr;
    JorvelSound sound_ = nullptr;
};

// Input: lists the controllers and reads the first one. When the platform
// lists none, a virtual controller from JorvelVirtualGamepads.dll stands in
// and moves along a path of its own.
class InputPanel {
public:
    ~InputPanel();
    void Open(HMODULE dinput8, HINSTANCE instance, HWND window);
    // Moves the virtual controller, if one stands in, to its place at `frame`.
    void Drive(int frame);
    ControllerView Read();

private:
    // A manager over `module`; the number of controllers it lists.
    int32_t List(HMODULE module, HINSTANCE instance);
    // Loads the virtual module and attaches a controller; false when it cannot.
    bool AttachVirtual();

    JorvelGamepadManager manager_ = nullptr;
    JorvelGamepad gamepad_ = nullptr;
    HMODULE virtualModule_ = nullptr;
    int32_t virtualPad_ = JORVEL_VIRTUAL_GAMEPADS_FAILED;
    decltype(&JorvelVirtualGamepads_SetState) setState_ = nullptr;
    decltype(&JorvelVirtualGamepads_Detach) detach_ = nullptr;
};

}  // namespace sample
