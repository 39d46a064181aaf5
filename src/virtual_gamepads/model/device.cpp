/*
 * Keeps the settings and the acquisition of one device and answers the host's requests from them
 * and from the shared controller. A data format must be set before Acquire succeeds, and the
 * format, cooperative level, buffer size and axis mode can't be set again until the device is
 * unacquired. Reads and polls first pass CheckInput, which may end the acquisition when the window
 * has lost the foreground. Exclusive access is a pointer in the controller, which devices on the
 * same controller share; GiveUpAcquisition is the one place that clears it. Lookups by offset go
 * through the current format, so their answers change with it.
 */
#include "model/device.h"

#include <cstring>

namespace virtual_gamepads {
namespace {

// Every flag EnumObjects knows: types, a collection number, attributes.
constexpr DWORD kEnumObjectFlags =
    DIDFT_AXIS | DIDFT_BUTTON | DIDFT_POV | DIDFT_COLLECTION | DIDFT_NODATA | DIDFT_NOCOLLECTION | kAttributeBits;
// What DIDFT_GETINSTANCE extracts from DIDFT_NOCOLLECTION.
constexpr DWORD kNoCollection = 0xFFFF;
constexpr DWORD kAllLevels =
    DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY;
constexpr DWORD kFullScale = 10000;  // dead zone and saturation: hundredths of a percent

// The properties a device answers, the record each comes in, and whether it
// belongs to the device or to an axis.
struct PropertyShape {
    bool known;
    // The exact dwSize the request must have, header included.
    DWORD size;
    bool perAxis;
};

PropertyShape ShapeOf(UINT_PTR property) noexcept {
    switch (property) {
        case property::kBufferSize:
        case property::kAxisMode:
            return {true, sizeof(DIPROPDWORD), false};
        case property::kGranularity:
        case property::kDeadZone:
        case property::kSaturation:
            return {true, sizeof(DIPROPDWORD), true};
        case property::kRange:
            return {true, sizeof(DIPROPRANGE), true};
        default:
            return {false, 0, false};
    }
}

// The checks every property request passes first: DI_OK, or the refusal.
HRESULT CheckRequest(UINT_PTR property, const DIPROPHEADER* header, PropertyShape& shape) noexcept {
    if (property == 0 || header == nullptr) return DIERR_INVALIDPARAM;
    if (header->dwHeaderSize != sizeof(DIPROPHEADER)) return DIERR_INVALIDPARAM;
    shape = ShapeOf(property);
    if (!shape.known) return DIERR_UNSUPPORTED;
    // The callers cast the header to the larger record afterwards, so this equality is what
    // entitles them to touch the fields behind it.
    if (header->dwSize != shape.size) return DIERR_INVALIDPARAM;
    return DI_OK;
}

// "X Axis", "Y Axis", "Button 0", "Button 1", ...
void NameObject(DWORD object, char* name) noexcept {
    if (IsAxis(object)) {
        // Six characters and the terminating null.
        std::memcpy(name, object == 0 ? "X Axis" : "Y Axis", 7);
        return;
    }
    std::memcpy(name, "Button ", 7);
    // Ten digits hold the largest DWORD, 4294967295.
    char digits[10];
    int count = 0;
    // Digits come out lowest first and are copied back in reverse: 12 is stored as '2', '1'. The
    // test for count == 0 forces one round, so that button 0 gets its "0".
    for (DWORD n = object - kAxisCount; count == 0 || n != 0; n /= 10) digits[count++] = static_cast<char>('0' + n % 10);
    char* end = name + 7;
    while (count > 0) *end++ = digits[--count];
    *end = '\0';
}

}  // namespace

// The snapshot starts as the state at creation, so a polled controller's device has something to
// report before its first Poll.
DeviceModel::DeviceModel(const Lock&, Controller& controller, const Desktop& desktop) noexcept
    : controller_(controller), desktop_(desktop), polledState_(controller.state) {}

void DeviceModel::Close(const Lock&) noexcept {
    GiveUpAcquisition();
}

HRESULT DeviceModel::GetCapabilities(const Lock&, DIDEVCAPS* caps) const noexcept {
    if (caps == nullptr) return E_POINTER;
    // The shorter DirectX 3 record is accepted too, so the answer is built in a full local one and
    // handed over by CopyUpToSize rather than written through `caps`.
    if (caps->dwSize != sizeof(DIDEVCAPS) && caps->dwSize != sizeof(DIDEVCAPS_DX3)) return DIERR_INVALIDPARAM;
    DIDEVCAPS full;
    std::memset(&full, 0, sizeof full);
    if (controller_.attached) full.dwFlags |= DIDC_ATTACHED;
    if (controller_.polled) full.dwFlags |= DIDC_POLLEDDEVICE | DIDC_POLLEDDATAFORMAT;
    full.dwDevType = kDeviceType;
    full.dwAxes = kAxisCount;
    full.dwButtons = controller_.buttonCount;
    CopyUpToSize(full, caps);
    return DI_OK;
}

// Unknown flags are an error, but known flags that fit no object give DI_OK with a count of 0.
// `found` must have room for the axes and all buttons of the controller.
HRESULT DeviceModel::ListObjects(const Lock&, DWORD flags, DIDEVICEOBJECTINSTANCEA (&found)[kMaxObjects],
                                 DWORD& count) const noexcept {
    count = 0;
    if ((flags & ~kEnumObjectFlags) != 0) return DIERR_INVALIDPARAM;
    // No object has an attribute, and none is in a collection.
    if ((flags & kAttributeBits) != 0) return DI_OK;
    const DWORD collection = DIDFT_GETINSTANCE(flags);
    // 0 means that no collection was named, and kNoCollection asks for objects outside
    // collections; both let the objects through.
    if (collection != 0 && collection != kNoCollection) return DI_OK;
    for (DWORD object = 0; object < kAxisCount + controller_.buttonCount; ++object) {
        // Without type bits nothing is filtered out.
        if ((flags & kTypeBits) != 0 && (ObjectType(object) & flags & kTypeBits) == 0) continue;
        // Set before Describe, which GetObjectInfo likewise calls with a record whose dwSize is
        // already filled in.
        found[count].dwSize = sizeof found[count];
        Describe(object, &found[count]);
        ++count;
    }
    return DI_OK;
}

HRESULT DeviceModel::GetProperty(const Lock&, UINT_PTR property, DIPROPHEADER* header) const noexcept {
    PropertyShape shape;
    const HRESULT checked = CheckRequest(property, header, shape);
    if (FAILED(checked)) return checked;

    if (!shape.perAxis) {
        if (header->dwHow != DIPH_DEVICE) return DIERR_UNSUPPORTED;
        if (header->dwObj != 0) return DIERR_INVALIDPARAM;
        auto* value = reinterpret_cast<DIPROPDWORD*>(header);
        // The axis mode needs no field, since SetProperty accepts no mode but the absolute one.
        value->dwData = property == property::kBufferSize ? bufferSize_ : DIPROPAXISMODE_ABS;
        return DI_OK;
    }
    if (header->dwHow == DIPH_DEVICE) return DIERR_UNSUPPORTED;  // an axis property, asked of the device
    // The axis may be named by offset, ID or usage; by offset it is found only if the current
    // format holds it there.
    const ObjectResult found = FindObject(header->dwObj, header->dwHow);
    if (FAILED(found.result)) return found.result;
    if (!IsAxis(found.object)) return DIERR_UNSUPPORTED;
    const AxisSettings& axis = axes_[found.object];
    if (property == property::kRange) {
        auto* range = reinterpret_cast<DIPROPRANGE*>(header);
        range->lMin = axis.min;
        range->lMax = axis.max;
        return DI_OK;
    }
    auto* value = reinterpret_cast<DIPROPDWORD*>(header);
    value->dwData = property == property::kDeadZone     ? axis.deadZone
                    : property == property::kSaturation ? axis.saturation
                                                        : 1;  // granularity: every integer of the range
    return DI_OK;
}

HRESULT DeviceModel::SetProperty(const Lock&, UINT_PTR property, const DIPROPHEADER* header) noexcept {
    PropertyShape shape;
    const HRESULT checked = CheckRequest(property, header, shape);
    if (FAILED(checked)) return checked;
    // Tested after CheckRequest, so a malformed header is reported as such before the property is
    // called read-only.
    if (property == property::kGranularity) return DIERR_READONLY;

    if (!shape.perAxis) {
        // Buffer size and axis mode are fixed while acquired; ranges, dead
        // zones and saturations are not.
        if (acquired_) return DIERR_ACQUIRED;
        if (header->dwHow != DIPH_DEVICE) return DIERR_UNSUPPORTED;
        if (header->dwObj != 0) return DIERR_INVALIDPARAM;
        const DWORD data = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
        if (property == property::kBufferSize) {
            bufferSize_ = data;
            return DI_OK;
        }
        if (data == DIPROPAXISMODE_ABS) return DI_OK;
        return data == DIPROPAXISMODE_REL ? DIERR_UNSUPPORTED : DIERR_INVALIDPARAM;  // absolute axes only
    }

    // The values are read and checked before the target is looked up, so a bad value is refused
    // before any axis changes.
    LONG min = 0;
    LONG max = 0;
    DWORD amount = 0;
    if (property == property::kRange) {
        const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
        // Equal limits are allowed; Scale then gives that one value for any position.
        if (range->lMin > range->lMax) return DIERR_INVALIDPARAM;
        min = range->lMin;
        max = range->lMax;
    } else {
        amount = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
        if (amount > kFullScale) return DIERR_INVALIDPARAM;
    }
    // Only the property set changes, on one axis or on every axis.
    auto apply = [&](AxisSettings& axis) {
        if (property == property::kRange) {
            axis.min = min;
            axis.max = max;
        } else if (property == property::kDeadZone) {
            axis.deadZone = amount;
        } else {
            // Only saturation is left here: granularity was refused above, and the other
            // properties are not per axis.
            axis.saturation = amount;
        }
    };
    // Setting for the whole device means both a zero dwObj and a change to each axis, whereas
    // GetProperty refuses to read an axis property that way.
    if (header->dwHow == DIPH_DEVICE) {
        if (header->dwObj != 0) return DIERR_INVALIDPARAM;
        for (AxisSettings& axis : axes_) apply(axis);
        return DI_OK;
    }
    const ObjectResult found = FindObject(header->dwObj, header->dwHow);
    if (FAILED(found.result)) return found.result;
    if (!IsAxis(found.object)) return DIERR_UNSUPPORTED;
    apply(axes_[found.object]);
    return DI_OK;
}

HRESULT DeviceModel::Acquire(const Lock&) noexcept {
    if (!format_.IsSet()) return DIERR_INVALIDPARAM;
    if (!controller_.attached) {
        // Frees an exclusive claim that the device may still hold from before the controller was
        // unplugged, as CheckInput leaves it in place.
        GiveUpAcquisition();
        return DIERR_UNPLUGGED;
    }
    // A device that is still marked acquired but has lost the foreground goes on, to be released
    // and judged afresh.
    if (acquired_ && !LostFocus()) return DI_NOEFFECT;
    // Must come before the owner test below. If the window regains the foreground between the two
    // LostFocus calls, the device's own old claim would otherwise look like another device's.
    GiveUpAcquisition();
    if (LostFocus()) return DIERR_OTHERAPPHASPRIO;
    // A nonexclusive device neither tests nor sets the claim, so it can be acquired beside an
    // exclusive owner.
    if ((level_ & DISCL_EXCLUSIVE) != 0) {
        if (controller_.exclusiveOwner != nullptr) return DIERR_OTHERAPPHASPRIO;
        controller_.exclusiveOwner = this;
    }
    acquired_ = true;
    return DI_OK;
}

HRESULT DeviceModel::Unacquire(const Lock&) noexcept {
    if (!acquired_) return DI_NOEFFECT;
    GiveUpAcquisition();
    return DI_OK;
}

HRESULT DeviceModel::GetDeviceState(const Lock&, DWORD size, void* data) noexcept {
    if (data == nullptr) return E_POINTER;
    if (!acquired_) return DIERR_NOTACQUIRED;
    // Comes before the size check, so lost input is reported even when the size is wrong too.
    const HRESULT input = CheckInput();
    if (FAILED(input)) return input;
    // Write fills exactly DataSize() bytes, so a smaller buffer would be overrun.
    if (size != format_.DataSize()) return DIERR_INVALIDPARAM;
    // A polled controller shows the snapshot of the last successful Poll, however much its live
    // state has moved on since.
    format_.Write(controller_.polled ? polledState_ : controller_.state, axes_, static_cast<BYTE*>(data));
    return DI_OK;
}

HRESULT DeviceModel::GetDeviceData(const Lock&) noexcept {
    if (!acquired_) return DIERR_NOTACQUIRED;
    // This can also end the acquisition, so the next call after a lost foreground gets
    // DIERR_NOTACQUIRED.
    const HRESULT input = CheckInput();
    if (FAILED(input)) return input;
    return DIERR_NOTBUFFERED;  // a buffer size is kept, but nothing is buffered
}

HRESULT DeviceModel::SetDataFormat(const Lock&, const DIDATAFORMAT* format) noexcept {
    if (format == nullptr) return E_POINTER;
    // The layout and the size GetDeviceState expects must not change under an acquired device.
    if (acquired_) return DIERR_ACQUIRED;
    // Parse leaves format_ as it was on a refusal, so an earlier format stays usable.
    return DataFormat::Parse(format, controller_.buttonCount, format_);
}

HRESULT DeviceModel::SetCooperativeLevel(const Lock&, HWND window, DWORD flags) noexcept {
    const DWORD sharing = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const DWORD focus = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    // Comparing each masked pair with its two single flags refuses both none and both:
    // DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE equals neither one.
    if ((flags & ~kAllLevels) != 0 || (sharing != DISCL_EXCLUSIVE && sharing != DISCL_NONEXCLUSIVE) ||
        (focus != DISCL_FOREGROUND && focus != DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    // Only shared access in the background may go without a window.
    const bool windowless = window == nullptr && sharing == DISCL_NONEXCLUSIVE && focus == DISCL_BACKGROUND;
    // A window given with shared background access is still checked; only a null one is excused.
    if (!windowless && !desktop_.IsTopLevelWindow(window)) return E_HANDLE;
    if (acquired_) return DIERR_ACQUIRED;
    // Kept together because LostFocus compares the foreground window with window_ whenever the
    // level has DISCL_FOREGROUND.
    level_ = flags;
    window_ = window;
    return DI_OK;
}

HRESULT DeviceModel::GetObjectInfo(const Lock&, DIDEVICEOBJECTINSTANCEA* info, DWORD id, DWORD how) const noexcept {
    if (info == nullptr) return E_POINTER;
    if (info->dwSize != sizeof(DIDEVICEOBJECTINSTANCEA) && info->dwSize != sizeof(DIDEVICEOBJECTINSTANCE_DX3A))
        return DIERR_INVALIDPARAM;
    const ObjectResult found = FindObject(id, how);
    if (FAILED(found.result)) return found.result;
    Describe(found.object, info);
    return DI_OK;
}

HRESULT DeviceModel::GetDeviceInfo(const Lock&, DIDEVICEINSTANCEA* info) const noexcept {
    if (info == nullptr) return E_POINTER;
    if (info->dwSize != sizeof(DIDEVICEINSTANCEA) && info->dwSize != sizeof(DIDEVICEINSTANCE_DX3A))
        return DIERR_INVALIDPARAM;
    DescribeDevice(controller_, info);
    return DI_OK;
}

HRESULT DeviceModel::Poll(const Lock&) noexcept {
    if (!acquired_) return DIERR_NOTACQUIRED;
    const HRESULT input = CheckInput();
    if (FAILED(input)) return input;
    // Reached only after CheckInput, so polling a controller that needs no poll still notices lost
    // input.
    if (!controller_.polled) return DI_NOEFFECT;
    polledState_ = controller_.state;
    return DI_OK;
}

ObjectResult DeviceModel::FindObject(DWORD id, DWORD how) const noexcept {
    const DWORD objects = kAxisCount + controller_.buttonCount;
    switch (how) {
        case DIPH_BYOFFSET:
            // Offsets are those of the host's layout, not the native ones; before a format is set
            // nothing is found.
            return format_.ObjectAt(id);
        case DIPH_BYID:
            for (DWORD object = 0; object < objects; ++object) {
                const DWORD type = ObjectType(object);
                // Instances are counted separately for axes and buttons, so the type bits must
                // tell axis 0 from button 0. An ID without type bits finds nothing, and there is
                // no wildcard instance as in a data format.
                if ((type & id & kTypeBits) != 0 && DIDFT_GETINSTANCE(id) == DIDFT_GETINSTANCE(type))
                    return {DI_OK, object};
            }
            return {DIERR_NOTFOUND, 0};
        case DIPH_BYUSAGE:
            for (DWORD object = 0; object < objects; ++object)
                if (ObjectUsage(object) == id) return {DI_OK, object};
            return {DIERR_NOTFOUND, 0};
        default:
            // DIPH_DEVICE ends here as well, since it names no single object.
            return {DIERR_INVALIDPARAM, 0};
    }
}

void DeviceModel::Describe(DWORD object, DIDEVICEOBJECTINSTANCEA* info) const noexcept {
    DIDEVICEOBJECTINSTANCEA full;
    std::memset(&full, 0, sizeof full);
    full.guidType = ObjectGuid(object);
    // An object that the current format leaves out, or any object before a format is set, reports
    // its native offset.
    if (!format_.OffsetOf(object, full.dwOfs)) full.dwOfs = NativeOffset(object);
    full.dwType = ObjectType(object);
    full.dwFlags = IsAxis(object) ? DIDOI_ASPECTPOSITION : 0;
    NameObject(object, full.tszName);
    // ObjectUsage packs the page into the upper 16 bits and the usage into the lower: 0x00090001
    // gives page 9, usage 1.
    full.wUsagePage = static_cast<WORD>(ObjectUsage(object) >> 16);
    full.wUsage = static_cast<WORD>(ObjectUsage(object) & 0xFFFF);
    CopyUpToSize(full, info);
}

// A foreground device loses its input when its window is not the foreground
// window.
bool DeviceModel::LostFocus() const noexcept {
    return (level_ & DISCL_FOREGROUND) != 0 && desktop_.ForegroundWindow() != window_;
}

// DI_OK while the acquired device has its input. An unplugged controller's
// device stays acquired and answers DIERR_INPUTLOST until Acquire says
// DIERR_UNPLUGGED; a device that lost the foreground is unacquired and says
// DIERR_INPUTLOST once.
HRESULT DeviceModel::CheckInput() noexcept {
    // Returns without giving the acquisition up, unlike the lost foreground below.
    if (!controller_.attached) return DIERR_INPUTLOST;
    if (!LostFocus()) return DI_OK;
    GiveUpAcquisition();
    return DIERR_INPUTLOST;
}

// The owner is compared first, so a device without the claim can't clear that of another device.
void DeviceModel::GiveUpAcquisition() noexcept {
    acquired_ = false;
    if (controller_.exclusiveOwner == this) controller_.exclusiveOwner = nullptr;
}

}  // namespace virtual_gamepads
