// Drawing helpers for the graphics test hosts: a device on a window, sprites
// in pixel coordinates, textures filled through Lock, and the screen read
// back after Present.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host.h"
#include "sprites.h"

namespace gfx {

constexpr uint32_t kCullMode = 22;  // D3DRS_CULLMODE
constexpr uint32_t kCullNone = 1;   // D3DCULL_NONE
constexpr uint32_t kAlphaBlendEnable = 27;
constexpr uint32_t kSrcBlend = 19;
constexpr uint32_t kDestBlend = 20;
constexpr uint32_t kBlendSrcAlpha = 5;
constexpr uint32_t kBlendInvSrcAlpha = 6;
constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kPoolDefault = 0;
constexpr uint32_t kPoolManaged = 1;
constexpr uint32_t kPoolSystemMem = 2;

inline JorvelMatrix Identity() {
    JorvelMatrix m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

inline JorvelMatrix Translation(float x, float y) {
    JorvelMatrix m = Identity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

// Pixels of a width x height target to clip space, y down.
inline JorvelMatrix PixelProjection(float width, float height) {
    JorvelMatrix m = Identity();
    m.m[0][0] = 2.0f / width;
    m.m[1][1] = -2.0f / height;
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    return m;
}

// The screen, read back from outside the library and outside Direct3D.
class Screen {
public:
    static Screen Capture(int width, int height) {
        Screen screen(width, height);
        HDC desktop = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(desktop);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, desktop, 0, 0, SRCCOPY);
        GdiFlush();
        std::memcpy(screen.pixels_.data(), bits, screen.pixels_.size() * 4);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, desktop);
        return screen;
    }

    Screen() = default;
    bool empty() const { return pixels_.empty(); }
    bool Equals(const Screen& other) const { return pixels_ == other.pixels_; }

    // 0xRRGGBB at (x, y).
    uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF; }

private:
    Screen(int width, int height) : width_(width), pixels_(static_cast<size_t>(width) * height) {}
    int width_ = 0;
    std::vector<uint32_t> pixels_;
};

// A device with stencil on its own window, sprites in pixel coordinates.
struct Device {
    host::Jorvel& api = host::Api();
    HMODULE d3d9 = host::LoadModule("d3d9.dll");
    host::Window window;
    uint32_t width;
    uint32_t height;
    bool stencil;
    JorvelGraphicsDevice handle = nullptr;
    Screen lastScreen;  // the last frame read, to tell when the next one arrives

    Device(uint32_t width_, uint32_t height_, bool stencil_ = true)
        : window(static_cast<int>(width_), static_cast<int>(height_)), width(width_), height(height_),
          stencil(stencil_) {
        handle = api.Jorvel_GraphicsDevice_New();
        const JorvelDeviceSettings settings = host::Settings(window.Handle(), width, height, stencil);
        if (api.Jorvel_GraphicsDevice_Initialize(handle, d3d9, &settings) != 1) {
            std::fprintf(stderr, "Initialize failed\n");
            api.Jorvel_GraphicsDevice_Delete(handle);
            handle = nullptr;
        }
        if (handle != nullptr) PixelState();
        if (handle != nullptr && !WaitUntilShown()) {
            std::fprintf(stderr, "presented frames never reach the screen\n");
            api.Jorvel_GraphicsDevice_Delete(handle);
            handle = nullptr;
        }
    }
    ~Device() { api.Jorvel_GraphicsDevice_Delete(handle); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Both triangle windings drawn, and the back buffer addressed in pixels.
    void PixelState() {
        api.Jorvel_GraphicsDevice_SetRenderState(handle, kCullMode, kCullNone);
        const JorvelMatrix projection = PixelProjection(static_cast<float>(width), static_cast<float>(height));
        api.Jorvel_GraphicsDevice_SetTransform(handle, JORVEL_TRANSFORM_PROJECTION, &projection);
    }

    // The window at a new size, and the settings for a Reset to it.
    JorvelDeviceSettings ResizeWindow(uint32_t newWidth, uint32_t newHeight) {
        SetWindowPos(window.Handle(), nullptr, 0, 0, static_cast<int>(newWidth), static_cast<int>(newHeight),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        host::PumpMessages();
        return host::Settings(window.Handle(), newWidth, newHeight, stencil);
    }

    // After a Reset to the new size: Reset restores the library's defaults,
    // not the host's state, so the pixel state is set again.
    void Resized(uint32_t newWidth, uint32_t newHeight) {
        width = newWidth;
        height = newHeight;
        PixelState();
    }

    // The first frames of a new window take a while to reach the screen:
    // presents a marker colour until the screen shows it.
    bool WaitUntilShown();

    void Draw(const Sprites& sprites, uint32_t first = 0, uint32_t count = UINT32_MAX) {
        if (count == UINT32_MAX) count = sprites.Count() - first;
        api.Jorvel_GraphicsDevice_DrawSpritePrimitives(handle, sprites.vertices.data(), sprites.indices.data(),
                                                       first, count);
    }
};

// A texture filled with one colour through a lock of the whole surface,
// written row by row with the returned pitch.
inline JorvelHResult Fill(JorvelTexture texture, const JorvelRect& rect, uint32_t color) {
    host::Jorvel& api = host::Api();
    JorvelTextureLockResult locked{};
    const JorvelHResult result = api.Jorvel_Texture_Lock(texture, &rect, &locked);
    if (result != 0) return result;
    for (int32_t y = 0; y < rect.bottom - rect.top; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(locked.bits) + y * locked.pitch);
        for (int32_t x = 0; x < rect.right - rect.left; ++x) row[x] = color;
    }
    return api.Jorvel_Texture_Unlock(texture);
}

struct Texture {
    host::Jorvel& api = host::Api();
    JorvelTexture handle = api.Jorvel_Texture_New();
    ~Texture() { api.Jorvel_Texture_Delete(handle); }
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    JorvelHResult Reset(JorvelGraphicsDevice device, uint32_t width, uint32_t height, uint32_t usage,
                        uint32_t pool) {
        const JorvelTextureSize size{width, height};
        return api.Jorvel_Texture_Reset(handle, device, &size, usage, pool);
    }
};

// Each of red, green and blue within `tolerance`.
inline bool Near(uint32_t actual, uint32_t expected, int tolerance = 6) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

// Ends the frame and reads the window's area of the screen. Wine presents
// on a thread of its own, so the screen is read until it has changed from the
// last frame read and then holds still; a frame equal to the last one is
// read once the wait runs out.
inline Screen PresentAndCapture(Device& device) {
    host::Jorvel& api = device.api;
    api.Jorvel_GraphicsDevice_EndScene(device.handle);
    api.Jorvel_GraphicsDevice_Present(device.handle);
    const int width = static_cast<int>(device.width);
    const int height = static_cast<int>(device.height);
    Screen screen = Screen::Capture(width, height);
    for (int waited = 0; waited < 3000; waited += 40) {
        host::PumpMessages();
        Sleep(40);
        Screen next = Screen::Capture(width, height);
        const bool changed = device.lastScreen.empty() || !device.lastScreen.Equals(next);
        const bool still = next.Equals(screen);
        screen = std::move(next);
        if (changed && still) break;
    }
    device.lastScreen = screen;
    return screen;
}

// A frame of one white quad from (0, 0) to (right, bottom) carrying `texture`, read back.
inline Screen DrawTextured(Device& device, JorvelTexture texture, float right, float bottom) {
    host::Jorvel& api = device.api;
    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF000000);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, texture);
    Sprites quad;
    quad.Add(0, 0, right, bottom, 0xFFFFFFFF);
    device.Draw(quad);
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, nullptr);
    return PresentAndCapture(device);
}

