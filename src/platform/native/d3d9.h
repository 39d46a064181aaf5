// Stand-in for the Direct3D 9 interfaces in builds without the Windows SDK:
// the records and methods the library uses, with the SDK's names and
// signatures. No vtable order is promised; only our fakes implement them.
#pragma once

#include "platform/native/win32_types.h"

constexpr UINT D3D_SDK_VERSION = 32;
constexpr UINT D3DADAPTER_DEFAULT = 0;

// Creation flags combine by OR, but a device takes exactly one of the three vertex processing
// flags. FPU_PRESERVE keeps the calling thread's floating-point precision, which Direct3D 9 may
// otherwise lower to single.
constexpr DWORD D3DCREATE_FPU_PRESERVE = 0x02;
constexpr DWORD D3DCREATE_MULTITHREADED = 0x04;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

// Clearing all three gives 0x7. Asking for depth or stencil makes Clear fail when no depth-stencil
// surface is attached.
constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
constexpr DWORD D3DCLEAR_STENCIL = 0x4;

// The three together give 0x142 and describe a 24-byte vertex: 12 bytes of position, 4 of colour,
// then 8 of texture coordinates, in that order.
constexpr DWORD D3DFVF_XYZ = 0x2;
constexpr DWORD D3DFVF_DIFFUSE = 0x40;
constexpr DWORD D3DFVF_TEX1 = 0x100;

constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
// Texture::Reset drops this bit when Caps2 lacks D3DCAPS2_DYNAMICTEXTURES, so a usage of 0x201
// becomes 0x1.
constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;
constexpr DWORD D3DCAPS2_DYNAMICTEXTURES = 0x20000000;
constexpr DWORD D3DPTEXTURECAPS_POW2 = 0x2;
constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x20;
constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;

constexpr DWORD D3DZB_FALSE = 0;
constexpr DWORD D3DSHADE_FLAT = 1;
constexpr DWORD D3DTOP_MODULATE = 4;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DCMP_EQUAL = 3;
constexpr DWORD D3DCMP_ALWAYS = 8;
constexpr DWORD D3DSTENCILOP_KEEP = 1;
constexpr DWORD D3DSTENCILOP_REPLACE = 3;

constexpr HRESULT D3D_OK = S_OK;
// The top bit marks failure. The cast turns the unsigned literal into a negative HRESULT, which is
// what FAILED tests for.
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
// A lost device cannot be reset yet; D3DERR_DEVICENOTRESET says that it now can be.
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);

using D3DCOLOR = DWORD;

enum D3DDEVTYPE { D3DDEVTYPE_HAL = 1 };

enum D3DFORMAT {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8 = 21,
    // Eight stencil bits sit beside 24 depth bits, so stencil values run from 0 to 255.
    D3DFMT_D24S8 = 75,
    D3DFMT_INDEX16 = 101,
    D3DFMT_FORCE_DWORD = 0x7fffffff,
};

enum D3DPOOL {
    // Default-pool resources must be released before a device reset, while those in the other
    // pools survive it.
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
    D3DPOOL_SCRATCH = 3,
    // Widens the enum's value range so that a host's DWORD can be cast to it. With 3 as the
    // largest enumerator, casting a pool of 4 would be undefined in C++. The other FORCE_DWORD
    // entries do the same.
    D3DPOOL_FORCE_DWORD = 0x7fffffff,
};

enum D3DMULTISAMPLE_TYPE { D3DMULTISAMPLE_NONE = 0 };
enum D3DSWAPEFFECT { D3DSWAPEFFECT_DISCARD = 1 };
enum D3DRESOURCETYPE { D3DRTYPE_SURFACE = 1, D3DRTYPE_TEXTURE = 3 };
// Each triangle takes three indices of its own, so two triangles use six.
enum D3DPRIMITIVETYPE { D3DPT_TRIANGLELIST = 4 };

enum D3DTRANSFORMSTATETYPE {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_WORLD = 256,
    D3DTS_FORCE_DWORD = 0x7fffffff,
};

