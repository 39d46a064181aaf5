// The median frame time against the number of sprites, four ways, as a table
// for plotting (scripts/bench.sh draws docs/bench.png from it):
//
//   dll         Jorvel_GraphicsDevice_DrawSpritePrimitives, one call per frame
//   direct      the same arrays in one DrawIndexedPrimitiveUP on the platform
//   d3dxsprite  the same sprites through d3dx9's ID3DXSprite, one Draw each
//   per_sprite  one DrawIndexedPrimitiveUP per sprite
//
//   tests/windows/wine-env.sh setup STATE
//   tests/windows/wine-env.sh run STATE build/win32/sprite_sweep_bench.exe [blocks]
//
// d3dx9_43.dll is loaded like the other platform modules and D3DXCreateSprite
// is looked up by name, so nothing links against d3dx9.
#include <windows.h>

#include <d3d9.h>
#include <d3dx9.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "JorvelApi.h"
#include "direct_d3d9.h"
#include "dll_device.h"
#include "host.h"
#include "sprites.h"
#include "timing.h"

namespace {

constexpr uint32_t kSize = 512;  // back buffers, pixels
constexpr uint32_t kSide = 128;  // sprites per grid row: 4-pixel cells
constexpr uint32_t kCell = kSize / kSide;

double Now() {
    return bench::Seconds() * 1000.0;
}

// The median of block means, in ms per frame. Wine queues each device's work
// on a thread of its own, so one frame's time shows whatever the queue made
// it wait for: a few untimed frames fill the queue, then each block of
// frames gives one sample.
double MedianFrame(const std::function<void()>& frame, int blocks, int framesPerBlock) {
    std::vector<double> samples;
    for (int block = 0; block < blocks; ++block) {
        host::PumpMessages();
        for (int i = 0; i < 2; ++i) frame();
        const double start = Now();
        for (int i = 0; i < framesPerBlock; ++i) frame();
        samples.push_back((Now() - start) / framesPerBlock);
    }
    return bench::Median(samples);
}

using CreateSprite = HRESULT(WINAPI*)(IDirect3DDevice9*, ID3DXSprite**);

}  // namespace

int main(int argc, char** argv) {
    const int blocks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    host::Jorvel& api = host::Api();
    if (api.module == nullptr || !api.missing.empty()) {
        std::printf("JorvelApi.dll or some of its exports are missing\n");
        return 1;
    }
    HMODULE d3d9 = host::LoadModule("d3d9.dll");
    HMODULE d3dx9 = host::LoadModule("d3dx9_43.dll");
    auto createSprite =
        d3dx9 != nullptr
            ? reinterpret_cast<CreateSprite>(reinterpret_cast<void (*)()>(GetProcAddress(d3dx9, "D3DXCreateSprite")))
            : nullptr;
    if (d3d9 == nullptr || createSprite == nullptr) {
        std::printf("d3d9.dll or d3dx9_43.dll's D3DXCreateSprite is missing\n");
        return 1;
    }
    host::Window dllWindow(kSize, kSize, "through the DLL");
    host::Window directWindow(kSize, kSize, "direct");

    const bench::DllDevice opened = bench::OpenDllDevice(api, d3d9, dllWindow.Handle(), kSize, kSize);
    if (opened.device == nullptr) return 1;
    JorvelGraphicsDevice device = opened.device;
    JorvelTexture texture = opened.texture;

    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    IDirect3DDevice9* direct =
        direct3D != nullptr ? direct3d9::CreateDevice(direct3D, directWindow.Handle(), kSize, kSize) : nullptr;
    IDirect3DTexture9* directTexture = nullptr;
    ID3DXSprite* sprite = nullptr;
    if (direct == nullptr ||
        FAILED(direct->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &directTexture, nullptr)) ||
        FAILED(createSprite(direct, &sprite))) {
        std::printf("could not open the direct device, its texture or its ID3DXSprite\n");
        return 1;
    }

    std::printf("# median frame time in ms (Clear to Present), %ux%u back buffers, %d blocks per point\n", kSize,
                kSize, blocks);
    std::printf("# %-7s %10s %10s %11s %11s\n", "sprites", "dll", "direct", "d3dxsprite", "per_sprite");
    for (uint32_t count = 64; count <= JORVEL_MAX_SPRITES; count *= 2) {
        const gfx::Sprites arrays = gfx::Grid(count, kSide);
        // About the same wall time per point whatever the count.
        const int framesPerBlock = std::max(2, static_cast<int>(20000 / (count + 2000)));

        const double dll = MedianFrame(
            [&] {
                api.Jorvel_GraphicsDevice_Clear(device, 0xFF000000);
                api.Jorvel_GraphicsDevice_BeginScene(device);
                api.Jorvel_GraphicsDevice_SetTexture(device, texture);
                api.Jorvel_GraphicsDevice_DrawSpritePrimitives(device, arrays.vertices.data(), arrays.indices.data(),
                                                               0, count);
                api.Jorvel_GraphicsDevice_EndScene(device);
                api.Jorvel_GraphicsDevice_Present(device);
            },
            blocks, framesPerBlock);

        const auto directFrame = [&](const std::function<void()>& draw) {
            return [&, draw] {
                direct->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
                direct->BeginScene();
                direct->SetTexture(0, directTexture);
                draw();
                direct->EndScene();
                direct->Present(nullptr, nullptr, nullptr, nullptr);
            };
        };
        const double once = MedianFrame(directFrame([&] { direct3d9::DrawSprites(direct, arrays, 0, count); }),
                                        blocks, framesPerBlock);
        // ID3DXSprite draws in pixels: a 4x4 corner of the texture per cell,
        // tinted like the vertices. Begin(0) is its ordinary use: it saves and
        // restores the device state around the batch.
        const double d3dx = MedianFrame(directFrame([&] {
                                            sprite->Begin(0);
                                            const RECT source{0, 0, static_cast<LONG>(kCell), static_cast<LONG>(kCell)};
                                            for (uint32_t k = 0; k < count; ++k) {
                                                const D3DXVECTOR3 position{static_cast<float>((k % kSide) * kCell),
                                                                           static_cast<float>(((k / kSide) % kSide) * kCell),
                                                                           0.5f};
                                                sprite->Draw(directTexture, &source, nullptr, &position,
                                                             arrays.vertices[4 * k].diffuse);
                                            }
                                            sprite->End();
                                        }),
                                        blocks, framesPerBlock);
        const double each = MedianFrame(directFrame([&] {
                                            for (uint32_t k = 0; k < count; ++k)
                                                direct3d9::DrawSprites(direct, arrays, k, 1);
                                        }),
                                        blocks, framesPerBlock);
        std::printf("%9u %10.3f %10.3f %11.3f %11.3f\n", count, dll, once, d3dx, each);
        std::fflush(stdout);
    }

    sprite->Release();
    directTexture->Release();
    direct->Release();
    direct3D->Release();
    api.Jorvel_Texture_Delete(texture);
    api.Jorvel_GraphicsDevice_Delete(device);
    return 0;
}
