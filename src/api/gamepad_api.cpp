// Gamepad exports.
#include "api/exports.h"
#include "api/records.h"
#include "input/gamepad.h"

using jorvel::Gamepad;
namespace api = jorvel::api;

JORVEL_EXPORT JorvelGamepad JORVEL_CALL Jorvel_Gamepad_New(void) {
    return api::New<Gamepad>();
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_Gamepad_Delete(JorvelGamepad gamepad) {
    api::Delete(gamepad);
}

// Only a null gamepad is answered here. A null manager or instanceGuid stays null through its
// conversion and reaches Gamepad::Initialize that way.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Gamepad_Initialize(JorvelGamepad gamepad, JorvelWindow window,
                                                                  JorvelGamepadManager manager,
                                                                  const JorvelGuid* instanceGuid) {
    return api::Call(gamepad, JORVEL_E_FAIL, [&](Gamepad& g) noexcept {
        return g.Initialize(static_cast<HWND>(window), api::ToObject(manager),
                            api::ToPlatform(instanceGuid));
    });
}

// With a null gamepad, state is left unwritten, so the host has to check the result before it
// reads the record.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Gamepad_GetState(JorvelGamepad gamepad, JorvelGamepadState* state) {
    return api::Call(gamepad, JORVEL_E_FAIL, [&](Gamepad& g) noexcept { return g.GetState(state); });
}

// The null gamepad answers 0, which the host cannot tell from a gamepad that reports no buttons.
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Gamepad_GetButtonCount(JorvelGamepad gamepad) {
    return api::Call(gamepad, uint32_t{0}, [](const Gamepad& g) noexcept { return g.GetButtonCount(); });
}
