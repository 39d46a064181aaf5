#include "graphics/graphics_device.h"

#include "platform/com.h"
#include "platform/module.h"

namespace jorvel {
namespace {

// Vertex processing falls back from hardware to mixed to software; every
// attempt keeps the device thread-safe and leaves the host's FPU mode alone.
constexpr DWORD kCreationFlags[] = {
    D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE,
    D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE,
    D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE,
};

constexpr DWORD kSpriteVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Built afresh for each call; reads the 13 bytes of the settings and no others.
D3DPRESENT_PARAMETERS PresentParameters(const DeviceSettings& settings) noexcept {
    const bool stencil = settings.useStencil != 0;
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = settings.backBufferWidth;
    parameters.BackBufferHeight = settings.backBufferHeight;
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

GraphicsDevice::~GraphicsDevice() {
    if (device != nullptr) device->SetTexture(0, nullptr);
    platform::ReleaseAndClear(backBuffer);
    platform::ReleaseAndClear(device);
    platform::ReleaseAndClear(direct3D);
}

bool GraphicsDevice::Initialize(HMODULE module, const DeviceSettings* settings) noexcept {
    if (direct3D != nullptr || device != nullptr) return false;
    if (module == nullptr) return false;
    const auto create =
        platform::FindFunction<platform::Direct3DCreate9Function>(module, platform::kDirect3DCreate9);
    if (create == nullptr) return false;
    direct3D = create(D3D_SDK_VERSION);
    if (direct3D == nullptr) return false;

    D3DPRESENT_PARAMETERS parameters = PresentParameters(*settings);
    const HWND window = static_cast<HWND>(settings->window);
    bool created = false;
    for (const DWORD flags : kCreationFlags) {
        if (SUCCEEDED(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, flags, &parameters,
                                             &device))) {
            created = true;
            break;
        }
    }
    if (!created) return false;

    SetDefaultState();
    FetchBackBuffer();
    return true;
}

HRESULT GraphicsDevice::Reset(const DeviceSettings* settings) noexcept {
    if (direct3D == nullptr || device == nullptr) return E_FAIL;
    // The platform refuses a reset while the back buffer is still referenced.
    platform::ReleaseAndClear(backBuffer);
    D3DPRESENT_PARAMETERS parameters = PresentParameters(*settings);
    const HRESULT result = device->Reset(&parameters);
    if (SUCCEEDED(result)) {
        SetDefaultState();
        FetchBackBuffer();
    }
    return result;
}

HRESULT GraphicsDevice::TestCooperativeLevel() noexcept {
    if (device == nullptr) return E_FAIL;
    return device->TestCooperativeLevel();
}

void GraphicsDevice::SetDefaultState() noexcept {
    if (device == nullptr) return;
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    device->SetRenderState(D3DRS_STENCILMASK, 0xFF);
    device->SetRenderState(D3DRS_STENCILWRITEMASK, 0xFF);
    // Stage 0 multiplies the texel by the vertex colour, in colour and alpha.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    device->SetFVF(kSpriteVertexFormat);
}

HRESULT GraphicsDevice::FetchBackBuffer() noexcept {
    platform::ReleaseAndClear(backBuffer);
    if (device == nullptr) return E_FAIL;
    return device->GetRenderTarget(0, &backBuffer);
}

}  // namespace jorvel
