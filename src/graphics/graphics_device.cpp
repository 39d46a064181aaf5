/*
 * Owns a Direct3D 9 object, its device and a reference to the back buffer, and turns the library's
 * drawing calls into calls on that device. Initialize has to succeed first; without a device the
 * other calls answer E_FAIL, 0 or false, or do nothing. Initialize and Reset share one path:
 * present parameters from the host's settings, the platform call, the default state, then the back
 * buffer fetched anew. SetRenderTarget falls back to that back buffer. Clear and SetupStencil
 * share the layer counter, which lets many stencil masks follow each other without a clear between
 * them.
 */
#include "graphics/graphics_device.h"

#include <cstring>

#include "graphics/default_state.h"
#include "graphics/texture.h"
#include "platform/com.h"
#include "platform/module.h"
#include "platform/platform_call.h"

namespace jorvel {
namespace {

// Vertex processing falls back from hardware to mixed to software; every
// attempt keeps the device thread-safe and leaves the host's FPU mode alone.
constexpr DWORD kCreationFlags[] = {
    D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE,
    D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE,
    D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE,
};

constexpr UINT kSpriteVertexStride = sizeof(JorvelSpriteVertex);
// 0x142 is D3DFVF_XYZ (0x002), D3DFVF_DIFFUSE (0x040) and D3DFVF_TEX1 (0x100): 12 + 4 + 8 bytes.
// The platform steps through the vertices by this stride, so the struct and the format must change
// together.
static_assert(kSpriteVertexStride == 24, "the vertex format 0x142 is 24 bytes");

// The stencil part of D3DFMT_D24S8 has 8 bits, so 255 is the highest number a pixel can hold; 0 is
// left for pixels that no layer has marked.
constexpr std::uint8_t kLastStencilLayer = 255;

// Built afresh for each call; reads the 13 bytes of the settings and no others.
D3DPRESENT_PARAMETERS PresentParameters(const JorvelDeviceSettings& settings) noexcept {
    const bool stencil = settings.useStencil != 0;
    D3DPRESENT_PARAMETERS parameters{};
    // In windowed mode a width or height of 0 makes the platform take that size from the window's
    // client area.
    parameters.BackBufferWidth = settings.backBufferWidth;
    parameters.BackBufferHeight = settings.backBufferHeight;
    // Allowed only because Windowed is TRUE: the platform then uses the format of the current
    // display mode.
    parameters.BackBufferFormat = D3DFMT_UNKNOWN;
    parameters.BackBufferCount = 1;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    parameters.MultiSampleQuality = 0;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = static_cast<HWND>(settings.window);
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = stencil ? TRUE : FALSE;
    parameters.AutoDepthStencilFormat = stencil ? D3DFMT_D24S8 : D3DFMT_UNKNOWN;
    parameters.Flags = 0;
    parameters.FullScreen_RefreshRateInHz = 0;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    return parameters;
}

}  // namespace

// The device holds a reference to the texture bound to stage 0, so it is unbound first. Then the
// surface goes before its device, and the device before the object that made it.
GraphicsDevice::~GraphicsDevice() {
    if (device != nullptr) JORVEL_PLATFORM("IDirect3DDevice9::SetTexture", device->SetTexture(0, nullptr));
    platform::ReleaseAndClear(backBuffer);
    platform::ReleaseAndClear(device);
    platform::ReleaseAndClear(direct3D);
}

bool GraphicsDevice::Initialize(HMODULE module, const JorvelDeviceSettings* settings) noexcept {
    // One object makes one device at most. This also refuses a second try after CreateDevice has
    // failed, because direct3D stays set until the destructor runs.
    if (direct3D != nullptr || device != nullptr) return false;
    // Without settings no Direct3D object is made, so the call can be repeated.
    if (settings == nullptr) return false;
    if (module == nullptr) return false;
    const auto create =
        platform::FindFunction<platform::Direct3DCreate9Function>(module, platform::kDirect3DCreate9);
    if (create == nullptr) return false;
    direct3D = JORVEL_PLATFORM("Direct3DCreate9", create(D3D_SDK_VERSION));
    if (direct3D == nullptr) return false;

    D3DPRESENT_PARAMETERS parameters = PresentParameters(*settings);
    const HWND window = static_cast<HWND>(settings->window);
    bool created = false;
    // The first flags that work end the loop: if hardware is refused and mixed accepted, software
    // is never tried.
    for (const DWORD flags : kCreationFlags) {
        if (SUCCEEDED(JORVEL_PLATFORM(
                "IDirect3D9::CreateDevice",
                direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, flags, &parameters, &device)))) {
            created = true;
            break;
        }
    }
    if (!created) return false;

