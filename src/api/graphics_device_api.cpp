// GraphicsDevice exports. Host records cross as the platform records of the
// same layout, handed on unread.
#include "api/exports.h"
#include "api/records.h"
#include "graphics/graphics_device.h"
#include "graphics/texture.h"

using jorvel::GraphicsDevice;
namespace api = jorvel::api;

JORVEL_EXPORT JorvelGraphicsDevice JORVEL_CALL Jorvel_GraphicsDevice_New(void) {
    return api::New<GraphicsDevice>();
}

// Delete needs the complete class, which graphics_device.h supplies: exports.h only declares it,
// and deleting an incomplete type would not run the destructor properly.
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_Delete(JorvelGraphicsDevice device) {
    api::Delete(device);
}

// The answer reads the other way round from the JorvelHResult exports, where S_OK is 0: here 1 is
// success, and 0 is a failure or a null device.
JORVEL_EXPORT uint8_t JORVEL_CALL Jorvel_GraphicsDevice_Initialize(JorvelGraphicsDevice device,
                                                                   JorvelModule direct3D9,
                                                                   const JorvelDeviceSettings* settings) {
    return api::Call(device, uint8_t{0}, [&](GraphicsDevice& d) noexcept {
        return api::Bool8(d.Initialize(static_cast<HMODULE>(direct3D9), settings));
    });
}

// settings needs no ToPlatform, since GraphicsDevice::Reset takes the header's own record.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Reset(JorvelGraphicsDevice device,
                                                                    const JorvelDeviceSettings* settings) {
    return api::Call(device, JORVEL_E_FAIL, [&](GraphicsDevice& d) noexcept { return d.Reset(settings); });
}

// Call casts the device's code to the result type without folding failures into one, so a host
// that polls here still sees which code it was.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_TestCooperativeLevel(JorvelGraphicsDevice device) {
    return api::Call(device, JORVEL_E_FAIL, [](GraphicsDevice& d) noexcept { return d.TestCooperativeLevel(); });
}

// Direct3D 9 wants BeginScene and EndScene in pairs, with Present after the pair. This layer keeps
// no record of the order; the host has to.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_BeginScene(JorvelGraphicsDevice device) {
    return api::Call(device, JORVEL_E_FAIL, [](GraphicsDevice& d) noexcept { return d.BeginScene(); });
}

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_EndScene(JorvelGraphicsDevice device) {
    return api::Call(device, JORVEL_E_FAIL, [](GraphicsDevice& d) noexcept { return d.EndScene(); });
}

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Present(JorvelGraphicsDevice device) {
    return api::Call(device, JORVEL_E_FAIL, [](GraphicsDevice& d) noexcept { return d.Present(); });
}

// Capturing the parameters by reference works because Call runs the lambda before it returns and
// stores it nowhere. An operation kept for later would read parameters that are gone.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Clear(JorvelGraphicsDevice device, JorvelColor color) {
    return api::Call(device, JORVEL_E_FAIL, [&](GraphicsDevice& d) noexcept { return d.Clear(color); });
}

// State and value go on as plain integers with no range test at this level, and no failure is
// reported to the host.
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetRenderState(JorvelGraphicsDevice device, uint32_t state,
                                                                    uint32_t value) {
    api::Call(device, [&](GraphicsDevice& d) noexcept { d.SetRenderState(state, value); });
}

// Only a null device ends the call here. A null texture becomes a null Texture pointer and still
// reaches the device.
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetTexture(JorvelGraphicsDevice device, JorvelTexture texture) {
    api::Call(device, [&](GraphicsDevice& d) noexcept { d.SetTexture(api::ToObject(texture)); });
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetTransform(JorvelGraphicsDevice device, int32_t transform,
                                                                  const JorvelMatrix* matrix) {
    api::Call(device, [&](GraphicsDevice& d) noexcept {
        // The matrix is not copied on the way: the device gets the host's own record under another
        // pointer type, so it has to stay valid at least until the call returns.
        d.SetTransform(transform, api::ToPlatform(matrix));
    });
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetViewport(JorvelGraphicsDevice device,
                                                                 const JorvelViewport* viewport) {
    api::Call(device, [&](GraphicsDevice& d) noexcept { d.SetViewport(api::ToPlatform(viewport)); });
}

// Unlike SetTexture this reports a result. A null texture is not refused here but goes on to
// GraphicsDevice::SetRenderTarget, which decides what it means.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_SetRenderTarget(JorvelGraphicsDevice device,
                                                                              JorvelTexture texture) {
    return api::Call(device, JORVEL_E_FAIL,
                     [&](GraphicsDevice& d) noexcept { return d.SetRenderTarget(api::ToObject(texture)); });
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_UpdateSurface(JorvelGraphicsDevice device, JorvelTexture source,
                                                                   const JorvelRect* sourceRect,
                                                                   JorvelTexture destination,
                                                                   const JorvelPoint* destinationPoint) {
    api::Call(device, [&](GraphicsDevice& d) noexcept {
        // The argument types pick the conversions: textures go through ToObject, the rectangle and
        // the point through their own ToPlatform overloads. Each keeps null as null, so
        // UpdateSurface decides which of them may be missing.
        d.UpdateSurface(api::ToObject(source), api::ToPlatform(sourceRect), api::ToObject(destination),
                        api::ToPlatform(destinationPoint));
    });
}

// Source and destination have the same handle type, so swapping them would still compile and would
// reverse the direction of the update.
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_UpdateTexture(JorvelGraphicsDevice device, JorvelTexture source,
                                                                   JorvelTexture destination) {
    api::Call(device,
              [&](GraphicsDevice& d) noexcept { d.UpdateTexture(api::ToObject(source), api::ToObject(destination)); });
}

// A null device answers 0, the same as a device that reports no texture memory.
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(JorvelGraphicsDevice device) {
    return api::Call(device, uint32_t{0}, [](GraphicsDevice& d) noexcept { return d.GetAvailableTextureMemorySize(); });
}

// Answers 1 or 0 as Initialize does, not a JorvelHResult. A null device leaves caps untouched, so
// the host should read it only after a 1.
JORVEL_EXPORT uint8_t JORVEL_CALL Jorvel_GraphicsDevice_GetTextureCaps(JorvelGraphicsDevice device,
                                                                       JorvelTextureCaps* caps) {
    return api::Call(device, uint8_t{0}, [&](GraphicsDevice& d) noexcept { return api::Bool8(d.GetTextureCaps(caps)); });
}

// The arrays come without lengths, and nothing here relates them to firstSprite and spriteCount.
// The host must supply vertices and indices enough for the sprites it names.
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_DrawSpritePrimitives(JorvelGraphicsDevice device,
                                                                          const JorvelSpriteVertex* vertices,
                                                                          const uint16_t* indices,
                                                                          uint32_t firstSprite,
                                                                          uint32_t spriteCount) {
    api::Call(device, [&](GraphicsDevice& d) noexcept { d.DrawSpritePrimitives(vertices, indices, firstSprite, spriteCount); });
}

// mode stays a raw byte and is not folded to a bool, so each value from 0 to 255 reaches
// SetupStencil distinct.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_SetupStencil(JorvelGraphicsDevice device,
                                                                           uint8_t mode) {
    return api::Call(device, JORVEL_E_FAIL, [&](GraphicsDevice& d) noexcept { return d.SetupStencil(mode); });
}
