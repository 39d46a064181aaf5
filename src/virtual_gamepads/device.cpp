// The device object. Its fields, like the controllers, are read and written
// under the module's lock only, so any thread of the host may use it; the
// host's callbacks run with the lock released.
#include "device.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "com_object.h"

namespace virtual_gamepads {
namespace {

// The low byte of an object type, which holds the axis, button, hat and collection bits.
constexpr DWORD kTypeBits = 0xFF;
// What DIDFT_GETINSTANCE returns for DIDFT_ANYINSTANCE, meaning that the instance does not matter.
constexpr DWORD kAnyInstance = 0xFFFF;
// Attribute bits of a requested object that no virtual object has.
constexpr DWORD kAttributeBits = DIDFT_FFACTUATOR | DIDFT_FFEFFECTTRIGGER | DIDFT_OUTPUT | DIDFT_VENDORDEFINED |
                                 DIDFT_ALIAS;
constexpr DWORD kAllLevels = DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND |
                             DISCL_NOWINKEY;

// The property GUIDs of DirectInput are small numbers in the place of an
// address: the property is told by that address.
UINT_PTR PropertyId(REFGUID property) {
    // Takes the address and reads nothing through the reference, since a small number is not a
    // readable address.
    return reinterpret_cast<UINT_PTR>(&property);
}

// The bytes a requested object takes in the host's layout: axes and hats are
// 32-bit values, buttons one byte.
DWORD RequestedSize(DWORD type) {
    // Used when no object matched, so the entry's own type bits have to give the size. A type
    // without axis or hat bits, zero included, counts as one byte.
    return (type & (DIDFT_AXIS | DIDFT_POV)) != 0 ? 4 : 1;
}

// One host's view of a controller. It holds an index and looks the controller up on each use,
// because a stored pointer would dangle when the list grows. Format, ranges and cooperative level
// belong to this object, while the live state and the exclusive owner belong to the controller and
// are shared with other devices on it.
class Device final : public ComObject<Device, IDirectInputDevice8A, IID_IDirectInputDevice8A> {
public:
    // Takes no lock, as NewDevice already reads the list under the caller's. Starting from the
    // current state gives a polled controller real values even before the first Poll.
    Device(int32_t index, const ControllerState& state) : index_(index), polledState_(state) {
        for (DWORD axis = 0; axis < kAxisCount; ++axis) {
            rangeMin_[axis] = kRawMin;
            rangeMax_[axis] = kRawMax;
        }
    }

    ~Device() {
        // The exclusive owner is a raw pointer to this object. Left behind, it would refuse other
        // exclusive devices for good. Because the lock is taken here, the last Release must not
        // happen while the same thread holds a Lock.
        Lock lock;
        GiveUpAcquisition();
    }