    // A new device starts in the platform's own defaults, with lighting on, for example. The
    // results of this step and the next do not change the answer: Initialize returns true once the
    // device exists.
    SetDefaultState();
    FetchBackBuffer();
    return true;
}

// The host must have released its own D3DPOOL_DEFAULT resources before this, or the platform
// refuses the reset. After a refusal the device is kept but the back buffer is not, so the host
// can call again and only a successful reset fetches it anew.
HRESULT GraphicsDevice::Reset(const JorvelDeviceSettings* settings) noexcept {
    if (direct3D == nullptr || device == nullptr) return E_FAIL;
    // Without settings the back buffer is kept: nothing has changed.
    if (settings == nullptr) return E_FAIL;
    // The platform refuses a reset while the back buffer is still referenced.
    platform::ReleaseAndClear(backBuffer);
    D3DPRESENT_PARAMETERS parameters = PresentParameters(*settings);
    const HRESULT result = JORVEL_PLATFORM("IDirect3DDevice9::Reset", device->Reset(&parameters));
    if (SUCCEEDED(result)) {
        // A reset puts every device state back to the platform's defaults, so the sprite state has
        // to be set again.
        SetDefaultState();
        FetchBackBuffer();
    }
    return result;
}

HRESULT GraphicsDevice::TestCooperativeLevel() noexcept {
    if (device == nullptr) return E_FAIL;
    // Called without JORVEL_PLATFORM: a lost device is an ordinary answer here, and the debug
    // build would report it as a failed call each time the host asks.
    return device->TestCooperativeLevel();
}

void GraphicsDevice::SetDefaultState() noexcept {
    if (device != nullptr) graphics::SetDefaultState(*device);
}

// Right only while the back buffer is render target 0, as it is just after a creation or a reset.
// GetRenderTarget adds a reference, which this object then owns and must release before the next
// reset.
HRESULT GraphicsDevice::FetchBackBuffer() noexcept {
    platform::ReleaseAndClear(backBuffer);
    if (device == nullptr) return E_FAIL;
    return JORVEL_PLATFORM("IDirect3DDevice9::GetRenderTarget", device->GetRenderTarget(0, &backBuffer));
}

HRESULT GraphicsDevice::Clear(D3DCOLOR color) noexcept {
    if (device == nullptr) return E_FAIL;
    DWORD flags = D3DCLEAR_TARGET;
    // The platform fails the whole clear when stencil is asked for and there is no stencil buffer,
    // so a host that never opens a layer never sends the flag.
    if (stencilLayer != 0) {
        // Layers were opened since the last stencil clear: numbering starts
        // again, whatever the platform answers.
        flags |= D3DCLEAR_STENCIL;
        stencilLayer = 0;
    }
    return JORVEL_PLATFORM("IDirect3DDevice9::Clear", device->Clear(0, nullptr, flags, color, 0.0f, 0));
}

HRESULT GraphicsDevice::BeginScene() noexcept {
    if (device == nullptr) return E_FAIL;
    return JORVEL_PLATFORM("IDirect3DDevice9::BeginScene", device->BeginScene());
}

HRESULT GraphicsDevice::EndScene() noexcept {
    if (device == nullptr) return E_FAIL;
    return JORVEL_PLATFORM("IDirect3DDevice9::EndScene", device->EndScene());
}

HRESULT GraphicsDevice::Present() noexcept {
    if (device == nullptr) return E_FAIL;
    return JORVEL_PLATFORM("IDirect3DDevice9::Present", device->Present(nullptr, nullptr, nullptr, nullptr));
}

// The state and value go on unchecked. A change stays in force for later draws until it is set
// again or the device is reset.
void GraphicsDevice::SetRenderState(DWORD state, DWORD value) noexcept {
    if (device == nullptr) return;
    JORVEL_PLATFORM("IDirect3DDevice9::SetRenderState",
                    device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), value));
}

