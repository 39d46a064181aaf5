/*
 * Keeps the attached controllers in one list and turns a controller's objects into the types,
 * GUIDs, usages and offsets that DirectInput reports. Callers take a Lock first, then use Find,
 * FindAttached, IndexCount or Append on the shared list. The object helpers work from the object
 * number alone, axes first and buttons after, so they need no lock. Entries are appended and not
 * removed here, which keeps an index valid after a detach, whereas a pointer from Find lasts until
 * the next Append.
 */
#include "controllers.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace virtual_gamepads {
namespace {

// An SRW lock is not recursive: a thread that creates a second Lock while holding one deadlocks.
SRWLOCK lock = SRWLOCK_INIT;
// Indexed by controller index; a detached controller keeps its place, so an
// index always names the same controller.
std::vector<Controller> controllers;

// "JVGP" and a fixed tail; the last four bytes carry the index.
constexpr GUID kInstanceBase = {0x4A564750, 0xD1B0, 0x11EE, {0x8A, 0x5C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
constexpr GUID kProduct = {0x4A564750, 0xD1B0, 0x11EE, {0x8A, 0x5C, 'V', 'P', 'A', 'D', 0x00, 0x01}};

// HID usages: the generic desktop page's X and Y, the button page's 1, 2, ...
constexpr WORD kGenericDesktopPage = 0x01;
constexpr WORD kButtonPage = 0x09;
constexpr WORD kUsageX = 0x30;
constexpr WORD kUsageGamePad = 0x05;

}  // namespace

Lock::Lock() {
    AcquireSRWLockExclusive(&lock);
}

Lock::~Lock() {
    ReleaseSRWLockExclusive(&lock);
}

Controller* Find(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= controllers.size()) return nullptr;
    return &controllers[static_cast<size_t>(index)];
}

int32_t FindAttached(const GUID& instance) {
    for (size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i].attached && IsEqualGUID(controllers[i].instance, instance)) return static_cast<int32_t>(i);
    return -1;
}

int32_t IndexCount() {
    return static_cast<int32_t>(controllers.size());
}

int32_t Append(const Controller& controller) {
    // Keeps the index within int32_t, so the casts from size_t cannot turn it negative.
    if (controllers.size() >= static_cast<size_t>(INT32_MAX)) return -1;
    try {
        controllers.push_back(controller);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int32_t>(controllers.size() - 1);
}

GUID InstanceGuid(int32_t index) {
    GUID guid = kInstanceBase;
    const auto bits = static_cast<uint32_t>(index);
    // Writes the index with its high byte first: 258 ends the GUID in 00 00 01 02, so different
    // indexes give different GUIDs.
    for (int i = 0; i < 4; ++i) guid.Data4[4 + i] = static_cast<BYTE>(bits >> (24 - 8 * i));
    return guid;
}

GUID ProductGuid() {
    return kProduct;
}

void DescribeDevice(const Controller& controller, DIDEVICEINSTANCEA& instance) {
    const DWORD size = instance.dwSize;
    DIDEVICEINSTANCEA full;
    std::memset(&full, 0, sizeof full);
    full.dwSize = size;
    full.guidInstance = controller.instance;
    full.guidProduct = kProduct;
    full.dwDevType = DI8DEVTYPE_GAMEPAD | (DI8DEVTYPEGAMEPAD_STANDARD << 8);
    std::memcpy(full.tszInstanceName, controller.name, sizeof full.tszInstanceName);
    std::memcpy(full.tszProductName, controller.name, sizeof full.tszProductName);
    full.wUsagePage = kGenericDesktopPage;
    full.wUsage = kUsageGamePad;
    // Copies no more than the caller's dwSize, which leaves the memory after a shorter DirectX 3
    // record untouched.
    std::memcpy(&instance, &full, size < sizeof full ? size : sizeof full);
}

bool IsAxis(DWORD object) {
    return object < kAxisCount;
}

DWORD ObjectType(DWORD object) {
    // Instances count separately for each kind: object 1 is axis 1 (0x102), and object 3 is button
    // 1 (0x104).
    return IsAxis(object) ? DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(object)
                          : DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(object - kAxisCount);
}

const GUID& ObjectGuid(DWORD object) {
    return object == 0 ? GUID_XAxis : object == 1 ? GUID_YAxis : GUID_Button;
}

DWORD ObjectUsage(DWORD object) {
    return IsAxis(object) ? DIMAKEUSAGEDWORD(kGenericDesktopPage, kUsageX + object)
                          : DIMAKEUSAGEDWORD(kButtonPage, object - kAxisCount + 1);
}

DWORD NativeOffset(DWORD object) {
    // Axes are four bytes wide and buttons one: the Y axis is at 4, and button 3, object 5, lies
    // three bytes into rgbButtons.
    return IsAxis(object) ? 4 * object : static_cast<DWORD>(offsetof(DIJOYSTATE, rgbButtons)) + object - kAxisCount;
}

LONG Scale(double position, LONG min, LONG max) {
    // Subtracting as double avoids LONG overflow for wide ranges. Halves round away from zero: 0.5
    // within 0..65535 is 32767.5 and gives 32768.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    return static_cast<LONG>(static_cast<double>(min) + std::llround(position * span));
}

}  // namespace virtual_gamepads
