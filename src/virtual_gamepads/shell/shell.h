// What the COM shell shares: the module's controllers, the Win32 desktop,
// and the device objects' factory. Windows only.
#pragma once

#include "model/controllers.h"
#include "model/desktop.h"

namespace virtual_gamepads {

// The one list of the module, for every entry point.
ControllerList& Controllers() noexcept;
const Desktop& Win32Desktop() noexcept;

// A new device object on `controller`, holding one reference; null without
// memory.
IDirectInputDevice8A* NewDevice(const Lock& lock, Controller& controller) noexcept;

// The address a reference parameter came as. The platform's callers may pass
// a null pointer where the SDK declares a reference (a GUID, an IID); the
// empty asm keeps the compiler from assuming the address is never null.
template <class T>
const T* AddressOf(const T& reference) noexcept {
    const T* address = &reference;
    __asm__("" : "+r"(address));
    return address;
}

}  // namespace virtual_gamepads
