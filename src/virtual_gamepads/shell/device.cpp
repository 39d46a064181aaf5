// The device object: IDirectInputDevice8A over the device model. Each method
// takes the lock and asks the model; the host's callbacks run with the lock
// released.
#include <new>

#include "model/device.h"

#include "shell/com_object.h"
#include "shell/shell.h"

namespace virtual_gamepads {
namespace {

// The property GUIDs of DirectInput are small numbers in the place of an
// address: the property is told by that address.
UINT_PTR PropertyId(REFGUID property) noexcept {
    // AddressOf keeps a null or tiny address from being optimised on as if the reference were
    // real. The GUID behind it is never read: DIPROP_RANGE arrives as address 4 and so equals
    // property::kRange, while a null property becomes 0, which matches none of the identifiers.
    return reinterpret_cast<UINT_PTR>(AddressOf(property));
}

// Used as a mask of the accepted command bits, 0x3F together. A bit outside it makes a command
// malformed; a command inside it is well formed but still unsupported.
constexpr DWORD kForceFeedbackCommands = DISFFC_RESET | DISFFC_STOPALL | DISFFC_PAUSE | DISFFC_CONTINUE |
                                         DISFFC_SETACTUATORSON | DISFFC_SETACTUATORSOFF;

// ComObject starts the count at one and deletes through this class when Release brings it to zero.
// Methods that reach model_ construct a Lock first and pass it on as proof of holding it; those
// with a fixed answer take none. The lock is an SRWLOCK, which is not recursive, so no method may
// call another locking method, or run host code, while its own Lock lives.
class Device final : public ComObject<Device, IDirectInputDevice8A, IID_IDirectInputDevice8A> {
public:
    // Takes the caller's lock instead of making one: CreateDevice already holds it, and acquiring
    // it a second time on the same thread would deadlock.
    Device(const Lock& lock, Controller& controller) noexcept : model_(lock, controller, Win32Desktop()) {}
    // Takes the lock itself, so the last Release must come from a thread that does not hold it.
    // Close runs in the body, while model_ is still whole and other entry points are kept out.
    ~Device() {
        Lock lock;
        model_.Close(lock);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // IDirectInputDeviceA
    HRESULT STDMETHODCALLTYPE GetCapabilities(LPDIDEVCAPS caps) noexcept override {
        Lock lock;
        return model_.GetCapabilities(lock, caps);
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context,
                                          DWORD flags) noexcept override {
        if (callback == nullptr) return DIERR_INVALIDPARAM;
        // A snapshot on the stack, sized for the largest possible list, so that nothing is
        // allocated and the callbacks need no access to the model.
        DIDEVICEOBJECTINSTANCEA found[kMaxObjects];
        DWORD count = 0;
        HRESULT result;
        {
            // This scope ends the lock before the first callback, which may then call back into
            // this device or the module without deadlock.
            Lock lock;
            result = model_.ListObjects(lock, flags, found, count);
        }
        for (DWORD i = 0; i < count; ++i)
            if (callback(&found[i], context) == DIENUM_STOP) break;
        // The listing's own result, also when the host stopped the enumeration early.
        return result;
    }
    HRESULT STDMETHODCALLTYPE GetProperty(REFGUID property, LPDIPROPHEADER header) noexcept override {
        Lock lock;
        return model_.GetProperty(lock, PropertyId(property), header);
    }
    HRESULT STDMETHODCALLTYPE SetProperty(REFGUID property, LPCDIPROPHEADER header) noexcept override {
        Lock lock;
        return model_.SetProperty(lock, PropertyId(property), header);
    }
    HRESULT STDMETHODCALLTYPE Acquire() noexcept override {
        Lock lock;
        return model_.Acquire(lock);
    }
    HRESULT STDMETHODCALLTYPE Unacquire() noexcept override {
        Lock lock;
        return model_.Unacquire(lock);
    }
    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) noexcept override {
        Lock lock;
        return model_.GetDeviceState(lock, size, data);
    }
    HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) noexcept override {
        Lock lock;
        // The model receives none of the host's arguments, so its answer cannot depend on them and
        // the host's buffers stay untouched.
        return model_.GetDeviceData(lock);
    }
    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) noexcept override {
        Lock lock;
        return model_.SetDataFormat(lock, format);
    }
    HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE) noexcept override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) noexcept override {
        Lock lock;
        return model_.SetCooperativeLevel(lock, window, flags);
    }
    HRESULT STDMETHODCALLTYPE GetObjectInfo(LPDIDEVICEOBJECTINSTANCEA info, DWORD id, DWORD how) noexcept override {
        Lock lock;
        return model_.GetObjectInfo(lock, info, id, how);
    }
    HRESULT STDMETHODCALLTYPE GetDeviceInfo(LPDIDEVICEINSTANCEA info) noexcept override {
        Lock lock;
        return model_.GetDeviceInfo(lock, info);
    }
    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) noexcept override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD, REFGUID) noexcept override { return DIERR_UNSUPPORTED; }

    // IDirectInputDevice2A: no force feedback, so no effect to list or make.
    HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID, LPCDIEFFECT, LPDIRECTINPUTEFFECT* effect,
                                           LPUNKNOWN) noexcept override {
        // The out pointer is cleared before the refusal, so a host that ignores the result finds
        // null rather than a stale pointer.
        if (effect == nullptr) return E_POINTER;
        *effect = nullptr;
        return DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKA callback, LPVOID, DWORD) noexcept override {
        // An empty enumeration succeeds: DI_OK without a single callback. Only a missing callback
        // is an error.
        return callback != nullptr ? DI_OK : DIERR_INVALIDPARAM;
    }
    HRESULT STDMETHODCALLTYPE GetEffectInfo(LPDIEFFECTINFOA info, REFGUID) noexcept override {
        if (info == nullptr) return E_POINTER;
        // Only dwSize is read and nothing is written. A record of the right size gets "not
        // registered", since no effect exists under any GUID; another size is the host's error.
        return info->dwSize == sizeof(DIEFFECTINFOA) ? DIERR_DEVICENOTREG : DIERR_INVALIDPARAM;
    }
    HRESULT STDMETHODCALLTYPE GetForceFeedbackState(LPDWORD state) noexcept override {
        return state != nullptr ? DIERR_UNSUPPORTED : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD command) noexcept override {
        // Unknown bits are told apart from known commands: 0x40 leaves a bit outside the mask and
        // gives DIERR_INVALIDPARAM, while DISFFC_RESET (0x01) leaves none and gives
        // DIERR_UNSUPPORTED.
        return (command & ~kForceFeedbackCommands) != 0 ? DIERR_INVALIDPARAM : DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK callback, LPVOID,
                                                       DWORD flags) noexcept override {
        // The flags must be zero, and with no effects ever created the callback is not called.
        return callback != nullptr && flags == 0 ? DI_OK : DIERR_INVALIDPARAM;
    }
    HRESULT STDMETHODCALLTYPE Escape(LPDIEFFESCAPE escape) noexcept override {
        return escape != nullptr ? DIERR_UNSUPPORTED : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE Poll() noexcept override {
        Lock lock;
        return model_.Poll(lock);
    }
    HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD, DWORD) noexcept override {
        return DIERR_UNSUPPORTED;
    }

    // IDirectInputDevice7A
    HRESULT STDMETHODCALLTYPE EnumEffectsInFile(LPCSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID,
                                                DWORD) noexcept override {
        return DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE WriteEffectToFile(LPCSTR, DWORD, LPDIFILEEFFECT, DWORD) noexcept override {
        return DIERR_UNSUPPORTED;
    }

    // IDirectInputDevice8A: no action mapping.
    HRESULT STDMETHODCALLTYPE BuildActionMap(LPDIACTIONFORMATA, LPCSTR, DWORD) noexcept override {
        return DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE SetActionMap(LPDIACTIONFORMATA, LPCSTR, DWORD) noexcept override {
        return DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE GetImageInfo(LPDIDEVICEIMAGEINFOHEADERA) noexcept override {
        return DIERR_UNSUPPORTED;
    }

private:
    // Shared with the rest of the module through the controller it was built on, hence touched
    // only under the lock.
    DeviceModel model_;
};

}  // namespace

IDirectInputDevice8A* NewDevice(const Lock& lock, Controller& controller) noexcept {
    // The nothrow form returns null, which CreateDevice reports as DIERR_OUTOFMEMORY; an exception
    // could not leave this noexcept function.
    return new (std::nothrow) Device(lock, controller);
}

}  // namespace virtual_gamepads
