// One A8R8G8B8 Direct3D 9 texture with a single level, and that level's
// surface, which the host fills through a CPU lock.
#pragma once

#include <cstdint>

#include "JorvelApi.h"
#include "platform/direct3d9.h"

namespace jorvel {

class GraphicsDevice;

class Texture {
public:
    Texture() noexcept = default;
    virtual ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Empties the texture, then creates it anew on `device` when there is one.
    HRESULT Reset(const GraphicsDevice* device, const JorvelTextureSize* size, DWORD usage, DWORD pool) noexcept;
    HRESULT Lock(const RECT* rect, JorvelTextureLockResult* result) noexcept;
    HRESULT Unlock() noexcept;

    IDirect3DTexture9* GetTexture() const noexcept { return texture; }
    IDirect3DSurface9* GetSurface() const noexcept { return surface; }
    // The level's size as the platform made it; set only by a Reset that
    // succeeded to the end, and kept through one that empties the texture.
    std::uint32_t GetWidth() const noexcept { return width; }
    std::uint32_t GetHeight() const noexcept { return height; }

private:
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* surface = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

}  // namespace jorvel
