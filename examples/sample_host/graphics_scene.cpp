// The scene: the graphics device opened on the host window.
#include <cstdio>

#include "sample.h"

namespace sample {

GraphicsScene::~GraphicsScene() {
    Jorvel_GraphicsDevice_Delete(device_);
}

bool GraphicsScene::Open(HMODULE d3d9, HWND window, uint32_t width, uint32_t height) {
    window_ = window;
    width_ = width;
    height_ = height;
    device_ = Jorvel_GraphicsDevice_New();
    DeviceSettings settings{};
    settings.window = window;
    settings.backBufferWidth = width;
    settings.backBufferHeight = height;
    settings.useStencil = 1;
    const uint8_t opened = Jorvel_GraphicsDevice_Initialize(device_, d3d9, &settings);
    std::printf("graphics device: Initialize %s (%ux%u, stencil)\n", opened ? "succeeded" : "failed", width, height);
    if (!opened) return false;
    std::printf("graphics device: TestCooperativeLevel 0x%08lx\n",
                static_cast<unsigned long>(Jorvel_GraphicsDevice_TestCooperativeLevel(device_)));
    std::printf("graphics device: Reset 0x%08lx\n",
                static_cast<unsigned long>(Jorvel_GraphicsDevice_Reset(device_, &settings)));
    return true;
}

void GraphicsScene::DrawFrame(int, const ControllerView&) {}

bool GraphicsScene::SaveFrame(const std::string&) {
    return false;
}

}  // namespace sample