    // IDirectInputDeviceA
    HRESULT STDMETHODCALLTYPE GetCapabilities(LPDIDEVCAPS caps) override {
        if (caps == nullptr) return E_POINTER;
        // The two accepted sizes are 44 bytes and the DirectX 3 form's 24. This check also bounds
        // the copy at the end.
        if (caps->dwSize != sizeof(DIDEVCAPS) && caps->dwSize != sizeof(DIDEVCAPS_DX3)) return DIERR_INVALIDPARAM;
        DIDEVCAPS full;
        std::memset(&full, 0, sizeof full);
        full.dwSize = caps->dwSize;
        {
            Lock lock;
            const Controller& controller = *Find(index_);
            if (controller.attached) full.dwFlags |= DIDC_ATTACHED;
            if (controller.polled) full.dwFlags |= DIDC_POLLEDDEVICE | DIDC_POLLEDDATAFORMAT;
            full.dwButtons = controller.buttonCount;
        }
        full.dwDevType = DI8DEVTYPE_GAMEPAD | (DI8DEVTYPEGAMEPAD_STANDARD << 8);
        full.dwAxes = kAxisCount;
        std::memcpy(caps, &full, caps->dwSize);
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context,
                                          DWORD flags) override {
        if (callback == nullptr) return DIERR_INVALIDPARAM;
        // The list is built under the lock and handed out after it is released: a callback that
        // calls back into this device would otherwise deadlock. The array relies on buttonCount
        // not exceeding kMaxButtons.
        DIDEVICEOBJECTINSTANCEA found[kMaxObjects];
        DWORD count = 0;
        {
            Lock lock;
            const DWORD objects = kAxisCount + Find(index_)->buttonCount;
            for (DWORD object = 0; object < objects; ++object) {
                const DWORD type = ObjectType(object);
                // A zero type byte is DIDFT_ALL and lets every object through. With DIDFT_AXIS
                // (3), an axis (2) shares a bit and stays, while a button (4) shares none and is
                // skipped.
                if ((flags & kTypeBits) != 0 && (type & flags & kTypeBits) == 0) continue;
                if ((flags & kAttributeBits) != 0) continue;
                // Describe reads dwSize to know how much to fill, so it has to be set first.
                found[count].dwSize = sizeof found[count];
                Describe(object, found[count]);
                ++count;
            }
        }
        for (DWORD i = 0; i < count; ++i)
            if (callback(&found[i], context) == DIENUM_STOP) break;
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE GetProperty(REFGUID property, LPDIPROPHEADER header) override {
        if (header == nullptr) return E_POINTER;
        if (header->dwHeaderSize != sizeof(DIPROPHEADER)) return DIERR_INVALIDPARAM;
        if (PropertyId(property) != PropertyId(DIPROP_RANGE)) return DIERR_UNSUPPORTED;
        // Checked before the cast below, so the fields after the header are known to be in the
        // caller's record.
        if (header->dwSize != sizeof(DIPROPRANGE)) return DIERR_INVALIDPARAM;
        Lock lock;
        const LONG object = FindObject(header->dwObj, header->dwHow);
        // FindObject reports failure with negative values: kBadHow is a bad request, -1 an object
        // that does not exist. The test has to come before the value is used as an array index.
        if (object < 0) return object == kBadHow ? DIERR_INVALIDPARAM : DIERR_OBJECTNOTFOUND;
        if (!IsAxis(static_cast<DWORD>(object))) return DIERR_UNSUPPORTED;
        auto* range = reinterpret_cast<DIPROPRANGE*>(header);
        range->lMin = rangeMin_[object];
        range->lMax = rangeMax_[object];
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE SetProperty(REFGUID property, LPCDIPROPHEADER header) override {
        if (header == nullptr) return E_POINTER;
        if (header->dwHeaderSize != sizeof(DIPROPHEADER)) return DIERR_INVALIDPARAM;
        if (PropertyId(property) == PropertyId(DIPROP_AXISMODE)) {
            // The axis mode belongs to the whole device, so naming a single object is refused.
            if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_DEVICE) return DIERR_INVALIDPARAM;
            // Absolute axes are all there is.
            return reinterpret_cast<const DIPROPDWORD*>(header)->dwData == DIPROPAXISMODE_ABS ? DI_OK
                                                                                             : DIERR_UNSUPPORTED;
        }
        if (PropertyId(property) != PropertyId(DIPROP_RANGE)) return DIERR_UNSUPPORTED;
        if (header->dwSize != sizeof(DIPROPRANGE)) return DIERR_INVALIDPARAM;
        const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
        // A range of one value, with equal ends, is accepted; Scale then gives that value for
        // every position.
        if (range->lMin > range->lMax) return DIERR_INVALIDPARAM;
        Lock lock;
        // Ranges stay fixed during an acquisition, so successive states are scaled alike.
        if (acquired_) return DIERR_ACQUIRED;
        if (header->dwHow == DIPH_DEVICE) {
            if (header->dwObj != 0) return DIERR_INVALIDPARAM;
            // Addressing the device sets the same range on each axis; the other ways of addressing
            // change a single axis.
            for (DWORD axis = 0; axis < kAxisCount; ++axis) SetRange(axis, *range);
            return DI_OK;
        }
        const LONG object = FindObject(header->dwObj, header->dwHow);
        if (object < 0) return object == kBadHow ? DIERR_INVALIDPARAM : DIERR_OBJECTNOTFOUND;
        if (!IsAxis(static_cast<DWORD>(object))) return DIERR_UNSUPPORTED;
        SetRange(static_cast<DWORD>(object), *range);
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE Acquire() override {
        Lock lock;
        Controller& controller = *Find(index_);
        // GetDeviceState writes by the data format, so there is nothing to acquire for until
        // SetDataFormat has succeeded.
        if (!hasFormat_) return DIERR_INVALIDPARAM;
        if (!controller.attached) {
            GiveUpAcquisition();
            return DIERR_UNPLUGGED;
        }
        // acquired_ can still be set after the focus has gone, because the loss is noticed only
        // when a method checks. That case goes on to a fresh attempt instead of reporting no
        // effect.
        if (acquired_ && !LostFocus()) return DI_NOEFFECT;
        // Releases this device's own exclusive claim before the owner test below, which would
        // otherwise refuse the device because of itself.
        GiveUpAcquisition();
        if (LostFocus()) return DIERR_OTHERAPPHASPRIO;
        if ((level_ & DISCL_EXCLUSIVE) != 0) {
            // Exclusive access competes only with other exclusive access: a nonexclusive device
            // skips this test and can be acquired beside an exclusive one.
            if (controller.exclusiveOwner != nullptr) return DIERR_OTHERAPPHASPRIO;
            controller.exclusiveOwner = this;
        }
        acquired_ = true;
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE Unacquire() override {
        Lock lock;
        if (!acquired_) return DI_NOEFFECT;
        GiveUpAcquisition();
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override {
        if (data == nullptr) return E_POINTER;
        Lock lock;
        if (!acquired_) return DIERR_NOTACQUIRED;
        // Runs before the size check, so a lost device reports the loss even when the size is
        // wrong as well.
        const HRESULT lost = CheckInput();
        if (lost != DI_OK) return lost;
        if (size != dataSize_) return DIERR_INVALIDPARAM;
        const Controller& controller = *Find(index_);
        // A polled controller shows the snapshot from the last Poll, so its state stands still
        // between polls; other controllers are read live.
        const ControllerState& state = controller.polled ? polledState_ : controller.state;
        auto* bytes = static_cast<BYTE*>(data);
        // Bytes without a mapping, such as those of optional entries that found no object, read as
        // zero.
        std::memset(bytes, 0, size);
        for (DWORD i = 0; i < mappingCount_; ++i) {
            const Mapping& mapping = mappings_[i];
            if (IsAxis(mapping.object)) {
                // With a range of -1000..1000, position 0.5 gives -1000 + 1000 = 0 and position 1
                // gives 1000.
                const LONG value =
                    Scale(state.axis[mapping.object], rangeMin_[mapping.object], rangeMax_[mapping.object]);
                // Copied as bytes because the host's buffer need not be aligned for a LONG.
                std::memcpy(bytes + mapping.offset, &value, sizeof value);
            } else {
                // Object 5 is button 3, so bit 3 is moved to the bottom and tested.
                const bool pressed = (state.buttons >> (mapping.object - kAxisCount) & 1u) != 0;
                // DirectInput marks a pressed button with the high bit of its byte.
                bytes[mapping.offset] = pressed ? 0x80 : 0x00;
            }
        }
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) override {
        // No buffer can be set up (DIPROP_BUFFERSIZE is not supported).
        Lock lock;
        return acquired_ ? DIERR_NOTBUFFERED : DIERR_NOTACQUIRED;
    }

    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) override {
        if (format == nullptr) return E_POINTER;
        // The sizes must match exactly, since dwObjSize is the step between the entries that the
        // loop below reads as an array.
        if (format->dwSize != sizeof(DIDATAFORMAT) || format->dwObjSize != sizeof(DIOBJECTDATAFORMAT))
            return DIERR_INVALIDPARAM;
        if ((format->dwFlags & ~(DIDF_ABSAXIS | DIDF_RELAXIS)) != 0 ||
            format->dwFlags == (DIDF_ABSAXIS | DIDF_RELAXIS))
            return DIERR_INVALIDPARAM;
        if ((format->dwFlags & DIDF_RELAXIS) != 0) return DIERR_UNSUPPORTED;
        // The state record has to be a whole number of 32-bit values.
        if (format->dwDataSize % 4 != 0) return DIERR_INVALIDPARAM;
        if (format->dwNumObjs != 0 && format->rgodf == nullptr) return DIERR_INVALIDPARAM;

        Lock lock;
        if (acquired_) return DIERR_ACQUIRED;
        const Controller& controller = *Find(index_);
        const DWORD objects = kAxisCount + controller.buttonCount;
        // The new mapping is built aside and copied to the fields only when every entry has
        // passed, so a refused format leaves the earlier one in force.
        Mapping mappings[kMaxObjects];
        DWORD count = 0;
        // An object fills at most one entry. Two entries that both ask for an axis of whatever
        // instance therefore get X first and then Y.
        bool used[kMaxObjects] = {};
        for (DWORD entry = 0; entry < format->dwNumObjs; ++entry) {
            const DIOBJECTDATAFORMAT& wanted = format->rgodf[entry];
            // The object count is one past the last object and stands for no match.
            DWORD match = objects;
            // The lowest free object wins, so entry order matters: a general button entry placed
            // first takes button 0, and a later entry naming button 0 then finds nothing.
            for (DWORD object = 0; object < objects && match == objects; ++object)
                if (!used[object] && Matches(object, wanted)) match = object;
            // Every entry must fit the layout, also one the controller cannot fill.
            const DWORD size = match < objects ? (IsAxis(match) ? 4 : 1) : RequestedSize(wanted.dwType);
            // The offset is compared first so that the unsigned subtraction cannot wrap. In an
            // 80-byte record, an axis at 78 fails because 2 bytes remain for 4, and an axis at 6
            // fails because it is not a multiple of 4.
            if (wanted.dwOfs > format->dwDataSize || format->dwDataSize - wanted.dwOfs < size ||
                wanted.dwOfs % size != 0)
                return DIERR_INVALIDPARAM;
            if (match == objects) {
                // An optional entry is left out of the mapping; a required one makes the whole
                // format fail.
                if ((wanted.dwType & DIDFT_OPTIONAL) != 0) continue;
                return DIERR_INVALIDPARAM;  // the controller has no such object
            }
            used[match] = true;
            mappings[count++] = Mapping{match, wanted.dwOfs};
        }
        // From here on nothing can fail, so mapping, count and size change together under the
        // lock.
        std::memcpy(mappings_, mappings, sizeof mappings);
        mappingCount_ = count;
        dataSize_ = format->dwDataSize;
        hasFormat_ = true;
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE) override { return DIERR_UNSUPPORTED; }

    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override {
        // Each pair is isolated so that it can be compared with its single flags: both flags at
        // once give a value equal to neither, and none gives 0, so both cases are refused.
        const DWORD sharing = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
        const DWORD focus = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
        if ((flags & ~kAllLevels) != 0 || (sharing != DISCL_EXCLUSIVE && sharing != DISCL_NONEXCLUSIVE) ||
            (focus != DISCL_FOREGROUND && focus != DISCL_BACKGROUND))
            return DIERR_INVALIDPARAM;
        // Only shared access in the background may go without a window.
        const bool windowless = window == nullptr && sharing == DISCL_NONEXCLUSIVE && focus == DISCL_BACKGROUND;
        // The window has to exist and be top-level, because LostFocus compares it with the
        // foreground window and a child window never is that.
        if (!windowless && (!IsWindow(window) || (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0))
            return E_HANDLE;
        Lock lock;
        // The level decides whether an acquisition is exclusive and tied to the focus, so it
        // cannot change while one is held.
        if (acquired_) return DIERR_ACQUIRED;
        level_ = flags;
        window_ = window;
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE GetObjectInfo(LPDIDEVICEOBJECTINSTANCEA info, DWORD id, DWORD how) override {
        if (info == nullptr) return E_POINTER;
        // Describe trusts dwSize for the length of its copy, so only the two known record sizes
        // pass.
        if (info->dwSize != sizeof(DIDEVICEOBJECTINSTANCEA) && info->dwSize != sizeof(DIDEVICEOBJECTINSTANCE_DX3A))
            return DIERR_INVALIDPARAM;
        Lock lock;
        const LONG object = FindObject(id, how);
        if (object < 0) return object == kBadHow ? DIERR_INVALIDPARAM : DIERR_OBJECTNOTFOUND;
        Describe(static_cast<DWORD>(object), *info);
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDeviceInfo(LPDIDEVICEINSTANCEA info) override {
        if (info == nullptr) return E_POINTER;
        if (info->dwSize != sizeof(DIDEVICEINSTANCEA) && info->dwSize != sizeof(DIDEVICEINSTANCE_DX3A))
            return DIERR_INVALIDPARAM;
        Lock lock;
        DescribeDevice(*Find(index_), *info);
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD, REFGUID) override { return DIERR_UNSUPPORTED; }

    // IDirectInputDevice2A: no force feedback, so no effects to list.
    HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID, LPCDIEFFECT, LPDIRECTINPUTEFFECT* effect, LPUNKNOWN) override {
        // The output is cleared even on failure, so the caller is not left with an uninitialized
        // pointer.
        if (effect != nullptr) *effect = nullptr;
        return DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKA callback, LPVOID, DWORD) override {
        // An empty listing succeeds without calling the callback.
        return callback != nullptr ? DI_OK : DIERR_INVALIDPARAM;
    }
    HRESULT STDMETHODCALLTYPE GetEffectInfo(LPDIEFFECTINFOA, REFGUID) override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetForceFeedbackState(LPDWORD) override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD) override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK callback, LPVOID,
                                                       DWORD) override {
        return callback != nullptr ? DI_OK : DIERR_INVALIDPARAM;
    }
    HRESULT STDMETHODCALLTYPE Escape(LPDIEFFESCAPE) override { return DIERR_UNSUPPORTED; }

    HRESULT STDMETHODCALLTYPE Poll() override {
        Lock lock;
        if (!acquired_) return DIERR_NOTACQUIRED;
        const HRESULT lost = CheckInput();
        if (lost != DI_OK) return lost;
        const Controller& controller = *Find(index_);
        // An unpolled controller is read live by GetDeviceState, so there is no snapshot to take.
        // The result is still a success code.
        if (!controller.polled) return DI_NOEFFECT;
        // Copies the whole state at once under the lock, so axes and buttons in the snapshot
        // belong to the same moment.
        polledState_ = controller.state;
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD, DWORD) override {
        return DIERR_UNSUPPORTED;
    }

    // IDirectInputDevice7A
    HRESULT STDMETHODCALLTYPE EnumEffectsInFile(LPCSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID, DWORD) override {
        return DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE WriteEffectToFile(LPCSTR, DWORD, LPDIFILEEFFECT, DWORD) override {
        return DIERR_UNSUPPORTED;
    }

    // IDirectInputDevice8A: no action mapping.
    HRESULT STDMETHODCALLTYPE BuildActionMap(LPDIACTIONFORMATA, LPCSTR, DWORD) override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE SetActionMap(LPDIACTIONFORMATA, LPCSTR, DWORD) override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetImageInfo(LPDIDEVICEIMAGEINFOHEADERA) override { return DIERR_UNSUPPORTED; }

private:
    struct Mapping {
        // An object number in the controller's own order, axes first, not a DIDFT_ type.
        DWORD object;
        DWORD offset;
    };
    // Kept apart from -1 so that callers can tell an invalid dwHow from an object that was not
    // found.
    static constexpr LONG kBadHow = -2;

    // Whether object k of the controller answers a data format entry.
    static bool Matches(DWORD object, const DIOBJECTDATAFORMAT& wanted) {
        const DWORD type = ObjectType(object);
        // A zero type byte asks for no particular kind. Otherwise one shared bit is enough, so
        // DIDFT_AXIS accepts the absolute axes here.
        if ((wanted.dwType & kTypeBits) != 0 && (type & wanted.dwType & kTypeBits) == 0) return false;
        if ((wanted.dwType & kAttributeBits) != 0) return false;
        const DWORD instance = DIDFT_GETINSTANCE(wanted.dwType);
        // Instance 0 is a real instance, not a wildcard. An entry of DIDFT_AXIS |
        // DIDFT_MAKEINSTANCE(1), 0x103, matches the Y axis (0x102) and not X.
        if (instance != kAnyInstance && instance != DIDFT_GETINSTANCE(type)) return false;
        return wanted.pguid == nullptr || IsEqualGUID(*wanted.pguid, ObjectGuid(object));
    }

    // The object a property or info request names, -1 when there is none,
    // kBadHow for an unknown way of naming it. Under the lock.
    LONG FindObject(DWORD id, DWORD how) const {
        const DWORD objects = kAxisCount + Find(index_)->buttonCount;
        switch (how) {
            case DIPH_BYOFFSET:
                // Offsets mean the host's own layout, so before a format is set no object can be
                // found this way.
                for (DWORD i = 0; hasFormat_ && i < mappingCount_; ++i)
                    if (mappings_[i].offset == id) return static_cast<LONG>(mappings_[i].object);
                return -1;
            case DIPH_BYID:
                for (DWORD object = 0; object < objects; ++object) {
                    const DWORD type = ObjectType(object);
                    // The type has to agree as well as the instance, since axes and buttons both
                    // count from 0: 0x102 is the Y axis and 0x104 is button 1.
                    if ((type & id & kTypeBits) != 0 && DIDFT_GETINSTANCE(id) == DIDFT_GETINSTANCE(type))
                        return static_cast<LONG>(object);
                }
                return -1;
            case DIPH_BYUSAGE:
                // The usage page is in the high word and the usage in the low one: X is 0x00010030
                // and the first button 0x00090001.
                for (DWORD object = 0; object < objects; ++object)
                    if (ObjectUsage(object) == id) return static_cast<LONG>(object);
                return -1;
            default:
                return kBadHow;
        }
    }

    // Fills an object record up to its dwSize. Under the lock.
    void Describe(DWORD object, DIDEVICEOBJECTINSTANCEA& info) const {
        // The caller's size is kept for both the record and the copy length, so a DirectX 3 caller
        // gets its shorter record with its own dwSize in it.
        const DWORD size = info.dwSize;
        DIDEVICEOBJECTINSTANCEA full;
        std::memset(&full, 0, sizeof full);
        full.dwSize = size;
        full.guidType = ObjectGuid(object);
        full.dwOfs = NativeOffset(object);
        // Once a format maps the object, its offset in the host's layout replaces the native one;
        // an unmapped object keeps the native offset.
        for (DWORD i = 0; hasFormat_ && i < mappingCount_; ++i)
            if (mappings_[i].object == object) full.dwOfs = mappings_[i].offset;
        full.dwType = ObjectType(object);
        full.dwFlags = IsAxis(object) ? DIDOI_ASPECTPOSITION : 0;
        if (IsAxis(object))
            std::strcpy(full.tszName, object == 0 ? "X Axis" : "Y Axis");
        else
            std::snprintf(full.tszName, sizeof full.tszName, "Button %lu",
                          static_cast<unsigned long>(object - kAxisCount));
        full.wUsagePage = HIWORD(ObjectUsage(object));
        full.wUsage = LOWORD(ObjectUsage(object));
        std::memcpy(&info, &full, size < sizeof full ? size : sizeof full);
    }

    void SetRange(DWORD axis, const DIPROPRANGE& range) {
        rangeMin_[axis] = range.lMin;
        rangeMax_[axis] = range.lMax;
    }

    // A foreground device loses its input when the host window is not the
    // foreground window.
    bool LostFocus() const { return (level_ & DISCL_FOREGROUND) != 0 && GetForegroundWindow() != window_; }

    // DI_OK while the acquired device still has its input; otherwise the
    // acquisition ends and DIERR_INPUTLOST says so, once. Under the lock.
    HRESULT CheckInput() {
        // A detached controller and a lost focus are treated alike. After the acquisition ends
        // here, callers get DIERR_NOTACQUIRED until Acquire succeeds again.
        if (Find(index_)->attached && !LostFocus()) return DI_OK;
        GiveUpAcquisition();
        return DIERR_INPUTLOST;
    }

    // Under the lock.
    void GiveUpAcquisition() {
        acquired_ = false;
        Controller& controller = *Find(index_);
        // Clears the claim only if it is this device's, so a nonexclusive device that gives up
        // does not free a controller another one holds.
        if (controller.exclusiveOwner == this) controller.exclusiveOwner = nullptr;
    }

    // Stays valid for the life of the device because a detached controller keeps its place, which
    // is why results of Find are used here without a null check.
    const int32_t index_;
    ControllerState polledState_;  // what a polled controller reported at the last Poll
    // Both ends are inclusive and the minimum never exceeds the maximum: the constructor and
    // SetProperty keep it so.
    LONG rangeMin_[kAxisCount];
    LONG rangeMax_[kAxisCount];
    Mapping mappings_[kMaxObjects] = {};
    DWORD mappingCount_ = 0;
    DWORD dataSize_ = 0;
    bool hasFormat_ = false;
    // A host that never sets a level gets shared background access, which needs no window and
    // never loses the focus.
    DWORD level_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    HWND window_ = nullptr;
    bool acquired_ = false;
};

}  // namespace

// Call it under a Lock and with an index that was given out, because the result of Find is used
// directly. Returns null when there is no memory.
IDirectInputDevice8A* NewDevice(int32_t index) {
    return new (std::nothrow) Device(index, Find(index)->state);
}

}  // namespace virtual_gamepads
