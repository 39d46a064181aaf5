/*
 * Checks the arguments of the DirectInput object's calls and answers them from the controller
 * list. The version and enumeration checks need no shared state, while the listing, status and
 * lookup functions read the list under the caller's lock. Status reports detached controllers too,
 * whereas listing and lookup deal only in attached ones.
 */
#include "model/direct_input.h"

namespace virtual_gamepads {
namespace {

constexpr DWORD kEnumDeviceFlags = DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK | DIEDFL_INCLUDEALIASES |
                                   DIEDFL_INCLUDEPHANTOMS | DIEDFL_INCLUDEHIDDEN;

}  // namespace

HRESULT CheckVersion(HINSTANCE instance, DWORD version) noexcept {
    if (instance == nullptr) return DIERR_INVALIDPARAM;
    if (version == 0) return DIERR_NOTINITIALIZED;
    if (version < kDirectInputVersion) return DIERR_BETADIRECTINPUTVERSION;
    if (version > kDirectInputVersion) return DIERR_OLDDIRECTINPUTVERSION;
    return DI_OK;
}

HRESULT CheckEnumeration(DWORD type, DWORD flags, bool& listsGamePads) noexcept {
    listsGamePads = false;
    if ((flags & ~kEnumDeviceFlags) != 0) return DIERR_INVALIDPARAM;
    // Classes and device types are two separate ranges of one number; a value in the gap between
    // them is refused. A valid kind that is not a game pad gives DI_OK with listsGamePads false.
    const bool deviceClass = type <= DI8DEVCLASS_GAMECTRL;
    const bool deviceType = type >= DI8DEVTYPE_DEVICE && type <= DI8DEVTYPE_SUPPLEMENTAL;
    if (!deviceClass && !deviceType) return DIERR_INVALIDPARAM;
    // None of them has force feedback.
    listsGamePads = (type == DI8DEVCLASS_ALL || type == DI8DEVCLASS_GAMECTRL || type == DI8DEVTYPE_GAMEPAD) &&
                    (flags & DIEDFL_FORCEFEEDBACK) == 0;
    return DI_OK;
}

HRESULT ListDevices(const Lock& lock, const ControllerList& controllers, Array<DIDEVICEINSTANCEA>& listed) noexcept {
    // Sized once for the attached controllers. The loop fills exactly that many records, because
    // the lock is held throughout and it skips the detached ones.
    if (!listed.Resize(static_cast<std::size_t>(controllers.AttachedCount(lock)))) return DIERR_OUTOFMEMORY;
    std::size_t count = 0;
    for (std::size_t index = 0; index < controllers.Size(lock); ++index) {
        const Controller& controller = controllers(lock, index);
        if (!controller.attached) continue;
        listed[count].dwSize = sizeof(DIDEVICEINSTANCEA);
        DescribeDevice(controller, &listed[count]);
        ++count;
    }
    return DI_OK;
}

HRESULT DeviceStatus(const Lock& lock, const ControllerList& controllers, const GUID* instance) noexcept {
    if (instance == nullptr) return E_POINTER;
    for (std::size_t index = 0; index < controllers.Size(lock); ++index) {
        const Controller& controller = controllers(lock, index);
        // Detached controllers are compared as well, so a GUID that is still listed is told apart
        // from an unknown one.
        if (SameGuid(controller.instance, *instance)) return controller.attached ? DI_OK : DI_NOTATTACHED;
    }
    return DIERR_DEVICENOTREG;
}

HRESULT FindController(const Lock& lock, ControllerList& controllers, const GUID* instance, Controller*& found) noexcept {
    found = nullptr;
    if (instance == nullptr) return E_POINTER;
    // A detached controller therefore gives DIERR_DEVICENOTREG, not DI_NOTATTACHED.
    found = controllers.FindAttached(lock, *instance);
    return found != nullptr ? DI_OK : DIERR_DEVICENOTREG;
}

}  // namespace virtual_gamepads
