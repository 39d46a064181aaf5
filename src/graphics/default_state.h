// The fixed pipeline state that sprite drawing relies on, set after every
// device creation and every successful reset. The hosts that draw through
// Direct3D 9 directly, to measure the library against the platform, set it
// through the same function, so both paths always draw in the same state.
#pragma once

#include "platform/direct3d9.h"
#include "platform/platform_call.h"

namespace jorvel::graphics {

// Position, diffuse colour and one set of texture coordinates: 24 bytes.
inline constexpr DWORD kSpriteVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct RenderStateValue {
    D3DRENDERSTATETYPE state;
    DWORD value;
};

struct StageStateValue {
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
};

inline constexpr RenderStateValue kDefaultRenderStates[] = {
    {D3DRS_ZENABLE, D3DZB_FALSE},     {D3DRS_ZWRITEENABLE, FALSE},  {D3DRS_LIGHTING, FALSE},
    {D3DRS_SHADEMODE, D3DSHADE_FLAT}, {D3DRS_STENCILMASK, 0xFF},   {D3DRS_STENCILWRITEMASK, 0xFF},
};

// Stage 0 multiplies the texel by the vertex colour, in colour and alpha.
inline constexpr StageStateValue kDefaultStage0States[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_CURRENT},
    {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_CURRENT},
};

// The 13 calls in order; their results are ignored.
inline void SetDefaultState(IDirect3DDevice9& device) noexcept {
    for (const RenderStateValue& setting : kDefaultRenderStates)
        JORVEL_PLATFORM("IDirect3DDevice9::SetRenderState", device.SetRenderState(setting.state, setting.value));
    for (const StageStateValue& setting : kDefaultStage0States)
        JORVEL_PLATFORM("IDirect3DDevice9::SetTextureStageState",
                        device.SetTextureStageState(0, setting.type, setting.value));
    JORVEL_PLATFORM("IDirect3DDevice9::SetFVF", device.SetFVF(kSpriteVertexFormat));
}

}  // namespace jorvel::graphics
