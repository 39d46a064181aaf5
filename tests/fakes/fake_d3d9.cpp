/*
 * Answers the library's Direct3D 9 calls without a graphics card and journals them for a test.
 * Direct3DCreate9 finds the living D3D9 through D3D9::current and makes a FakeDirect3D9; its
 * CreateDevice makes the device, and the device makes textures and surfaces, all through
 * D3D9::Make. The HRESULT methods return what Record gives back for their name, and those with
 * output data fill it in only on success. Settings and captured parameters live in the shared
 * D3D9, which must exist before the factory is called.
 */
#include "fake_d3d9.h"

#include <cstring>

namespace fakes {

// Null while no D3D9 is alive; the factory then returns null and journals nothing.
D3D9* D3D9::current = nullptr;

// Sets limits a test may overwrite before the library asks for them. Width and height limits
// differ, so a caller that swaps them gets a wrong answer. TextureCaps of 0 sets no power-of-two
// or square-only restriction.
D3D9::D3D9() {
    caps.Caps2 = D3DCAPS2_DYNAMICTEXTURES;
    caps.TextureCaps = 0;
    caps.MaxTextureWidth = 4096;
    caps.MaxTextureHeight = 2048;
    current = this;
}

// Clears current without checking whose it is, so tests keep one D3D9 alive at a time.
D3D9::~D3D9() {
    current = nullptr;
}

// The pixel store is zero-filled and sized by pitch, not width: 50 rows at a pitch of 464 take
// 23200 bytes.
FakeSurface::FakeSurface(Recorder& recorder, std::string label, UINT width_, UINT height_, INT pitch_)
    : FakeCom(recorder, std::move(label)),
      width(width_),
      height(height_),
      pitch(pitch_),
      pixels(static_cast<size_t>(pitch_) * height_) {}

// The format is fixed, whatever CreateTexture was asked for, in line with the 4 bytes per pixel
// used elsewhere here. Fields not set read as zero, and a failure leaves desc untouched.
HRESULT FakeSurface::GetDesc(D3DSURFACE_DESC* desc) {
    const HRESULT result = Record("GetDesc", D3D_OK);
    if (SUCCEEDED(result)) {
        std::memset(desc, 0, sizeof *desc);
        desc->Format = D3DFMT_A8R8G8B8;
        desc->Type = D3DRTYPE_SURFACE;
        desc->Width = width;
        desc->Height = height;
    }
    return result;
}

// Journals the rectangle's edges rather than its address, so a test can compare values. Locking
// the whole surface is recorded with a null and the flags instead.
HRESULT FakeSurface::LockRect(D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) {
    const HRESULT result = rect != nullptr
                               ? Record("LockRect", D3D_OK, rect->left, rect->top, rect->right, rect->bottom, flags)
                               : Record("LockRect", D3D_OK, nullptr, flags);
    if (SUCCEEDED(result)) {
        const LONG left = rect != nullptr ? rect->left : 0;
        const LONG top = rect != nullptr ? rect->top : 0;
        lockedRect->Pitch = pitch;
        // Start of the locked area: with pitch 464, top 2 and left 10 it lies 2 * 464 + 10 * 4 =
        // 968 bytes into pixels.
        lockedRect->pBits = pixels.data() + static_cast<size_t>(top) * pitch + static_cast<size_t>(left) * 4;
    }
    return result;
}

// Nothing is copied or released: what the caller wrote stays in pixels for a test to read.
HRESULT FakeSurface::UnlockRect() {
    return Record("UnlockRect", D3D_OK);
}

FakeTexture::FakeTexture(Recorder& recorder, std::string label, D3D9& d3d_, UINT width_, UINT height_)
    : FakeCom(recorder, std::move(label)), d3d(d3d_), width(width_), height(height_) {}

// Each successful call makes a new surface of the texture's full size, whatever the level, and
// level0 moves to the newest. A failure gives null and leaves level0 alone.
HRESULT FakeTexture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    const HRESULT result = Record("GetSurfaceLevel", D3D_OK, level);
    *surface = nullptr;
    if (SUCCEEDED(result)) {
        // The pitch is the row's bytes plus the padding: a width of 100 gives 400 + 64 = 464 by
        // default.
        level0 = d3d.Make<FakeSurface>("surface", true, width, height, static_cast<INT>(width * 4) + d3d.pitchPadding);
        *surface = level0;
    }
    return result;
}

FakeDevice::FakeDevice(Recorder& recorder, std::string label, D3D9& d3d_) : FakeCom(recorder, std::move(label)), d3d(d3d_) {}

HRESULT FakeDevice::TestCooperativeLevel() {
    return Record("TestCooperativeLevel", D3D_OK);
}

// Uses Note because the method returns a byte count, not an HRESULT that could report failure.
UINT FakeDevice::GetAvailableTextureMem() {
    Note("GetAvailableTextureMem");
    return d3d.availableTextureMemory;
}

// Copies the caps at the time of the call, so a test's later change shows in the next query.
HRESULT FakeDevice::GetDeviceCaps(D3DCAPS9* caps) {
    const HRESULT result = Record("GetDeviceCaps", D3D_OK);
    if (SUCCEEDED(result)) *caps = d3d.caps;
    return result;
}

// Parameters are stored before the result is known, so a failed Reset is in presentations too. The
// back buffer size changes on success only.
HRESULT FakeDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
    d3d.presentations.push_back(*parameters);
    const HRESULT result = Record("Reset", D3D_OK);
    if (SUCCEEDED(result)) {
        backBufferWidth = parameters->BackBufferWidth;
        backBufferHeight = parameters->BackBufferHeight;
    }
    return result;
}

