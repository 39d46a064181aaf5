// Gamepad exports.
#include <cstddef>

#include "api/exports.h"
#include "input/gamepad.h"

using jorvel::Gamepad;
namespace api = jorvel::api;

JORVEL_EXPORT JorvelGamepad JORVEL_CALL Jorvel_Gamepad_New(void) {
    return api::New<Gamepad>();
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_Gamepad_Delete(JorvelGamepad gamepad) {
    api::Delete(gamepad);
}

static_assert(sizeof(JorvelGuid) == sizeof(GUID) && offsetof(GUID, Data1) == offsetof(JorvelGuid, data1) &&
                  offsetof(GUID, Data2) == offsetof(JorvelGuid, data2) &&
                  offsetof(GUID, Data3) == offsetof(JorvelGuid, data3) &&
                  offsetof(GUID, Data4) == offsetof(JorvelGuid, data4),
              "JorvelGuid has the layout of GUID");

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Gamepad_Initialize(JorvelGamepad gamepad, JorvelWindow window,
                                                                  JorvelGamepadManager manager,
                                                                  const JorvelGuid* instanceGuid) {
    return api::Call(gamepad, JORVEL_E_FAIL, [&](Gamepad& g) noexcept {
        return g.Initialize(static_cast<HWND>(window), api::ToObject(manager),
                            reinterpret_cast<const GUID*>(instanceGuid));
    });
}

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Gamepad_GetState(JorvelGamepad gamepad, JorvelGamepadState* state) {
    return api::Call(gamepad, JORVEL_E_FAIL, [&](Gamepad& g) noexcept { return g.GetState(state); });
}

JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Gamepad_GetButtonCount(JorvelGamepad gamepad) {
    return api::Call(gamepad, uint32_t{0}, [](const Gamepad& g) noexcept { return g.GetButtonCount(); });
}
