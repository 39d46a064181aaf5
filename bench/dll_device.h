// The benchmarks' road through JorvelApi.dll: a device in the same state as
// the direct one, and a small texture on it.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <cstdint>
#include <cstdio>

#include "JorvelApi.h"
#include "host.h"

namespace bench {

struct DllDevice {
    JorvelGraphicsDevice device = nullptr;
    JorvelTexture texture = nullptr;
};

// The DLL's device on `window` with both windings drawn and an 8 x 8 managed
// texture; says so and gives a null device when the DLL cannot open one.
inline DllDevice OpenDllDevice(host::Jorvel& api, HMODULE d3d9, HWND window, uint32_t width, uint32_t height) {
    DllDevice opened;
    opened.device = api.Jorvel_GraphicsDevice_New();
    const JorvelDeviceSettings settings = host::Settings(window, width, height, true);
    if (api.Jorvel_GraphicsDevice_Initialize(opened.device, d3d9, &settings) != 1) {
        std::printf("the DLL could not open a device\n");
        return DllDevice{};
    }
    api.Jorvel_GraphicsDevice_SetRenderState(opened.device, D3DRS_CULLMODE, D3DCULL_NONE);
    opened.texture = api.Jorvel_Texture_New();
    const JorvelTextureSize size{8, 8};
    api.Jorvel_Texture_Reset(opened.texture, opened.device, &size, 0, D3DPOOL_MANAGED);
    return opened;
}

}  // namespace bench
