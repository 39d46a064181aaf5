// A Direct3D 9 device opened on a host window, kept ready for sprite drawing.
#pragma once

#include <cstdint>

#include "JorvelApi.h"
#include "platform/direct3d9.h"

namespace jorvel {

class GraphicsDevice {
public:
    GraphicsDevice() noexcept = default;
    virtual ~GraphicsDevice();

    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // True when a device was created.
    bool Initialize(HMODULE module, const DeviceSettings* settings) noexcept;
    HRESULT Reset(const DeviceSettings* settings) noexcept;
    HRESULT TestCooperativeLevel() noexcept;

    IDirect3DDevice9* GetDevice() const noexcept { return device; }

private:
    void SetDefaultState() noexcept;
    HRESULT FetchBackBuffer() noexcept;

    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    std::uint8_t stencilLayer = 0;
};

}  // namespace jorvel
