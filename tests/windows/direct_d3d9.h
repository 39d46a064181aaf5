// Direct3D 9 called straight, for the hosts that measure JorvelApi.dll against
// the platform: the device the library makes, in the library's default state,
// so that both paths draw the same pixels.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include "graphics/default_state.h"
#include "sprites.h"

namespace direct3d9 {

// A windowed back buffer with a depth-stencil surface, as the library asks for.
inline D3DPRESENT_PARAMETERS PresentParameters(HWND window, UINT width, UINT height) {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_UNKNOWN;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = window;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    return parameters;
}

// The device on `window` with hardware, then mixed, then software vertex
// processing, in the default state with both windings drawn; null when none opens.
inline IDirect3DDevice9* CreateDevice(IDirect3D9* direct3D, HWND window, UINT width, UINT height) {
    D3DPRESENT_PARAMETERS parameters = PresentParameters(window, width, height);
    IDirect3DDevice9* device = nullptr;
    for (DWORD vertexProcessing : {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_MIXED_VERTEXPROCESSING,
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING}) {
        const DWORD flags = vertexProcessing | D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE;
        if (SUCCEEDED(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, flags, &parameters, &device)))
            break;
        device = nullptr;
    }
    if (device == nullptr) return nullptr;
    jorvel::graphics::SetDefaultState(*device);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    return device;
}

// Sprites `first` to `first + count` in one call, as the library draws them.
inline void DrawSprites(IDirect3DDevice9* device, const gfx::Sprites& sprites, UINT first, UINT count) {
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, first * 4, count * 4, count * 2,
                                   sprites.indices.data() + first * 6, D3DFMT_INDEX16, sprites.vertices.data(),
                                   sizeof(JorvelSpriteVertex));
}

}  // namespace direct3d9
