// GraphicsDevice and Texture as the debug DLL exports them: each call checked,
// then the library's own export.
#include <cstring>

#include "api/fp_guard.h"
#include "debug/wrappers.h"
#include "graphics/graphics_device.h"
#include "graphics/texture.h"

namespace debug = jorvel::debug;
using debug::Call;
using debug::Class;
using debug::Entry;
using debug::Export;
using debug::Line;
using debug::RealOf;

namespace jorvel::debug {

// Returns true when the call must be refused, with the message already sent. A null window is
// refused too, because IsWindow answers false for it. The audio wrappers share this check.
bool NotAWindow(const Call& call, const void* window, const char* argument) noexcept {
    if (IsWindow(static_cast<HWND>(const_cast<void*>(window)))) return false;
    Line what;
    what.Add(argument).Add(" ").Handle(reinterpret_cast<std::uintptr_t>(window)).Add(" is not a window");
    call.Refuse(JORVEL_DEBUG_MESSAGE_NOT_A_WINDOW, what);
    return true;
}

}  // namespace jorvel::debug

namespace {

// The texture of a device call must not be locked: the platform would read
// or copy a surface the host is writing.
bool LockedTexture(const Call& call, const Entry* texture, const char* argument) noexcept {
    // A null entry comes from a null texture handle, which is allowed and cannot be locked. The
    // flag is atomic because the texture's own Lock or Unlock may run on another thread while the
    // device call borrows it.
    if (texture == nullptr || !texture->locked.load()) return false;
    Line what;
    what.Add(argument).Add(" (").Object(Class::Texture, texture->serial).Add(") is locked: Unlock it first");
    call.Refuse(JORVEL_DEBUG_MESSAGE_LOCKED_TEXTURE_USED, what);
    return true;
}

// The texture of SetTexture or SetRenderTarget, borrowed and unlocked.
bool BorrowUnlocked(Call& call, JorvelTexture texture, Entry** entry) noexcept {
    // The entry is read only after Borrow has succeeded. Whichever half fails has sent its own
    // message, so the caller just returns.
    return call.Borrow(Class::Texture, texture, "texture", entry) && !LockedTexture(call, *entry, "texture");
}

// The two textures of a copy: both borrowed, then both unlocked.
bool BorrowUnlocked(Call& call, JorvelTexture source, JorvelTexture destination, Entry** from, Entry** to) noexcept {
    // The two textures fill both borrow slots of the Call. If the second cannot be borrowed, the
    // first is returned by the Call's destructor, so no clean-up is needed here. The checks stop
    // at the first failure, which keeps it to one message.
    return call.Borrow(Class::Texture, source, "source", from) &&
           call.Borrow(Class::Texture, destination, "destination", to) && !LockedTexture(call, *from, "source") &&
           !LockedTexture(call, *to, "destination");
}

// The device's largest texture, asked once.
void MaxTextureSize(Entry& device, std::uint32_t& width, std::uint32_t& height) noexcept {
    // Gives the cached size, or asks the platform and caches the answer. On failure the outputs
    // may stay 0, which the caller must read as unknown and not as a limit.
    width = device.maxTextureWidth.load();
    height = device.maxTextureHeight.load();
    // Both values must be there: they are stored one after the other, and a Reset of another
    // texture on a second thread may see the width before the height. It then simply asks again
    // and stores the same numbers.
    if (width != 0 && height != 0) return;
    IDirect3DDevice9* platform = static_cast<jorvel::GraphicsDevice*>(device.object)->GetDevice();
    // The debug DLL's own platform call runs in the environment the exports give the platform.
    const jorvel::api::FloatingPointGuard guard;
    D3DCAPS9 caps;
    std::memset(&caps, 0, sizeof caps);
    // Nothing is stored on failure, so the next texture Reset asks again instead of keeping a
    // wrong limit.
    if (platform == nullptr || FAILED(platform->GetDeviceCaps(&caps))) return;
    width = caps.MaxTextureWidth;
    height = caps.MaxTextureHeight;
    device.maxTextureWidth.store(width);
    device.maxTextureHeight.store(height);
}

// The platform's own arithmetic for a rectangle's extent: 32-bit, wrapping.
std::int32_t Extent(std::int32_t from, std::int32_t to) noexcept {
    // The subtraction is unsigned because signed overflow is undefined. From -2147483648 to
    // 2147483647 the result wraps to -1, so such a rectangle counts as empty; from 10 to 4 gives
    // -6, empty as well.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}

}  // namespace

// ---- GraphicsDevice ---------------------------------------------------------------

JORVEL_DEBUG_WRAPPER(GraphicsDevice_New)
extern "C" JorvelGraphicsDevice JORVEL_CALL JorvelDebug_GraphicsDevice_New(void) {
    static constexpr Export self{"Jorvel_GraphicsDevice_New", false};
    // The library's New and Delete are both handed over, so that the shared code can make the
    // object and also release it again.
    return debug::Created(Class::GraphicsDevice, self, JORVEL_DEBUG_CALLER, Jorvel_GraphicsDevice_New,
                          Jorvel_GraphicsDevice_Delete);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_Delete)
extern "C" void JORVEL_CALL JorvelDebug_GraphicsDevice_Delete(JorvelGraphicsDevice device) {
    // Lifecycle, so the device cannot go while another thread's texture Reset has borrowed it.
    static constexpr Export self{"Jorvel_GraphicsDevice_Delete", true};
    debug::Deleted(Class::GraphicsDevice, self, JORVEL_DEBUG_CALLER, device, "device", Jorvel_GraphicsDevice_Delete);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_Initialize)
extern "C" uint8_t JORVEL_CALL JorvelDebug_GraphicsDevice_Initialize(JorvelGraphicsDevice device,
                                                                      JorvelModule direct3D9,
                                                                      const JorvelDeviceSettings* settings) {
    static constexpr Export self{"Jorvel_GraphicsDevice_Initialize", true};
    // Marks the device as entered for the whole call, so that a second call on it, from another
    // thread or from a window message during creation, is refused as concurrent.
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return 0;
    // The Direct3D object is the test, not the device: an attempt that got the former but failed
    // to make the latter also uses up the object, hence the advice to make a new one.
    if (call.Get<jorvel::GraphicsDevice>().GetDirect3D() != nullptr) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_ALREADY_INITIALIZED,
                    Line().Add("the device holds a Direct3D object already: Initialize succeeds once per object, "
                               "make a new one to try again"));
        return 0;
    }
    // The null test must come first, as the last part reads settings. With null settings or a
    // module without the factory, nothing is judged here and the library answers by itself.
    if (settings != nullptr && debug::HasFactory(direct3D9, jorvel::platform::kDirect3DCreate9) &&
        debug::NotAWindow(call, settings->window, "settings->window"))
        return 0;
    const uint8_t created = Jorvel_GraphicsDevice_Initialize(call.Real<JorvelGraphicsDevice>(), direct3D9, settings);
    // The entry mirrors what later checks need: SetupStencil reads the stencil flag, and the scene
    // calls, Present and drawing read inScene. A failed attempt changes neither.
    if (created == 1) {
        call.State().stencil = settings->useStencil != 0;
        call.State().inScene = false;
    }
    return created;
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_Reset)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GraphicsDevice_Reset(JorvelGraphicsDevice device,
                                                                       const JorvelDeviceSettings* settings) {
    static constexpr Export self{"Jorvel_GraphicsDevice_Reset", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // True when the library has both settings and a device to reset. Otherwise the window and the
    // textures do not matter yet, and the call goes straight on to the library's own refusal.
    const bool reaches = settings != nullptr && call.Get<jorvel::GraphicsDevice>().GetDevice() != nullptr;
    if (reaches && debug::NotAWindow(call, settings->window, "settings->window")) return JORVEL_E_FAIL;
    if (reaches) {
        // Direct3D 9 fails a Reset while any default-pool resource still exists. The search goes
        // by this device's serial, so textures last reset on another device do not count.
        const Entry* texture = debug::FindDefaultPoolTexture(call.State().serial);
        if (texture != nullptr) {
            // Only the first such texture is named. With three left, the host sees one message per
            // attempt until all three have been emptied.
            Line what;
            what.Object(Class::Texture, texture->serial);
            what.Add(" is in the default pool and not emptied: Reset each such texture with a null device first");
            call.Refuse(JORVEL_DEBUG_MESSAGE_DEFAULT_POOL_TEXTURES_LIVE, what);
            return JORVEL_E_FAIL;
        }
    }
    const JorvelHResult result = Jorvel_GraphicsDevice_Reset(call.Real<JorvelGraphicsDevice>(), settings);
    // Any result from 0 up is a success for an HRESULT. After a failure the old stencil flag
    // stays, as the new settings did not take effect.
    if (result >= 0 && settings != nullptr) call.State().stencil = settings->useStencil != 0;
    return result;
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_TestCooperativeLevel)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GraphicsDevice_TestCooperativeLevel(JorvelGraphicsDevice device) {
    static constexpr Export self{"Jorvel_GraphicsDevice_TestCooperativeLevel", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    return Jorvel_GraphicsDevice_TestCooperativeLevel(call.Real<JorvelGraphicsDevice>());
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_BeginScene)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GraphicsDevice_BeginScene(JorvelGraphicsDevice device) {
    static constexpr Export self{"Jorvel_GraphicsDevice_BeginScene", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // A plain bool is enough, since only calls that have entered this device touch it, and the
    // table admits one of those at a time.
    if (call.State().inScene) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_SCENE_ALREADY_BEGUN, Line().Add("a scene is open already: EndScene first"));
        return JORVEL_E_FAIL;
    }
    const JorvelHResult result = Jorvel_GraphicsDevice_BeginScene(call.Real<JorvelGraphicsDevice>());
    // Set only on success: after a failed BeginScene no scene is open, so the host may call it
    // again without being refused.
    if (result >= 0) call.State().inScene = true;
    return result;
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_EndScene)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GraphicsDevice_EndScene(JorvelGraphicsDevice device) {
    static constexpr Export self{"Jorvel_GraphicsDevice_EndScene", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // The device call would fail without a scene, so it is stopped here with the reason. This
    // includes the case where an earlier BeginScene was itself refused or failed.
    if (!call.State().inScene) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_NO_SCENE, Line().Add("no scene is open: BeginScene first"));
        return JORVEL_E_FAIL;
    }
    const JorvelHResult result = Jorvel_GraphicsDevice_EndScene(call.Real<JorvelGraphicsDevice>());
    // If EndScene fails, the scene still counts as open: Present and another BeginScene are
    // refused until an EndScene succeeds.
    if (result >= 0) call.State().inScene = false;
    return result;
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_Present)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GraphicsDevice_Present(JorvelGraphicsDevice device) {
    static constexpr Export self{"Jorvel_GraphicsDevice_Present", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // Present belongs after EndScene in Direct3D 9, so an open scene is refused before the library
    // is asked.
    if (call.State().inScene) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_PRESENT_IN_SCENE, Line().Add("a scene is open: EndScene before Present"));
        return JORVEL_E_FAIL;
    }
    return Jorvel_GraphicsDevice_Present(call.Real<JorvelGraphicsDevice>());
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_Clear)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GraphicsDevice_Clear(JorvelGraphicsDevice device, JorvelColor color) {
    static constexpr Export self{"Jorvel_GraphicsDevice_Clear", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // No scene is asked for, because Direct3D 9 lets Clear run outside BeginScene and EndScene.
    return Jorvel_GraphicsDevice_Clear(call.Real<JorvelGraphicsDevice>(), color);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_SetRenderState)
extern "C" void JORVEL_CALL JorvelDebug_GraphicsDevice_SetRenderState(JorvelGraphicsDevice device, uint32_t state,
                                                                       uint32_t value) {
    static constexpr Export self{"Jorvel_GraphicsDevice_SetRenderState", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return;
    Jorvel_GraphicsDevice_SetRenderState(call.Real<JorvelGraphicsDevice>(), state, value);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_SetTexture)
extern "C" void JORVEL_CALL JorvelDebug_GraphicsDevice_SetTexture(JorvelGraphicsDevice device, JorvelTexture texture) {
    static constexpr Export self{"Jorvel_GraphicsDevice_SetTexture", false};
    // Not const, unlike the calls with a single handle: Borrow writes the texture's entry into one
    // of the Call's slots.
    Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return;
    Entry* bound = nullptr;
    // A null texture passes with bound still null. For a real one the borrow lasts until the
    // function returns, so a Reset or Delete on another thread cannot replace the platform texture
    // while it is being bound.
    if (!BorrowUnlocked(call, texture, &bound)) return;
    Jorvel_GraphicsDevice_SetTexture(call.Real<JorvelGraphicsDevice>(), RealOf<JorvelTexture>(bound));
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_SetTransform)
extern "C" void JORVEL_CALL JorvelDebug_GraphicsDevice_SetTransform(JorvelGraphicsDevice device, int32_t transform,
                                                                     const JorvelMatrix* matrix) {
    static constexpr Export self{"Jorvel_GraphicsDevice_SetTransform", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return;
    Jorvel_GraphicsDevice_SetTransform(call.Real<JorvelGraphicsDevice>(), transform, matrix);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_SetViewport)
extern "C" void JORVEL_CALL JorvelDebug_GraphicsDevice_SetViewport(JorvelGraphicsDevice device,
                                                                    const JorvelViewport* viewport) {
    static constexpr Export self{"Jorvel_GraphicsDevice_SetViewport", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return;
    Jorvel_GraphicsDevice_SetViewport(call.Real<JorvelGraphicsDevice>(), viewport);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_SetRenderTarget)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GraphicsDevice_SetRenderTarget(JorvelGraphicsDevice device,
                                                                                 JorvelTexture texture) {
    static constexpr Export self{"Jorvel_GraphicsDevice_SetRenderTarget", false};
    Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    Entry* target = nullptr;
    // The same rules as in SetTexture, but a refusal is visible to the host as JORVEL_E_FAIL. A
    // null texture passes here too.
    if (!BorrowUnlocked(call, texture, &target)) return JORVEL_E_FAIL;
    return Jorvel_GraphicsDevice_SetRenderTarget(call.Real<JorvelGraphicsDevice>(), RealOf<JorvelTexture>(target));
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_UpdateSurface)
extern "C" void JORVEL_CALL JorvelDebug_GraphicsDevice_UpdateSurface(JorvelGraphicsDevice device, JorvelTexture source,
                                                                      const JorvelRect* sourceRect,
                                                                      JorvelTexture destination,
                                                                      const JorvelPoint* destinationPoint) {
    static constexpr Export self{"Jorvel_GraphicsDevice_UpdateSurface", false};
    Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return;
    Entry* from = nullptr;
    Entry* to = nullptr;
    // Both borrows hold through the copy, so neither texture can be emptied or deleted from
    // another thread meanwhile. A locked source or destination stops the call before any pixel
    // moves.
    if (!BorrowUnlocked(call, source, destination, &from, &to)) return;
    // The rectangle and the point are handed on unjudged; only the handles and the locks are
    // checked here.
    Jorvel_GraphicsDevice_UpdateSurface(call.Real<JorvelGraphicsDevice>(), RealOf<JorvelTexture>(from), sourceRect,
                                        RealOf<JorvelTexture>(to), destinationPoint);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_UpdateTexture)
extern "C" void JORVEL_CALL JorvelDebug_GraphicsDevice_UpdateTexture(JorvelGraphicsDevice device, JorvelTexture source,
                                                                      JorvelTexture destination) {
    static constexpr Export self{"Jorvel_GraphicsDevice_UpdateTexture", false};
    Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return;
    Entry* from = nullptr;
    Entry* to = nullptr;
    // The same borrow and lock checks as UpdateSurface, with the source checked before the
    // destination.
    if (!BorrowUnlocked(call, source, destination, &from, &to)) return;
    Jorvel_GraphicsDevice_UpdateTexture(call.Real<JorvelGraphicsDevice>(), RealOf<JorvelTexture>(from),
                                        RealOf<JorvelTexture>(to));
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_GetAvailableTextureMemorySize)
extern "C" uint32_t JORVEL_CALL JorvelDebug_GraphicsDevice_GetAvailableTextureMemorySize(JorvelGraphicsDevice device) {
    static constexpr Export self{"Jorvel_GraphicsDevice_GetAvailableTextureMemorySize", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    // Refusal gives 0 bytes, since no device was asked.
    if (!call.Ok()) return 0;
    return Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(call.Real<JorvelGraphicsDevice>());
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_GetTextureCaps)
extern "C" uint8_t JORVEL_CALL JorvelDebug_GraphicsDevice_GetTextureCaps(JorvelGraphicsDevice device,
                                                                          JorvelTextureCaps* caps) {
    static constexpr Export self{"Jorvel_GraphicsDevice_GetTextureCaps", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    // On refusal the host's caps structure is left untouched; the 0 returned tells it not to read
    // the fields.
    if (!call.Ok()) return 0;
    return Jorvel_GraphicsDevice_GetTextureCaps(call.Real<JorvelGraphicsDevice>(), caps);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_DrawSpritePrimitives)
extern "C" void JORVEL_CALL JorvelDebug_GraphicsDevice_DrawSpritePrimitives(JorvelGraphicsDevice device,
                                                                             const JorvelSpriteVertex* vertices,
                                                                             const uint16_t* indices,
                                                                             uint32_t firstSprite,
                                                                             uint32_t spriteCount) {
    static constexpr Export self{"Jorvel_GraphicsDevice_DrawSpritePrimitives", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return;
    // Null arrays are the library's own refusal: nothing is read.
    if (vertices != nullptr && indices != nullptr) {
        // Checked before the run is measured, so a draw outside a scene gets one message about the
        // scene and none about its indices.
        if (!call.State().inScene) {
            call.Refuse(JORVEL_DEBUG_MESSAGE_DRAW_OUTSIDE_SCENE,
                        Line().Add("no scene is open: draw between BeginScene and EndScene"));
            return;
        }
        // Added in 64 bits: firstSprite 4294967295 with 2 sprites gives 4294967297, where 32 bits
        // would wrap to 1 and slip under the limit.
        const std::uint64_t end = std::uint64_t{firstSprite} + spriteCount;
        // Must precede the arithmetic below, which relies on end being small: the products for
        // vertices and indices cannot overflow once the run is within the limit.
        if (end > JORVEL_MAX_SPRITES) {
            Line what;
            what.Add("sprites ").Dec(firstSprite).Add(" + ").Dec(spriteCount).Add(" run past sprite ");
            what.Dec(JORVEL_MAX_SPRITES).Add(", the last that 16-bit indices reach");
            call.Refuse(JORVEL_DEBUG_MESSAGE_SPRITE_RUN_TOO_LONG, what);
            return;
        }
        // Every index of the run must name one of the run's own vertices,
        // or the platform reads vertices the host may not have.
        const std::uint32_t low = firstSprite * 4u;
        // One past the last vertex allowed. For firstSprite 2 and 3 sprites, end is 5: the
        // vertices are 8 to 19, so low is 8 and high is 20, and the indices read are numbers 12 to
        // 29.
        const std::uint32_t high = static_cast<std::uint32_t>(end) * 4u;
        const uint16_t* index = indices + std::size_t{firstSprite} * 6u;
        // With no sprites this equals the start, so the loop reads nothing and the empty run goes
        // on to the library.
        const uint16_t* last = indices + static_cast<std::size_t>(end) * 6u;
        for (; index != last; ++index) {
            // Stops at the first index outside the run. A debug draw thus reads every index once
            // before the library does.
            if (*index < low || *index >= high) {
                Line what;
                // The position is counted from the start of the host's array and not of the run,
                // so it can be looked up there directly.
                what.Add("index ").Dec(static_cast<std::uint64_t>(index - indices)).Add(" is ").Dec(*index);
                what.Add(", outside the run's vertices ").Dec(low).Add(" .. ").Dec(high - 1);
                call.Refuse(JORVEL_DEBUG_MESSAGE_SPRITE_INDEX_OUTSIDE_RUN, what);
                return;
            }
        }
    }
    Jorvel_GraphicsDevice_DrawSpritePrimitives(call.Real<JorvelGraphicsDevice>(), vertices, indices, firstSprite,
                                               spriteCount);
}

JORVEL_DEBUG_WRAPPER(GraphicsDevice_SetupStencil)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GraphicsDevice_SetupStencil(JorvelGraphicsDevice device,
                                                                              uint8_t mode) {
    static constexpr Export self{"Jorvel_GraphicsDevice_SetupStencil", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GraphicsDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // An unknown mode is not judged here; it goes on to the library, which gives its own answer.
    const bool known = mode == JorvelStencilMode_NewLayer || mode == JorvelStencilMode_InsideLayer ||
                       mode == JorvelStencilMode_Off;
    // The flag comes from the settings of the last successful Initialize or Reset. Before a device
    // exists it is still false, hence the test for a device: otherwise the message would blame the
    // settings.
    if (known && !call.State().stencil && call.Get<jorvel::GraphicsDevice>().GetDevice() != nullptr) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_NO_STENCIL_BUFFER,
                    Line().Add("the device was made without a stencil buffer: set settings->useStencil"));
        return JORVEL_E_FAIL;
    }
    return Jorvel_GraphicsDevice_SetupStencil(call.Real<JorvelGraphicsDevice>(), mode);
}

// ---- Texture ----------------------------------------------------------------------

JORVEL_DEBUG_WRAPPER(Texture_New)
extern "C" JorvelTexture JORVEL_CALL JorvelDebug_Texture_New(void) {
    static constexpr Export self{"Jorvel_Texture_New", false};
    return debug::Created(Class::Texture, self, JORVEL_DEBUG_CALLER, Jorvel_Texture_New, Jorvel_Texture_Delete);
}

JORVEL_DEBUG_WRAPPER(Texture_Delete)
extern "C" void JORVEL_CALL JorvelDebug_Texture_Delete(JorvelTexture texture) {
    // Lifecycle, so a device call on another thread that borrows the texture keeps it alive. A
    // locked texture is refused too, with the advice to Unlock it first.
    static constexpr Export self{"Jorvel_Texture_Delete", true};
    debug::Deleted(Class::Texture, self, JORVEL_DEBUG_CALLER, texture, "texture", Jorvel_Texture_Delete);
}

JORVEL_DEBUG_WRAPPER(Texture_Reset)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_Texture_Reset(JorvelTexture texture, JorvelGraphicsDevice device,
                                                                const JorvelTextureSize* size, uint32_t usage,
                                                                uint32_t pool) {
    // Reset replaces the platform texture, so it is marked lifecycle and cannot run while another
    // thread's SetTexture or copy has this one borrowed.
    static constexpr Export self{"Jorvel_Texture_Reset", true};
    Call call(self, JORVEL_DEBUG_CALLER, Class::Texture, texture, "texture");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // A locked texture's memory is in the host's hands, and replacing the surface would leave the
    // host writing through a dead pointer.
    if (call.State().locked.load()) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_LOCKED_TEXTURE_USED, Line().Add("the texture is locked: Unlock it first"));
        return JORVEL_E_FAIL;
    }
    Entry* owner = nullptr;
    // A null device is allowed and leaves owner null: that is how the host empties a default-pool
    // texture before it resets the device.
    if (!call.Borrow(Class::GraphicsDevice, device, "device", &owner)) return JORVEL_E_FAIL;
    // A size is judged only where the texture would be made.
    if (owner != nullptr && size != nullptr &&
        static_cast<jorvel::GraphicsDevice*>(owner->object)->GetDevice() != nullptr) {
        std::uint32_t maxWidth = 0;
        std::uint32_t maxHeight = 0;
        MaxTextureSize(*owner, maxWidth, maxHeight);
        const bool empty = size->width == 0 || size->height == 0;
        // A limit of 0 means the device did not tell, and then only empty sizes are refused. With
        // a limit of 4096 x 4096, a size of 5000 x 16 is too large, as one side is enough.
        const bool large = maxWidth != 0 && maxHeight != 0 && (size->width > maxWidth || size->height > maxHeight);
        if (empty || large) {
            Line what;
            what.Add("size ").Dec(size->width).Add(" x ").Dec(size->height);
            // A size that is both, such as 0 x 5000, is reported as empty.
            if (empty)
                what.Add(" is empty");
            else
                what.Add(" is above the device's largest, ").Dec(maxWidth).Add(" x ").Dec(maxHeight);
            call.Refuse(JORVEL_DEBUG_MESSAGE_TEXTURE_SIZE, what);
            return JORVEL_E_FAIL;
        }
    }
    const JorvelHResult result =
        Jorvel_Texture_Reset(call.Real<JorvelTexture>(), RealOf<JorvelGraphicsDevice>(owner), size, usage, pool);
    // Stored whatever the result, and while the device is still borrowed, so its entry is valid.
    // The device's Reset finds its textures by this serial and the pool below; a null device
    // clears the link to 0.
    call.State().deviceSerial.store(owner != nullptr ? owner->serial : 0);
    call.State().pool.store(pool);
    return result;
}

JORVEL_DEBUG_WRAPPER(Texture_Lock)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_Texture_Lock(JorvelTexture texture, const JorvelRect* rect,
                                                               JorvelTextureLockResult* result) {
    static constexpr Export self{"Jorvel_Texture_Lock", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Texture, texture, "texture");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // Checked first, so a second Lock is reported as such, even if its rectangle is wrong too.
    if (call.State().locked.load()) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_LOCKED_TWICE,
                    Line().Add("the texture is locked already: Unlock it before the next Lock"));
        return JORVEL_E_FAIL;
    }
    const auto& object = call.Get<jorvel::Texture>();
    // An empty rectangle, or a texture without a surface, is the library's own refusal.
    if (rect != nullptr && result != nullptr && object.GetSurface() != nullptr &&
        Extent(rect->left, rect->right) > 0 && Extent(rect->top, rect->bottom) > 0) {
        // In signed 64 bits the sizes and the rectangle's 32-bit edges, negative ones included,
        // compare by value.
        const auto width = static_cast<std::int64_t>(object.GetWidth());
        const auto height = static_cast<std::int64_t>(object.GetHeight());
        // Right and bottom are exclusive, so they may equal the size. On a 256 x 256 texture,
        // (200, 0) .. (256, 64) passes and (200, 0) .. (300, 64) is refused.
        if (rect->left < 0 || rect->top < 0 || rect->right > width || rect->bottom > height) {
            Line what;
            what.Add("rectangle (").Signed(rect->left).Add(", ").Signed(rect->top).Add(") .. (").Signed(rect->right);
            what.Add(", ").Signed(rect->bottom);
            what.Add(") reaches outside the texture's ").Dec(object.GetWidth()).Add(" x ").Dec(object.GetHeight());
            call.Refuse(JORVEL_DEBUG_MESSAGE_LOCK_RECT_OUTSIDE, what);
            return JORVEL_E_FAIL;
        }
    }
    const JorvelHResult locked = Jorvel_Texture_Lock(call.Real<JorvelTexture>(), rect, result);
    // Just a result of 0 marks the texture as locked. From then on device calls, Reset and Delete
    // refuse it until an Unlock succeeds.
    if (locked == 0) call.State().locked.store(true);
    return locked;
}

JORVEL_DEBUG_WRAPPER(Texture_Unlock)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_Texture_Unlock(JorvelTexture texture) {
    static constexpr Export self{"Jorvel_Texture_Unlock", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Texture, texture, "texture");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // The flag follows the Locks made through this DLL, so an Unlock after a refused or failed
    // Lock ends here as well.
    if (!call.State().locked.load()) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_NOT_LOCKED, Line().Add("the texture is not locked: Unlock without Lock"));
        return JORVEL_E_FAIL;
    }
    const JorvelHResult result = Jorvel_Texture_Unlock(call.Real<JorvelTexture>());
    // After a failed Unlock the texture still counts as locked, so the host can try again and
    // other calls go on refusing it.
    if (result >= 0) call.State().locked.store(false);
    return result;
}
