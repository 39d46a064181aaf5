// Texture exports.
#include "api/exports.h"
#include "api/records.h"
#include "graphics/graphics_device.h"
#include "graphics/texture.h"

using jorvel::Texture;
namespace api = jorvel::api;

JORVEL_EXPORT JorvelTexture JORVEL_CALL Jorvel_Texture_New(void) {
    return api::New<Texture>();
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_Texture_Delete(JorvelTexture texture) {
    api::Delete(texture);
}

// The device handle goes on as a pointer, null included, and size, usage and pool are not checked
// at this level; Texture::Reset judges them.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Reset(JorvelTexture texture, JorvelGraphicsDevice device,
                                                             const JorvelTextureSize* size, uint32_t usage, uint32_t pool) {
    return api::Call(texture, JORVEL_E_FAIL,
                     [&](Texture& t) noexcept { return t.Reset(api::ToObject(device), size, usage, pool); });
}

// A null rect stays null on its way to Texture::Lock. With a null texture, result is left
// unwritten, so the host must check the returned code before using it.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Lock(JorvelTexture texture, const JorvelRect* rect,
                                                            JorvelTextureLockResult* result) {
    return api::Call(texture, JORVEL_E_FAIL,
                     [&](Texture& t) noexcept { return t.Lock(api::ToPlatform(rect), result); });
}

// Direct3D 9 expects each lock to be matched by an unlock; the host keeps that order, as nothing
// is tracked here.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Unlock(JorvelTexture texture) {
    return api::Call(texture, JORVEL_E_FAIL, [](Texture& t) noexcept { return t.Unlock(); });
}