inline bool Device::WaitUntilShown() {
    constexpr uint32_t kMarker = 0x00123456;
    for (int attempt = 0; attempt < 100; ++attempt) {
        api.Jorvel_GraphicsDevice_Clear(handle, 0xFF000000 | kMarker);
        api.Jorvel_GraphicsDevice_BeginScene(handle);
        const Screen screen = PresentAndCapture(*this);
        if (Near(screen.At(static_cast<int>(width) / 2, static_cast<int>(height) / 2), kMarker, 2)) return true;
        Sleep(20);
    }
    return false;
}

}  // namespace gfx

// Pixel checks that say what was found.
#define CHECK_PIXEL(screen, x, y, expected)                                                         \
    do {                                                                                            \
        const uint32_t found_ = (screen).At((x), (y));                                              \
        char text_[64];                                                                             \
        std::snprintf(text_, sizeof text_, "pixel (%d, %d) is %06X, expected %06X", (x), (y),       \
                      static_cast<unsigned>(found_), static_cast<unsigned>(expected));              \
        INFO(text_);                                                                                \
        CHECK(gfx::Near(found_, (expected)));                                                       \
    } while (0)

namespace gfx {

// A 32 x 32 system-memory texture, its left half 20C0E0 and its right half
// E0A020, copied into a default-pool one.
inline void UploadHalves(Device& device, Texture& staging, Texture& texture) {
    REQUIRE(staging.Reset(device.handle, 32, 32, 0, kPoolSystemMem) == 0);
    REQUIRE(Fill(staging.handle, JorvelRect{0, 0, 32, 32}, 0xFF20C0E0) == 0);
    REQUIRE(Fill(staging.handle, JorvelRect{16, 0, 32, 32}, 0xFFE0A020) == 0);
    REQUIRE(texture.Reset(device.handle, 32, 32, 0, kPoolDefault) == 0);
    device.api.Jorvel_GraphicsDevice_UpdateTexture(device.handle, staging.handle, texture.handle);
}

// The start of the copy tests: a 320 x 240 device and UploadHalves done on it.
struct UploadedHalves {
    Device device{320, 240};
    Texture staging;
    Texture texture;
    UploadedHalves() {
        REQUIRE(device.handle != nullptr);
        UploadHalves(device, staging, texture);
    }
};

// Draws the texture at (0, 0)-(128, 128) and checks the two halves UploadHalves made.
inline void CheckHalves(Device& device, Texture& texture) {
    const Screen screen = DrawTextured(device, texture.handle, 128, 128);
    CHECK_PIXEL(screen, 30, 64, 0x20C0E0u);
    CHECK_PIXEL(screen, 98, 64, 0xE0A020u);
    CHECK_PIXEL(screen, 160, 64, 0x000000u);
}

}  // namespace gfx
