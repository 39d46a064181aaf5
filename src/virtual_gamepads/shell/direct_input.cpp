// The DirectInput object and its factory over the model: lists the attached
// virtual controllers and creates device objects on them.
#include <new>

#include "model/direct_input.h"

#include "shell/com_object.h"
#include "shell/shell.h"

namespace virtual_gamepads {
namespace {

class DirectInput final : public ComObject<DirectInput, IDirectInput8A, IID_IDirectInput8A> {
public:
    // IDirectInput8A
    HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device,
                                           LPUNKNOWN outer) noexcept override {
        if (device == nullptr) return E_POINTER;
        *device = nullptr;
        const GUID* wanted = AddressOf(instance);
        if (wanted == nullptr) return E_POINTER;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        Lock lock;
        Controller* found;
        const HRESULT result = FindController(lock, Controllers(), wanted, found);
        if (FAILED(result)) return result;
        // The controller found goes to the device, which keeps it.
        *device = NewDevice(lock, *found);
        return *device != nullptr ? DI_OK : DIERR_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE EnumDevices(DWORD type, LPDIENUMDEVICESCALLBACKA callback, LPVOID context,
                                          DWORD flags) noexcept override {
        if (callback == nullptr) return DIERR_INVALIDPARAM;
        bool listsGamePads;
        const HRESULT checked = CheckEnumeration(type, flags, listsGamePads);
        if (FAILED(checked) || !listsGamePads) return checked;
        // A copy, so that the callbacks run without the lock and may attach,
        // detach or create devices themselves.
        Array<DIDEVICEINSTANCEA> listed;
        {
            Lock lock;
            const HRESULT result = ListDevices(lock, Controllers(), listed);
            if (FAILED(result)) return result;
        }
        for (const DIDEVICEINSTANCEA& instance : listed)
            if (callback(&instance, context) == DIENUM_STOP) break;
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID instance) noexcept override {
        Lock lock;
        return DeviceStatus(lock, Controllers(), AddressOf(instance));
    }

    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) noexcept override { return DIERR_UNSUPPORTED; }

    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE instance, DWORD version) noexcept override {
        return CheckVersion(instance, version);
    }

    HRESULT STDMETHODCALLTYPE FindDevice(REFGUID, LPCSTR, LPGUID) noexcept override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR, LPDIACTIONFORMATA, LPDIENUMDEVICESBYSEMANTICSCBA, LPVOID,
                                                     DWORD) noexcept override {
        return DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSA, DWORD,
                                               LPVOID) noexcept override {
        return DIERR_UNSUPPORTED;
    }
};

}  // namespace
}  // namespace virtual_gamepads

// Exported by the .def file under its undecorated name, as dinput8.dll does,
// and kept out of the import libraries. The checks come in the platform's
// order: the out pointer, the interface, then the caller's instance and
// version.
extern "C" HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* object,
                                             LPUNKNOWN outer) noexcept {
    namespace vg = virtual_gamepads;
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    const IID* wanted = vg::AddressOf(iid);
    if (wanted == nullptr) return E_POINTER;
    // The wide interfaces are not offered.
    if (!vg::SameGuid(*wanted, IID_IDirectInput8A) && !vg::SameGuid(*wanted, __uuidof(IUnknown)))
        return DIERR_NOINTERFACE;
    const HRESULT checked = vg::CheckVersion(instance, version);
    if (FAILED(checked)) return checked;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* directInput = new (std::nothrow) vg::DirectInput();
    if (directInput == nullptr) return DIERR_OUTOFMEMORY;
    *object = static_cast<IDirectInput8A*>(directInput);
    return DI_OK;
}