// A null texture unbinds stage 0.
void GraphicsDevice::SetTexture(const Texture* texture) noexcept {
    if (device == nullptr) return;
    JORVEL_PLATFORM("IDirect3DDevice9::SetTexture",
                    device->SetTexture(0, texture != nullptr ? texture->GetTexture() : nullptr));
}

void GraphicsDevice::SetTransform(std::int32_t transform, const D3DMATRIX* matrix) noexcept {
    D3DTRANSFORMSTATETYPE state;
    // Only these three library values are translated; another value is ignored before it can reach
    // the platform as a transform state.
    switch (transform) {
        case JORVEL_TRANSFORM_WORLD: state = D3DTS_WORLD; break;
        case JORVEL_TRANSFORM_VIEW: state = D3DTS_VIEW; break;
        case JORVEL_TRANSFORM_PROJECTION: state = D3DTS_PROJECTION; break;
        default: return;
    }
    // The platform reads the matrix without testing it.
    if (device == nullptr || matrix == nullptr) return;
    JORVEL_PLATFORM("IDirect3DDevice9::SetTransform", device->SetTransform(state, matrix));
}

void GraphicsDevice::SetViewport(const D3DVIEWPORT9* viewport) noexcept {
    // The platform reads the viewport without testing it.
    if (device == nullptr || viewport == nullptr) return;
    JORVEL_PLATFORM("IDirect3DDevice9::SetViewport", device->SetViewport(viewport));
}

HRESULT GraphicsDevice::SetRenderTarget(const Texture* texture) noexcept {
    if (device == nullptr) return E_FAIL;
    IDirect3DSurface9* surface = texture != nullptr ? texture->GetSurface() : nullptr;
    // Both a null texture and a texture without a surface select the back buffer.
    if (surface == nullptr) surface = backBuffer;
    // On success the platform also sets the viewport to the whole of the new target, so a host
    // that wants a smaller one must call SetViewport after this.
    const HRESULT result = JORVEL_PLATFORM("IDirect3DDevice9::SetRenderTarget", device->SetRenderTarget(0, surface));
    // Other success codes are folded into S_OK; failure codes go back as they are.
    return SUCCEEDED(result) ? S_OK : result;
}

void GraphicsDevice::UpdateSurface(const Texture* source, const RECT* sourceRect, const Texture* destination,
                                   const POINT* destinationPoint) noexcept {
    if (device == nullptr || source == nullptr || destination == nullptr) return;
    // An empty texture has no surface, and the platform does not test for one.
    IDirect3DSurface9* from = source->GetSurface();
    IDirect3DSurface9* to = destination->GetSurface();
    if (from == nullptr || to == nullptr) return;
    // A null sourceRect copies the whole surface, and a null destinationPoint copies to the top
    // left corner. The platform takes only a source in system memory and a destination in the
    // default pool; the host is not told of a refusal.
    JORVEL_PLATFORM("IDirect3DDevice9::UpdateSurface", device->UpdateSurface(from, sourceRect, to, destinationPoint));
}

void GraphicsDevice::UpdateTexture(const Texture* source, const Texture* destination) noexcept {
    if (device == nullptr || source == nullptr || destination == nullptr) return;
    IDirect3DTexture9* from = source->GetTexture();
    IDirect3DTexture9* to = destination->GetTexture();
    if (from == nullptr || to == nullptr) return;
    JORVEL_PLATFORM("IDirect3DDevice9::UpdateTexture", device->UpdateTexture(from, to));
}

UINT GraphicsDevice::GetAvailableTextureMemorySize() noexcept {
    if (device == nullptr) return 0;
    // The platform's figure is an estimate rounded to whole megabytes, not an exact count to
    // allocate against.
    return device->GetAvailableTextureMem();
}

