// GamepadManager and Gamepad as the debug DLL exports them.
#include "debug/wrappers.h"
#include "input/gamepad.h"
#include "input/gamepad_manager.h"

namespace debug = jorvel::debug;
using debug::Call;
using debug::Class;
using debug::Entry;
using debug::Export;
using debug::Line;
using debug::RealOf;

// ---- GamepadManager ---------------------------------------------------------------

JORVEL_DEBUG_WRAPPER(GamepadManager_New)
extern "C" JorvelGamepadManager JORVEL_CALL JorvelDebug_GamepadManager_New(void) {
    static constexpr Export self{"Jorvel_GamepadManager_New", false};
    return debug::Created(Class::GamepadManager, self, JORVEL_DEBUG_CALLER, Jorvel_GamepadManager_New,
                          Jorvel_GamepadManager_Delete);
}

JORVEL_DEBUG_WRAPPER(GamepadManager_Delete)
extern "C" void JORVEL_CALL JorvelDebug_GamepadManager_Delete(JorvelGamepadManager manager) {
    static constexpr Export self{"Jorvel_GamepadManager_Delete", true};
    debug::Deleted(Class::GamepadManager, self, JORVEL_DEBUG_CALLER, manager, "manager", Jorvel_GamepadManager_Delete);
}

JORVEL_DEBUG_WRAPPER(GamepadManager_Initialize)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_GamepadManager_Initialize(JorvelGamepadManager manager,
                                                                            JorvelModule directInput8,
                                                                            JorvelInstance instance) {
    static constexpr Export self{"Jorvel_GamepadManager_Initialize", true};
    // The handle is judged here, once. Everything below relies on Ok() having been true, since Get
    // and Real both reach the object behind the handle.
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GamepadManager, manager, "manager");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // A manager counts as initialized once it holds a DirectInput pointer, not once this export
    // has been called. An earlier attempt that left the pointer null can therefore be repeated.
    if (call.Get<jorvel::GamepadManager>().GetDirectInput() != nullptr) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_ALREADY_INITIALIZED,
                    Line().Add("the manager holds DirectInput already: its list is made once"));
        return JORVEL_E_FAIL;
    }
    // The library's export gets the handle that Real returns, not the one the host passed in. The
    // module and instance go through unjudged.
    return Jorvel_GamepadManager_Initialize(call.Real<JorvelGamepadManager>(), directInput8, instance);
}

JORVEL_DEBUG_WRAPPER(GamepadManager_GetDeviceCount)
extern "C" int32_t JORVEL_CALL JorvelDebug_GamepadManager_GetDeviceCount(JorvelGamepadManager manager) {
    static constexpr Export self{"Jorvel_GamepadManager_GetDeviceCount", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GamepadManager, manager, "manager");
    // A refused handle looks to the host like an empty list, so a loop up to the count simply
    // doesn't run.
    if (!call.Ok()) return 0;
    return Jorvel_GamepadManager_GetDeviceCount(call.Real<JorvelGamepadManager>());
}

JORVEL_DEBUG_WRAPPER(GamepadManager_GetDeviceInfo)
extern "C" void JORVEL_CALL JorvelDebug_GamepadManager_GetDeviceInfo(JorvelGamepadManager manager, uint32_t index,
                                                                      JorvelGamepadDeviceInfo* info) {
    static constexpr Export self{"Jorvel_GamepadManager_GetDeviceInfo", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::GamepadManager, manager, "manager");
    // With no result to return, a refusal here and the one below both leave *info unwritten.
    if (!call.Ok()) return;
    const std::int32_t count = call.Get<jorvel::GamepadManager>().GetDeviceCount();
    // The signed count is tested before the cast, because -1 would turn into 4294967295 and let
    // nearly every index through. With a count of 2, indexes 0 and 1 pass and 2 is refused; with
    // 0, every index is refused. A null info skips this check and goes on to the library's export.
    if (info != nullptr && (count <= 0 || index >= static_cast<std::uint32_t>(count))) {
        Line what;
        // Dec takes an unsigned value, so a negative count is shown as 0 instead of a number of
        // twenty digits.
        what.Add("index ").Dec(index).Add(" is past the list of ").Dec(count > 0 ? count : 0).Add(" controllers");
        call.Refuse(JORVEL_DEBUG_MESSAGE_DEVICE_INFO_INDEX, what);
        return;
    }
    Jorvel_GamepadManager_GetDeviceInfo(call.Real<JorvelGamepadManager>(), index, info);
}

