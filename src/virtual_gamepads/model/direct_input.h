// The DirectInput object's answers without its COM clothing: the version
// check of DirectInput8Create and Initialize, what EnumDevices lists, the
// status and the lookup of a controller by instance GUID.
#pragma once

#include "model/controllers.h"
#include "model/memory.h"

namespace virtual_gamepads {

// DI_OK for a module instance and version 0x0800; otherwise
// DIERR_INVALIDPARAM (no instance), DIERR_NOTINITIALIZED (version 0),
// DIERR_BETADIRECTINPUTVERSION (an older version) or
// DIERR_OLDDIRECTINPUTVERSION (a newer one, which this module is too old for).
HRESULT CheckVersion(HINSTANCE instance, DWORD version) noexcept;

// EnumDevices' arguments: DI_OK and whether the game pads are among the
// devices asked for, or DIERR_INVALIDPARAM for an unknown class or type or
// unknown flags.
HRESULT CheckEnumeration(DWORD type, DWORD flags, bool& listsGamePads) noexcept;

// The listing records of the attached controllers in attach order, copied so
// that EnumDevices' callbacks run without the lock.
HRESULT ListDevices(const Lock&, const ControllerList& controllers, Array<DIDEVICEINSTANCEA>& listed) noexcept;

// GetDeviceStatus: DI_OK (attached), DI_NOTATTACHED (detached), or
// DIERR_DEVICENOTREG; E_POINTER for a null GUID.
HRESULT DeviceStatus(const Lock&, const ControllerList& controllers, const GUID* instance) noexcept;

// CreateDevice's lookup: DI_OK and the attached controller, or
// DIERR_DEVICENOTREG; E_POINTER for a null GUID.
HRESULT FindController(const Lock&, ControllerList& controllers, const GUID* instance, Controller*& found) noexcept;

}  // namespace virtual_gamepads
