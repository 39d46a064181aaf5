#include "graphics/texture.h"

#include <cstring>

#include "graphics/graphics_device.h"
#include "platform/com.h"
#include "platform/platform_call.h"

namespace jorvel {
namespace {

// Differences as the platform's 32-bit LONG arithmetic gives them, wrapping
// instead of overflowing.
std::int32_t Extent(LONG from, LONG to) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}

}  // namespace

Texture::~Texture() {
    platform::ReleaseAndClear(surface);
    platform::ReleaseAndClear(texture);
}

HRESULT Texture::Reset(const GraphicsDevice* device, const JorvelTextureSize* size, DWORD usage, DWORD pool) noexcept {
    // Default-pool objects must go before a device reset, so the old objects
    // are given up first, whatever follows.
    platform::ReleaseAndClear(surface);
    platform::ReleaseAndClear(texture);
    IDirect3DDevice9* platformDevice = device != nullptr ? device->GetDevice() : nullptr;
    // Without a size there is nothing to create: the texture stays empty, as
    // without a device.
    if (platformDevice == nullptr || size == nullptr) return E_FAIL;

    D3DCAPS9 caps;
    std::memset(&caps, 0, sizeof caps);
    const HRESULT capsResult = JORVEL_PLATFORM("IDirect3DDevice9::GetDeviceCaps", platformDevice->GetDeviceCaps(&caps));
    if (FAILED(capsResult)) return capsResult;
    if ((caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) == 0) usage &= ~static_cast<DWORD>(D3DUSAGE_DYNAMIC);

    const HRESULT created =
        JORVEL_PLATFORM("IDirect3DDevice9::CreateTexture",
                        platformDevice->CreateTexture(size->width, size->height, 1, usage, D3DFMT_A8R8G8B8,
                                                      static_cast<D3DPOOL>(pool), &texture, nullptr));
    if (FAILED(created)) {
        texture = nullptr;  // a failing platform may still have written the out pointer
        return created;
    }
    const HRESULT level = JORVEL_PLATFORM("IDirect3DTexture9::GetSurfaceLevel", texture->GetSurfaceLevel(0, &surface));
    if (FAILED(level)) {
        surface = nullptr;
        return level;
    }
    D3DSURFACE_DESC description;
    std::memset(&description, 0, sizeof description);
    const HRESULT described = JORVEL_PLATFORM("IDirect3DSurface9::GetDesc", surface->GetDesc(&description));
    if (FAILED(described)) return described;
    width = description.Width;
    height = description.Height;
    return S_OK;
}

HRESULT Texture::Lock(const RECT* rect, JorvelTextureLockResult* result) noexcept {
    // Nowhere to hand the pointer back: a lock would never be seen by the host.
    if (result == nullptr) return E_FAIL;
    result->bits = nullptr;
    result->pitch = 0;
    if (texture == nullptr || surface == nullptr) return E_FAIL;
    // A null rectangle is the whole surface to the platform, never empty.
    if (rect != nullptr && (Extent(rect->left, rect->right) <= 0 || Extent(rect->top, rect->bottom) <= 0))
        return E_FAIL;
    D3DLOCKED_RECT locked;
    std::memset(&locked, 0, sizeof locked);
    const HRESULT status = JORVEL_PLATFORM("IDirect3DSurface9::LockRect", surface->LockRect(&locked, rect, 0));
    if (FAILED(status)) return status;
    result->bits = locked.pBits;
    result->pitch = locked.Pitch;
    return S_OK;
}

HRESULT Texture::Unlock() noexcept {
    if (texture == nullptr || surface == nullptr) return E_FAIL;
    const HRESULT status = JORVEL_PLATFORM("IDirect3DSurface9::UnlockRect", surface->UnlockRect());
    return SUCCEEDED(status) ? S_OK : status;
}

}  // namespace jorvel