// ---- Gamepad ----------------------------------------------------------------------

JORVEL_DEBUG_WRAPPER(Gamepad_New)
extern "C" JorvelGamepad JORVEL_CALL JorvelDebug_Gamepad_New(void) {
    static constexpr Export self{"Jorvel_Gamepad_New", false};
    return debug::Created(Class::Gamepad, self, JORVEL_DEBUG_CALLER, Jorvel_Gamepad_New, Jorvel_Gamepad_Delete);
}

JORVEL_DEBUG_WRAPPER(Gamepad_Delete)
extern "C" void JORVEL_CALL JorvelDebug_Gamepad_Delete(JorvelGamepad gamepad) {
    static constexpr Export self{"Jorvel_Gamepad_Delete", true};
    // No Call is made here, unlike in the wrappers that use a gamepad: Deleted gets the handle as
    // the host passed it, together with the export that does the deleting.
    debug::Deleted(Class::Gamepad, self, JORVEL_DEBUG_CALLER, gamepad, "gamepad", Jorvel_Gamepad_Delete);
}

JORVEL_DEBUG_WRAPPER(Gamepad_Initialize)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_Gamepad_Initialize(JorvelGamepad gamepad, JorvelWindow window,
                                                                     JorvelGamepadManager manager,
                                                                     const JorvelGuid* instanceGuid) {
    static constexpr Export self{"Jorvel_Gamepad_Initialize", true};
    Call call(self, JORVEL_DEBUG_CALLER, Class::Gamepad, gamepad, "gamepad");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // The gamepad's own state is judged before the manager and the window, so a repeated call is
    // refused for that reason even if its other arguments are bad too.
    if (call.Get<jorvel::Gamepad>().GetInputDevice() != nullptr) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_ALREADY_INITIALIZED,
                    Line().Add("the gamepad holds a controller already: delete it and make a new one"));
        return JORVEL_E_FAIL;
    }
    // Starts as null and is tested again after Borrow succeeds: success alone is not taken as
    // proof that there is an entry to read.
    Entry* lister = nullptr;
    if (!call.Borrow(Class::GamepadManager, manager, "manager", &lister)) return JORVEL_E_FAIL;
    // The window is judged where the platform would get it: through a manager's DirectInput.
    if (lister != nullptr && static_cast<jorvel::GamepadManager*>(lister->object)->GetDirectInput() != nullptr &&
        debug::NotAWindow(call, window, "window"))
        return JORVEL_E_FAIL;
    // A bad window gets this far when there is no entry or its manager holds no DirectInput; the
    // host then sees the export's own result. The GUID is passed on unjudged.
    return Jorvel_Gamepad_Initialize(call.Real<JorvelGamepad>(), window, RealOf<JorvelGamepadManager>(lister),
                                     instanceGuid);
}

JORVEL_DEBUG_WRAPPER(Gamepad_GetState)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_Gamepad_GetState(JorvelGamepad gamepad, JorvelGamepadState* state) {
    static constexpr Export self{"Jorvel_Gamepad_GetState", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Gamepad, gamepad, "gamepad");
    // On a refusal *state is left as it was, so the host has to look at the result before it reads
    // the state.
    if (!call.Ok()) return JORVEL_E_FAIL;
    return Jorvel_Gamepad_GetState(call.Real<JorvelGamepad>(), state);
}

JORVEL_DEBUG_WRAPPER(Gamepad_GetButtonCount)
extern "C" uint32_t JORVEL_CALL JorvelDebug_Gamepad_GetButtonCount(JorvelGamepad gamepad) {
    static constexpr Export self{"Jorvel_Gamepad_GetButtonCount", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Gamepad, gamepad, "gamepad");
    // A refused handle reads as a gamepad without buttons.
    if (!call.Ok()) return 0;
    return Jorvel_Gamepad_GetButtonCount(call.Real<JorvelGamepad>());
}
