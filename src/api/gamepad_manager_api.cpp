// GamepadManager exports.
#include "api/exports.h"
#include "input/gamepad_manager.h"

using jorvel::GamepadManager;
namespace api = jorvel::api;

JORVEL_EXPORT JorvelGamepadManager JORVEL_CALL Jorvel_GamepadManager_New(void) {
    return api::New<GamepadManager>();
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_GamepadManager_Delete(JorvelGamepadManager manager) {
    api::Delete(manager);
}

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GamepadManager_Initialize(JorvelGamepadManager manager,
                                                                         JorvelModule directInput8,
                                                                         JorvelInstance instance) {
    // The casts change only the handle types; the module and the instance go on as they came, null
    // included.
    return api::Call(manager, JORVEL_E_FAIL, [&](GamepadManager& m) noexcept {
        return m.Initialize(static_cast<HMODULE>(directInput8), static_cast<HINSTANCE>(instance));
    });
}

// int32_t{0} is both the answer for a null manager and the source of the return type, because Call
// deduces Result from it.
JORVEL_EXPORT int32_t JORVEL_CALL Jorvel_GamepadManager_GetDeviceCount(JorvelGamepadManager manager) {
    return api::Call(manager, int32_t{0}, [](GamepadManager& m) noexcept { return m.GetDeviceCount(); });
}

// This picks the Call overload without a result. The index goes on unchecked, and with a null
// manager info stays unwritten and the host gets no sign of it.
JORVEL_EXPORT void JORVEL_CALL Jorvel_GamepadManager_GetDeviceInfo(JorvelGamepadManager manager, uint32_t index,
                                                                   JorvelGamepadDeviceInfo* info) {
    api::Call(manager, [&](GamepadManager& m) noexcept { m.GetDeviceInfo(index, info); });
}