bool GraphicsDevice::GetTextureCaps(JorvelTextureCaps* caps) noexcept {
    if (caps == nullptr) return false;
    // Cleared before the device is tested, so on each later false the host finds zeros and not its
    // old contents.
    std::memset(caps, 0, sizeof *caps);
    if (device == nullptr) return false;
    D3DCAPS9 deviceCaps;
    std::memset(&deviceCaps, 0, sizeof deviceCaps);
    if (FAILED(JORVEL_PLATFORM("IDirect3DDevice9::GetDeviceCaps", device->GetDeviceCaps(&deviceCaps)))) return false;
    // The platform's flags name restrictions, so a missing flag means the ability is there. A
    // device with only conditional support for other sizes sets POW2 too, and so gets 0 here.
    caps->nonPowerOfTwo = (deviceCaps.TextureCaps & D3DPTEXTURECAPS_POW2) == 0 ? 1 : 0;
    caps->nonSquare = (deviceCaps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) == 0 ? 1 : 0;
    caps->maxWidth = deviceCaps.MaxTextureWidth;
    caps->maxHeight = deviceCaps.MaxTextureHeight;
    return true;
}

// Each sprite is 4 vertices and 6 indices, drawn as 2 triangles. With firstSprite 10 and
// spriteCount 5, the indices are read from 60 on, the vertices used are 40 to 59, and 10 triangles
// are drawn. The 16-bit indices reach vertex 65535, so one vertex array can serve 16384 sprites.
void GraphicsDevice::DrawSpritePrimitives(const JorvelSpriteVertex* vertices, const std::uint16_t* indices,
                                          std::uint32_t firstSprite, std::uint32_t spriteCount) noexcept {
    if (device == nullptr || vertices == nullptr || indices == nullptr) return;
    // Index values are absolute, so only the index pointer moves to the run;
    // the vertex pointer stays at sprite 0.
    const std::uint32_t firstIndex = firstSprite * 6u;
    JORVEL_PLATFORM(
        "IDirect3DDevice9::DrawIndexedPrimitiveUP",
        device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, firstSprite * 4u, spriteCount * 4u, spriteCount * 2u,
                                       indices + firstIndex, D3DFMT_INDEX16, vertices, kSpriteVertexStride));
}

// NewLayer makes the following draws write a fresh number into the stencil, and InsideLayer lets
// draws through only where that number stands. If the third layer is open, pixels marked 1 or 2 by
// earlier masks fail the test against 3, so they need no erasing. Off stops the test but keeps the
// counter, so InsideLayer can return to the same layer. An unknown mode changes nothing and still
// answers S_OK.
HRESULT GraphicsDevice::SetupStencil(std::uint8_t mode) noexcept {
    if (device == nullptr) return E_FAIL;
    switch (mode) {
        case JorvelStencilMode_NewLayer:
            if (stencilLayer == kLastStencilLayer) {
                // Every number is taken: erase the old layers and start at 1.
                stencilLayer = 0;
                const HRESULT cleared =
                    JORVEL_PLATFORM("IDirect3DDevice9::Clear", device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 0.0f, 0));
                if (FAILED(cleared)) return cleared;
            }
            // Counts from 1, so a new layer never matches cleared pixels; after 255 the erase
            // above brings it back to 1.
            ++stencilLayer;
            SetStencilStates(TRUE, D3DCMP_ALWAYS, stencilLayer, D3DSTENCILOP_REPLACE);
            return S_OK;
        case JorvelStencilMode_InsideLayer:
            SetStencilStates(TRUE, D3DCMP_EQUAL, stencilLayer, D3DSTENCILOP_KEEP);
            return S_OK;
        case JorvelStencilMode_Off:
            SetStencilStates(FALSE, D3DCMP_ALWAYS, 0, D3DSTENCILOP_KEEP);
            return S_OK;
        default:
            return S_OK;
    }
}

// Uses the device without a test, so the caller must have made one, as SetupStencil does. The four
// results are dropped, so SetupStencil's S_OK does not show that the platform took the states.
void GraphicsDevice::SetStencilStates(DWORD enable, DWORD function, DWORD reference, DWORD pass) noexcept {
    JORVEL_PLATFORM("IDirect3DDevice9::SetRenderState", device->SetRenderState(D3DRS_STENCILENABLE, enable));
    JORVEL_PLATFORM("IDirect3DDevice9::SetRenderState", device->SetRenderState(D3DRS_STENCILFUNC, function));
    JORVEL_PLATFORM("IDirect3DDevice9::SetRenderState", device->SetRenderState(D3DRS_STENCILREF, reference));
    JORVEL_PLATFORM("IDirect3DDevice9::SetRenderState", device->SetRenderState(D3DRS_STENCILPASS, pass));
}

}  // namespace jorvel
