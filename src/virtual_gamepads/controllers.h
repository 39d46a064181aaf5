// The controllers the host attached, shared by every DirectInput object of
// the module and the host's own calls, behind one lock.
#pragma once

#include <windows.h>

#include <dinput.h>

#include <cstdint>

namespace virtual_gamepads {

// Objects of a controller, numbered as the data format sees them: the X axis,
// the Y axis, then button k as object 2 + k.
inline constexpr DWORD kAxisCount = 2;
inline constexpr DWORD kMaxButtons = 32;
inline constexpr DWORD kMaxObjects = kAxisCount + kMaxButtons;
// The range every axis reports until the host sets another.
inline constexpr LONG kRawMin = 0;
inline constexpr LONG kRawMax = 65535;

struct ControllerState {
    double axis[kAxisCount] = {0.5, 0.5};  // position within the range, 0..1
    uint32_t buttons = 0;                  // bit k: button k pressed
};

struct Controller {
    GUID instance;
    char name[MAX_PATH];
    DWORD buttonCount;
    bool polled;
    bool attached;
    ControllerState state;
    const void* exclusiveOwner;  // the device object acquired exclusively, if any
};

// Holds the module's lock for its lifetime. Nothing that calls back into the
// host runs while it is held.
class Lock {
public:
    Lock();
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// The controller with this index, attached or not; null when the index was
// never given. Only under a Lock.
Controller* Find(int32_t index);
// The attached controller with this instance GUID, or -1. Only under a Lock.
int32_t FindAttached(const GUID& instance);
// The number of indexes given so far. Only under a Lock.
int32_t IndexCount();
// Appends a controller; its index, or -1 without memory. Only under a Lock.
int32_t Append(const Controller& controller);

// The instance and product GUIDs of the controller with this index.
GUID InstanceGuid(int32_t index);
GUID ProductGuid();

// What the platform reports for a device: the listing record, with dwSize
// and the fields after it up to that size.
void DescribeDevice(const Controller& controller, DIDEVICEINSTANCEA& instance);

// Object k of a controller.
bool IsAxis(DWORD object);
DWORD ObjectType(DWORD object);  // DIDFT_ type and instance bits
const GUID& ObjectGuid(DWORD object);
DWORD ObjectUsage(DWORD object);  // DIMAKEUSAGEDWORD(page, usage) of its HID usage
// Its offset in the joystick layout (DIJOYSTATE), for a device without a
// data format.
DWORD NativeOffset(DWORD object);

// A position 0..1 scaled into min..max, to the nearest value.
LONG Scale(double position, LONG min, LONG max);

}  // namespace virtual_gamepads
