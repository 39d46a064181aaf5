/*
 * Keeps the list of virtual controllers and turns its entries into DirectInput listing records.
 * Attaching appends a separately allocated controller; setting its state and detaching it edit
 * that object in place, and none is freed before the list itself. An index, its instance GUID and
 * the controller's address therefore belong together for the life of the list. The list's public
 * operations take a Lock reference, which makes the caller hold the lock, while the private lookup
 * relies on its callers for that.
 */
#include "model/controllers.h"

#include <cstring>
#include <new>

namespace virtual_gamepads {
namespace {

// "JVGP" and a fixed tail; the last four bytes carry the index.
constexpr GUID kInstanceBase = {0x4A564750, 0xD1B0, 0x11EE, {0x8A, 0x5C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
// Cannot equal an instance GUID: the third and fourth bytes of the tail are letters here and zero
// there.
constexpr GUID kProduct = {0x4A564750, 0xD1B0, 0x11EE, {0x8A, 0x5C, 'V', 'P', 'A', 'D', 0x00, 0x01}};

constexpr WORD kUsageGamePad = 0x05;

// Bits for the buttons that exist: 4 buttons give 0xF. A count of 32 is handled apart, since a
// shift by the full width is undefined.
uint32_t ButtonMask(DWORD buttonCount) noexcept {
    return buttonCount >= 32 ? 0xFFFFFFFFu : (1u << buttonCount) - 1u;
}

}  // namespace

GUID InstanceGuid(int32_t index) noexcept {
    GUID guid = kInstanceBase;
    const auto bits = static_cast<uint32_t>(index);
    // Writes the index high byte first: index 258, or 0x102, ends the GUID in 00 00 01 02.
    for (int i = 0; i < 4; ++i) guid.Data4[4 + i] = static_cast<BYTE>(bits >> (24 - 8 * i));
    return guid;
}

GUID ProductGuid() noexcept {
    return kProduct;
}

void DescribeDevice(const Controller& controller, DIDEVICEINSTANCEA* instance) noexcept {
    DIDEVICEINSTANCEA full;
    // Clears the members not set below, so that no stack contents reach the host.
    std::memset(&full, 0, sizeof full);
    full.guidInstance = controller.instance;
    full.guidProduct = kProduct;
    full.dwDevType = kDeviceType;
    // Copies the whole field, not just the text, which relies on both being 260 bytes and on the
    // name being terminated.
    std::memcpy(full.tszInstanceName, controller.name, sizeof full.tszInstanceName);
    std::memcpy(full.tszProductName, controller.name, sizeof full.tszProductName);
    full.wUsagePage = kGenericDesktopPage;
    full.wUsage = kUsageGamePad;
    CopyUpToSize(full, instance);
}

// The list owns its controllers, so a device holding the address of one must not use it after
// this.
ControllerList::~ControllerList() {
    for (Controller* controller : items_) delete controller;
}

int32_t ControllerList::Attach(const Lock&, const char* name, uint32_t buttonCount, bool polled) noexcept {
    if (name == nullptr || buttonCount > kMaxButtons) return -1;
    std::size_t length = 0;
    while (length < kNameSize && name[length] != '\0') ++length;
    // No terminator within 260 bytes: 259 characters is the longest name accepted, and nothing
    // beyond the field size is read.
    if (length == kNameSize) return -1;
    const std::size_t count = items_.size();
    if (count >= static_cast<std::size_t>(INT32_MAX)) return -1;

    auto* controller = new (std::nothrow) Controller();
    if (controller == nullptr) return -1;
    // The controller is allocated before the list grows, so either failure leaves the list as it
    // was. Growing first could leave a slot without a controller, and the loops over the list
    // dereference every entry.
    if (!items_.Resize(count + 1)) {
        delete controller;
        return -1;
    }
    // The old size is the new index: the first controller gets 0.
    const auto index = static_cast<int32_t>(count);
    std::memset(controller->name, 0, sizeof controller->name);
    std::memcpy(controller->name, name, length);
    controller->instance = InstanceGuid(index);
    controller->buttonCount = buttonCount;
    controller->polled = polled;
    controller->attached = true;
    controller->state = ControllerState{};
    controller->exclusiveOwner = nullptr;
    items_[count] = controller;
    return index;
}

// Null for a negative index, one past the end, or a detached controller, so callers need just one
// test.
Controller* ControllerList::Attached(int32_t index) noexcept {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return nullptr;
    Controller* controller = items_[index];
    return controller->attached ? controller : nullptr;
}

bool ControllerList::SetState(const Lock&, int32_t index, float x, float y, uint32_t buttons) noexcept {
    // Written so that NaN fails too.
    if (!(x >= -1.0f && x <= 1.0f) || !(y >= -1.0f && y <= 1.0f)) return false;
    // Looked up after the axes are checked and before anything is written, so a refused call
    // changes nothing.
    Controller* controller = Attached(index);
    if (controller == nullptr) return false;
    controller->state.axis[0] = x;
    controller->state.axis[1] = y;
    controller->state.buttons = buttons & ButtonMask(controller->buttonCount);
    return true;
}

bool ControllerList::SetRawState(const Lock&, int32_t index, int32_t x, int32_t y, uint32_t buttons) noexcept {
    if (x < kRawMin || x > kRawMax || y < kRawMin || y > kRawMax) return false;
    Controller* controller = Attached(index);
    if (controller == nullptr) return false;
    // Raw r is the position (2r - span) / span: the default range reads it back unchanged.
    constexpr double span = kRawMax - kRawMin;
    // Raw 0 gives -1 and 65535 gives 1. The span is odd, so no raw value lands on exactly 0: 32767
    // gives -1/65535 and 32768 gives 1/65535.
    controller->state.axis[0] = (2.0 * (x - kRawMin) - span) / span;
    controller->state.axis[1] = (2.0 * (y - kRawMin) - span) / span;
    controller->state.buttons = buttons & ButtonMask(controller->buttonCount);
    return true;
}

bool ControllerList::Detach(const Lock&, int32_t index) noexcept {
    Controller* controller = Attached(index);
    if (controller == nullptr) return false;
    controller->attached = false;
    // Drops the exclusive hold along with the attachment, so the entry that remains names no
    // owner.
    controller->exclusiveOwner = nullptr;
    return true;
}

int32_t ControllerList::AttachedCount(const Lock&) const noexcept {
    int32_t count = 0;
    for (const Controller* controller : items_) count += controller->attached ? 1 : 0;
    return count;
}

// A detached controller is passed over even when its GUID matches. At most one entry can match, as
// each GUID carries its own index.
Controller* ControllerList::FindAttached(const Lock&, const GUID& instance) noexcept {
    for (Controller* controller : items_)
        if (controller->attached && SameGuid(controller->instance, instance)) return controller;
    return nullptr;
}

}  // namespace virtual_gamepads
