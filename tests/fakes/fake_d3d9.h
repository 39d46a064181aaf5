// Recording fake of Direct3D 9, reached through the exported
// Direct3DCreate9 of the test executable.
#pragma once

#include <vector>

#include "platform/direct3d9.h"
#include "recorder.h"

namespace fakes {

class FakeDirect3D9;
// Declared ahead because D3D9 holds a pointer to it before its definition.
class FakeDevice;
class FakeTexture;
class FakeSurface;

// One test's Direct3D 9. Labels: d3d1, device1, backbuffer1.., texture1..,
// surface1.. (texture levels).
class D3D9 : public Recorder {
public:
    // Makes this object the current one, so constructing it is all a test needs to do before the
    // library calls the factory.
    D3D9();
    ~D3D9();

    // The one link from the global factory to the test's state, since Direct3DCreate9 has no
    // parameter that could carry it.
    static D3D9* current;

    // Makes the factory return null after journaling the call.
    bool factoryReturnsNull = false;
    // Zeroed here, then partly filled by the constructor; capabilities not named there read as
    // absent.
    D3DCAPS9 caps{};
    // In bytes: 256 << 20 is 268435456, or 256 MiB. The fake never lowers it when textures are
    // created.
    UINT availableTextureMemory = 256u << 20;
    // Bytes a fake surface row carries beyond width * 4, so a caller that
    // ignores the pitch draws skewed.
    INT pitchPadding = 64;

    // What the library handed over, one entry per call.
    std::vector<D3DPRESENT_PARAMETERS> presentations;  // CreateDevice and Reset
    // Behaviour flags of each CreateDevice call, failed ones included; Reset adds no entry.
    std::vector<DWORD> creationFlags;

    // Set by a successful CreateDevice, and null before the first. A failed attempt leaves it at
    // the earlier device.
    FakeDevice* lastDevice = nullptr;
};

// A surface held in ordinary memory, so what the library writes through LockRect can be checked
// byte by byte.
class FakeSurface : public FakeCom<IDirect3DSurface9> {
public:
    FakeSurface(Recorder& recorder, std::string label, UINT width, UINT height, INT pitch);

    HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT STDMETHODCALLTYPE LockRect(D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE UnlockRect() override;

    UINT width;
    UINT height;
    // Bytes from one row to the next, which can exceed width * 4.
    INT pitch;
    // Row y starts at y * pitch, and each pixel takes 4 bytes. LockRect hands out pointers into
    // this vector, so resizing it would invalidate them.
    std::vector<BYTE> pixels;
};

// Stores no pixels itself: they belong to the surfaces that GetSurfaceLevel makes.
class FakeTexture : public FakeCom<IDirect3DTexture9> {
public:
    FakeTexture(Recorder& recorder, std::string label, D3D9& d3d, UINT width, UINT height);

    HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;

    // A reference, so the D3D9 must outlive the texture. It supplies the pitch padding and makes
    // the surfaces.
    D3D9& d3d;
    UINT width;
    UINT height;
    // The surface from the latest successful GetSurfaceLevel, whichever level was asked for; null
    // until then. A test can reach the uploaded pixels through it.
    FakeSurface* level0 = nullptr;
};

// Keeps no drawing state: render states, transforms and bound textures are journaled and then
// forgotten, so tests judge the calls rather than a rendered picture.
class FakeDevice : public FakeCom<IDirect3DDevice9> {
public:
    FakeDevice(Recorder& recorder, std::string label, D3D9& d3d);

    HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
    UINT STDMETHODCALLTYPE GetAvailableTextureMem() override;
    HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT STDMETHODCALLTYPE Present(const RECT* srcRect, const RECT* dstRect, HWND dstWindowOverride,
                                      const RGNDATA* dirtyRegion) override;
    HRESULT STDMETHODCALLTYPE CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, IDirect3DTexture9** texture,
                                            HANDLE* sharedHandle) override;
    HRESULT STDMETHODCALLTYPE UpdateSurface(IDirect3DSurface9* srcSurface, const RECT* srcRect,
                                            IDirect3DSurface9* dstSurface, const POINT* dstPoint) override;
    HRESULT STDMETHODCALLTYPE UpdateTexture(IDirect3DBaseTexture9* srcTexture,
                                            IDirect3DBaseTexture9* dstTexture) override;
    HRESULT STDMETHODCALLTYPE SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
    HRESULT STDMETHODCALLTYPE GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
    HRESULT STDMETHODCALLTYPE BeginScene() override;
    HRESULT STDMETHODCALLTYPE EndScene() override;
    HRESULT STDMETHODCALLTYPE Clear(DWORD rectCount, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                                    DWORD stencil) override;
    HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT STDMETHODCALLTYPE SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT STDMETHODCALLTYPE SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                                   DWORD value) override;
    HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE primitiveType, UINT minVertexIndex,
                                                     UINT vertexCount, UINT primitiveCount, const void* indexData,
                                                     D3DFORMAT indexFormat, const void* vertexData,
                                                     UINT stride) override;
    HRESULT STDMETHODCALLTYPE SetFVF(DWORD fvf) override;

    D3D9& d3d;
    // Both stay 0 until CreateDevice copies them from the parameters, and a successful Reset
    // replaces them. A requested size of 0 is kept as 0; no window size is put in its place.
    UINT backBufferWidth = 0;
    UINT backBufferHeight = 0;
};

// What the factory returns. It holds no devices itself: the newest one is reached through
// D3D9::lastDevice.
class FakeDirect3D9 : public FakeCom<IDirect3D9> {
public:
    FakeDirect3D9(Recorder& recorder, std::string label, D3D9& d3d);

    HRESULT STDMETHODCALLTYPE CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow,
                                           DWORD behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                                           IDirect3DDevice9** device) override;

    // Receives the parameters, flags and newest device of each CreateDevice, so it must outlive
    // this object.
    D3D9& d3d;
};

}  // namespace fakes