HRESULT FakeDevice::Present(const RECT* srcRect, const RECT* dstRect, HWND dstWindowOverride,
                            const RGNDATA* dirtyRegion) {
    return Record("Present", D3D_OK, static_cast<const void*>(srcRect), static_cast<const void*>(dstRect),
                  static_cast<const void*>(dstWindowOverride), static_cast<const void*>(dirtyRegion));
}

// Levels, usage, format and pool are journaled but not kept; the fake texture knows just its width
// and height.
HRESULT FakeDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, HANDLE* sharedHandle) {
    const HRESULT result = Record("CreateTexture", D3D_OK, width, height, levels, usage, format, pool,
                                  static_cast<const void*>(sharedHandle));
    *texture = SUCCEEDED(result) ? d3d.Make<FakeTexture>("texture", true, d3d, width, height) : nullptr;
    return result;
}

// Records the copy without performing it, so the destination's pixels do not change. UpdateTexture
// does the same.
HRESULT FakeDevice::UpdateSurface(IDirect3DSurface9* srcSurface, const RECT* srcRect, IDirect3DSurface9* dstSurface,
                                  const POINT* dstPoint) {
    return Record("UpdateSurface", D3D_OK, srcSurface, static_cast<const void*>(srcRect), dstSurface,
                  static_cast<const void*>(dstPoint));
}

HRESULT FakeDevice::UpdateTexture(IDirect3DBaseTexture9* srcTexture, IDirect3DBaseTexture9* dstTexture) {
    return Record("UpdateTexture", D3D_OK, srcTexture, dstTexture);
}

// The surface is not remembered: GetRenderTarget still returns a back buffer afterwards.
HRESULT FakeDevice::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
    return Record("SetRenderTarget", D3D_OK, index, surface);
}

// Makes a new surface per successful call, so two calls give different objects. Its pitch has no
// padding: 640 pixels make 2560 bytes.
HRESULT FakeDevice::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
    const HRESULT result = Record("GetRenderTarget", D3D_OK, index);
    *surface = SUCCEEDED(result) ? d3d.Make<FakeSurface>("backbuffer", true, backBufferWidth, backBufferHeight,
                                                         static_cast<INT>(backBufferWidth * 4))
                                 : nullptr;
    return result;
}

HRESULT FakeDevice::BeginScene() {
    return Record("BeginScene", D3D_OK);
}

HRESULT FakeDevice::EndScene() {
    return Record("EndScene", D3D_OK);
}

HRESULT FakeDevice::Clear(DWORD rectCount, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) {
    return Record("Clear", D3D_OK, rectCount, static_cast<const void*>(rects), flags, color, z, stencil);
}

// Journals the matrix's address, not its values, so a test cannot read the numbers from this
// record.
HRESULT FakeDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    return Record("SetTransform", D3D_OK, state, static_cast<const void*>(matrix));
}

HRESULT FakeDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    return Record("SetViewport", D3D_OK, static_cast<const void*>(viewport));
}

HRESULT FakeDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    return Record("SetRenderState", D3D_OK, state, value);
}

HRESULT FakeDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    return Record("SetTexture", D3D_OK, stage, texture);
}

HRESULT FakeDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    return Record("SetTextureStageState", D3D_OK, stage, type, value);
}

// Index and vertex data are journaled as addresses and not copied; the record says nothing of
// their contents.
HRESULT FakeDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE primitiveType, UINT minVertexIndex, UINT vertexCount,
                                           UINT primitiveCount, const void* indexData, D3DFORMAT indexFormat,
                                           const void* vertexData, UINT stride) {
    return Record("DrawIndexedPrimitiveUP", D3D_OK, primitiveType, minVertexIndex, vertexCount, primitiveCount,
                  indexData, indexFormat, vertexData, stride);
}

HRESULT FakeDevice::SetFVF(DWORD fvf) {
    return Record("SetFVF", D3D_OK, fvf);
}

FakeDirect3D9::FakeDirect3D9(Recorder& recorder, std::string label, D3D9& d3d_)
    : FakeCom(recorder, std::move(label)), d3d(d3d_) {}

HRESULT FakeDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                                    D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) {
    // Stored before the outcome is known, so refused attempts count as well. Reset adds to
    // presentations alone, so after a create, a reset and a create there are three presentations
    // but two creationFlags, and their indices no longer match.
    d3d.presentations.push_back(*parameters);
    d3d.creationFlags.push_back(behaviorFlags);
    const HRESULT result = Record("CreateDevice", D3D_OK, adapter, deviceType,
                                  static_cast<const void*>(focusWindow), behaviorFlags);
    if (SUCCEEDED(result)) {
        FakeDevice* created = d3d.Make<FakeDevice>("device", true, d3d);
        // GetRenderTarget sizes its surfaces from these two.
        created->backBufferWidth = parameters->BackBufferWidth;
        created->backBufferHeight = parameters->BackBufferHeight;
        d3d.lastDevice = created;
        *device = created;
    } else {
        *device = nullptr;
    }
    return result;
}

}  // namespace fakes

// The factory as the library finds it by name in the test executable.
extern "C" IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    fakes::D3D9* d3d = fakes::D3D9::current;
    if (d3d == nullptr) return nullptr;
    // Journaled before the outcome is decided, so a call that returns null still shows. When
    // factoryReturnsNull is set, the script is not consulted.
    d3d->journal.Add(fakes::Call("Direct3DCreate9", sdkVersion));
    // A failure scripted under the factory's name gives null, as factoryReturnsNull does.
    if (d3d->factoryReturnsNull || FAILED(d3d->script.Next("Direct3DCreate9"))) return nullptr;
    return d3d->Make<fakes::FakeDirect3D9>("d3d", true, *d3d);
}
