// The controllers the host attached: one list shared by every DirectInput
// object of the module and the host's own calls, read and written under the
// module's lock only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/lock.h"
#include "model/memory.h"
#include "model/platform.h"

namespace virtual_gamepads {

// Objects of a controller, numbered as the data format sees them: the X axis,
// the Y axis, then button k as object 2 + k.
inline constexpr DWORD kAxisCount = 2;
inline constexpr DWORD kMaxButtons = 32;
inline constexpr DWORD kMaxObjects = kAxisCount + kMaxButtons;
// The range every axis reports until the host sets another.
inline constexpr LONG kRawMin = 0;
inline constexpr LONG kRawMax = 65535;
// A name with its terminator, as the platform's records hold it.
inline constexpr std::size_t kNameSize = 260;
// What the platform lists a controller as: a standard game pad, whose HID
// usage, as its axes', is on the generic desktop page.
inline constexpr DWORD kDeviceType = DI8DEVTYPE_GAMEPAD | (DI8DEVTYPEGAMEPAD_STANDARD << 8);
inline constexpr WORD kGenericDesktopPage = 0x01;

struct ControllerState {
    double axis[kAxisCount] = {0.0, 0.0};  // -1 (left, up) .. 1 (right, down)
    uint32_t buttons = 0;                  // bit k: button k pressed
};

struct Controller {
    GUID instance;
    char name[kNameSize];
    DWORD buttonCount;
    bool polled;
    bool attached;
    ControllerState state;
    const void* exclusiveOwner;  // the device acquired exclusively, if any
};

// The instance GUID of the controller with this index, and the one product
// GUID they share.
GUID InstanceGuid(int32_t index) noexcept;
GUID ProductGuid() noexcept;

// The listing record of a controller, up to the dwSize the host gave (the
// DirectX 3 or the DirectX 8 size).
void DescribeDevice(const Controller& controller, DIDEVICEINSTANCEA* instance) noexcept;

class ControllerList {
public:
    constexpr ControllerList() noexcept = default;
    ~ControllerList();
    ControllerList(const ControllerList&) = delete;
    ControllerList& operator=(const ControllerList&) = delete;

    // A new controller, attached, centred, no button pressed: its index, or
    // -1 with nothing attached for a null or over-long name, more than
    // kMaxButtons buttons, or no memory.
    int32_t Attach(const Lock&, const char* name, uint32_t buttonCount, bool polled) noexcept;
    // Sets an attached controller's axes (-1..1) and buttons; false, and
    // nothing changed, for no attached controller at `index` or an axis out
    // of range or not a number. Buttons the controller lacks are dropped.
    bool SetState(const Lock&, int32_t index, float x, float y, uint32_t buttons) noexcept;
    // The same with the axes in the raw range.
    bool SetRawState(const Lock&, int32_t index, int32_t x, int32_t y, uint32_t buttons) noexcept;
    // Unplugs an attached controller; false when there is none at `index`.
    bool Detach(const Lock&, int32_t index) noexcept;
    int32_t AttachedCount(const Lock&) const noexcept;

    // The attached controller with this instance GUID, or null. Its address
    // stays valid as long as the list.
    Controller* FindAttached(const Lock&, const GUID& instance) noexcept;

    // Every controller ever attached, by index, detached ones included.
    std::size_t Size(const Lock&) const noexcept { return items_.size(); }
    const Controller& operator()(const Lock&, std::size_t index) const noexcept { return *items_[index]; }

private:
    Controller* Attached(int32_t index) noexcept;

    // Each controller is allocated on its own, so that devices may hold its
    // address while the list grows.
    Array<Controller*> items_;
};

}  // namespace virtual_gamepads
