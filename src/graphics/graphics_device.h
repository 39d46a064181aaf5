// A Direct3D 9 device opened on a host window, kept ready for sprite drawing.
#pragma once

#include <cstdint>

#include "JorvelApi.h"
#include "platform/direct3d9.h"

namespace jorvel {

class Texture;

class GraphicsDevice {
public:
    GraphicsDevice() noexcept = default;
    virtual ~GraphicsDevice();

    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // True when a device was created.
    bool Initialize(HMODULE module, const JorvelDeviceSettings* settings) noexcept;
    HRESULT Reset(const JorvelDeviceSettings* settings) noexcept;
    HRESULT TestCooperativeLevel() noexcept;

    // Frame and pipeline state: one platform call each, nothing allocated.
    HRESULT Clear(D3DCOLOR color) noexcept;
    HRESULT BeginScene() noexcept;
    HRESULT EndScene() noexcept;
    HRESULT Present() noexcept;
    void SetRenderState(DWORD state, DWORD value) noexcept;
    void SetTexture(const Texture* texture) noexcept;
    void SetTransform(std::int32_t transform, const D3DMATRIX* matrix) noexcept;
    void SetViewport(const D3DVIEWPORT9* viewport) noexcept;
    HRESULT SetRenderTarget(const Texture* texture) noexcept;
    void UpdateSurface(const Texture* source, const RECT* sourceRect, const Texture* destination,
                       const POINT* destinationPoint) noexcept;
    void UpdateTexture(const Texture* source, const Texture* destination) noexcept;
    UINT GetAvailableTextureMemorySize() noexcept;
    // True when `caps` was filled; it is all zero whenever the answer is false,
    // except a null `caps`, which is left alone.
    bool GetTextureCaps(JorvelTextureCaps* caps) noexcept;

    // Sprites firstSprite .. firstSprite + spriteCount - 1 in one platform call.
    void DrawSpritePrimitives(const JorvelSpriteVertex* vertices, const std::uint16_t* indices, std::uint32_t firstSprite,
                              std::uint32_t spriteCount) noexcept;

    HRESULT SetupStencil(std::uint8_t mode) noexcept;

    IDirect3DDevice9* GetDevice() const noexcept { return device; }
    // Set from the first Initialize that got a Direct3D object, also when no device came of it.
    IDirect3D9* GetDirect3D() const noexcept { return direct3D; }

private:
    void SetDefaultState() noexcept;
    HRESULT FetchBackBuffer() noexcept;
    void SetStencilStates(DWORD enable, DWORD function, DWORD reference, DWORD pass) noexcept;

    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    std::uint8_t stencilLayer = 0;
};

}  // namespace jorvel