enum D3DRENDERSTATETYPE {
    D3DRS_ZENABLE = 7,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_STENCILENABLE = 52,
    // Applied to pixels that pass the stencil test, which compares the reference with the stored
    // value, both ANDed with STENCILMASK. STENCILWRITEMASK then limits the bits that change.
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_STENCILWRITEMASK = 59,
    D3DRS_LIGHTING = 137,
    D3DRS_FORCE_DWORD = 0x7fffffff,
};

enum D3DTEXTURESTAGESTATETYPE {
    // The operation combines the stage's two arguments: MODULATE multiplies them. In stage 0,
    // D3DTA_CURRENT means the diffuse colour.
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
};

struct D3DRECT {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

struct D3DMATRIX {
    // Direct3D multiplies row vectors from the left, so a translation sits in m[3][0] to m[3][2].
    float m[4][4];
};

struct D3DVIEWPORT9 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

struct D3DPRESENT_PARAMETERS {
    // In windowed mode a zero width or height takes the window's client size, and the platform
    // writes the size it chose back into the record.
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

// Only the members the library reads; the rest of the record is the platform's.
struct D3DCAPS9 {
    // Offsets and size differ from the SDK's record, so callers must go by member name and sizeof,
    // as Texture::Reset does.
    DWORD Caps2;
    DWORD TextureCaps;
    DWORD MaxTextureWidth;
    DWORD MaxTextureHeight;
};

struct D3DLOCKED_RECT {
    // Bytes from one row to the next, which may exceed the pixel data: a 100-pixel A8R8G8B8 row
    // holds 400 bytes, yet the pitch can be 512. Step rows by the pitch, not the width.
    INT Pitch;
    void* pBits;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    UINT Width;
    UINT Height;
};

struct IDirect3DSurface9 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockRect(D3DLOCKED_RECT* locked_rect, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRect() = 0;

protected:
    // Protected and non-virtual, here and in the other interfaces, so nobody can delete through an
    // interface pointer; Release is the only way to give one up.
    ~IDirect3DSurface9() = default;
};

struct IDirect3DBaseTexture9 : IUnknown {
protected:
    ~IDirect3DBaseTexture9() = default;
};

struct IDirect3DTexture9 : IDirect3DBaseTexture9 {
    // The surface comes back with a reference of its own, which the caller must release besides
    // the texture's.
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) = 0;

protected:
    ~IDirect3DTexture9() = default;
};

struct IDirect3DDevice9 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE TestCooperativeLevel() = 0;
    virtual UINT STDMETHODCALLTYPE GetAvailableTextureMem() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS9* caps) = 0;
    // Fails while default-pool resources are still held, including a back buffer reference
    // obtained through GetRenderTarget.
    virtual HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT STDMETHODCALLTYPE Present(const RECT* src_rect, const RECT* dst_rect, HWND dst_window_override,
                                              const RGNDATA* dirty_region) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                                    D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture,
                                                    HANDLE* shared_handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateSurface(IDirect3DSurface9* src_surface, const RECT* src_rect,
                                                    IDirect3DSurface9* dst_surface, const POINT* dst_point) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateTexture(IDirect3DBaseTexture9* src_texture,
                                                    IDirect3DBaseTexture9* dst_texture) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRenderTarget(DWORD index, IDirect3DSurface9* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRenderTarget(DWORD index, IDirect3DSurface9** surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE BeginScene() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndScene() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clear(DWORD rect_count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                                            float z, DWORD stencil) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                                           DWORD value) = 0;
    // Draws from caller memory without vertex or index buffers. Indices count from `data`, not
    // from min_vertex_idx: with a minimum of 40 and a stride of 24, index 41 reads at byte 984.
    virtual HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx,
                                                             UINT vertex_count, UINT primitive_count,
                                                             const void* index_data, D3DFORMAT index_format,
                                                             const void* data, UINT stride) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFVF(DWORD fvf) = 0;

protected:
    ~IDirect3DDevice9() = default;
};

struct IDirect3D9 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateDevice(UINT adapter, D3DDEVTYPE device_type, HWND focus_window,
                                                   DWORD behavior_flags, D3DPRESENT_PARAMETERS* parameters,
                                                   IDirect3DDevice9** device) = 0;

protected:
    ~IDirect3D9() = default;
};
