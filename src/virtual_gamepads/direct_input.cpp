// The DirectInput object and its factory: lists the attached virtual
// controllers and creates device objects on them.
#include <cstring>
#include <new>
#include <vector>

#include "com_object.h"
#include "controllers.h"
#include "device.h"

namespace virtual_gamepads {
namespace {

// The one version accepted: Initialize and DirectInput8Create both call a lower number old and a
// higher one beta.
constexpr DWORD kVersion = 0x0800;
// EnumDevices rejects a flag word with a bit outside this set. Of these flags only
// DIEDFL_FORCEFEEDBACK changes what is listed.
constexpr DWORD kAllEnumFlags = DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK | DIEDFL_INCLUDEALIASES |
                                DIEDFL_INCLUDEPHANTOMS | DIEDFL_INCLUDEHIDDEN;

// A class or type that takes in game pads: every device, game controllers,
// or game pads themselves.
bool ListsGamePads(DWORD type) {
    // GET_DIDEVICE_TYPE keeps only the low byte, so a type that also carries a subtype passes:
    // 0x0215, a standard game pad, is compared as 0x15.
    return type == DI8DEVCLASS_ALL || type == DI8DEVCLASS_GAMECTRL || GET_DIDEVICE_TYPE(type) == DI8DEVTYPE_GAMEPAD;
}

// Has no fields of its own: the methods work on the shared controller list, so two of these
// objects see the same controllers.
class DirectInput final : public ComObject<DirectInput, IDirectInput8A, IID_IDirectInput8A> {
public:
    // IDirectInput8A
    HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) override {
        if (device == nullptr) return E_POINTER;
        *device = nullptr;
        // The result is nulled before this check, so this and every later failure leaves the
        // caller a null pointer.
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        // Held over both the lookup and NewDevice, which requires it; otherwise the controller
        // could be detached between the two.
        Lock lock;
        const int32_t index = FindAttached(instance);
        if (index < 0) return DIERR_DEVICENOTREG;
        *device = NewDevice(index);
        return *device != nullptr ? DI_OK : DIERR_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE EnumDevices(DWORD type, LPDIENUMDEVICESCALLBACKA callback, LPVOID context,
                                          DWORD flags) override {
        if (callback == nullptr || (flags & ~kAllEnumFlags) != 0) return DIERR_INVALIDPARAM;
        // None of them has force feedback.
        if (!ListsGamePads(type) || (flags & DIEDFL_FORCEFEEDBACK) != 0) return DI_OK;
        // A copy, so that the callbacks run without the lock and may attach,
        // detach or create devices themselves.
        std::vector<DIDEVICEINSTANCEA> listed;
        {
            // The braces around this block release the lock before the first callback runs.
            Lock lock;
            // push_back can throw when memory runs out, and no exception may cross a COM method,
            // so it becomes an HRESULT here.
            try {
                for (int32_t index = 0; index < IndexCount(); ++index) {
                    const Controller& controller = *Find(index);
                    // Detached controllers keep their index but are skipped, whether or not the
                    // caller passed DIEDFL_ATTACHEDONLY.
                    if (!controller.attached) continue;
                    DIDEVICEINSTANCEA instance;
                    instance.dwSize = sizeof instance;
                    DescribeDevice(controller, instance);
                    listed.push_back(instance);
                }
            } catch (const std::bad_alloc&) {
                // Returned before any callback has run, so the host never sees a partial list.
                return DIERR_OUTOFMEMORY;
            }
        }
        // The callback gets a pointer into this local vector, so it must copy what it wants to
        // keep after the call. Stopping early still counts as success.
        for (const DIDEVICEINSTANCEA& instance : listed)
            if (callback(&instance, context) == DIENUM_STOP) break;
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID instance) override {
        Lock lock;
        if (FindAttached(instance) >= 0) return DI_OK;
        // Reached only when no attached controller matched, so a match here is one that was
        // detached: its entry stays in the list, which tells it apart from a GUID never handed
        // out.
        for (int32_t index = 0; index < IndexCount(); ++index)
            if (IsEqualGUID(Find(index)->instance, instance)) return DI_NOTATTACHED;
        return DIERR_DEVICENOTREG;
    }

    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return DIERR_UNSUPPORTED; }

    // Only checks its arguments and stores nothing, so it may be called again, and the object
    // works without it.
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE instance, DWORD version) override {
        if (instance == nullptr) return DIERR_INVALIDPARAM;
        if (version < kVersion) return DIERR_OLDDIRECTINPUTVERSION;
        if (version > kVersion) return DIERR_BETADIRECTINPUTVERSION;
        return DI_OK;
    }

    HRESULT STDMETHODCALLTYPE FindDevice(REFGUID, LPCSTR, LPGUID) override { return DIERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR, LPDIACTIONFORMATA, LPDIENUMDEVICESBYSEMANTICSCBA, LPVOID,
                                                     DWORD) override {
        return DIERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSA, DWORD,
                                               LPVOID) override {
        return DIERR_UNSUPPORTED;
    }
};

}  // namespace
}  // namespace virtual_gamepads

// Exported by the .def file under its undecorated name, as dinput8.dll does.
extern "C" HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* object,
                                             LPUNKNOWN outer) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (instance == nullptr) return DIERR_INVALIDPARAM;
    if (version < virtual_gamepads::kVersion) return DIERR_OLDDIRECTINPUTVERSION;
    if (version > virtual_gamepads::kVersion) return DIERR_BETADIRECTINPUTVERSION;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // The wide interfaces are not offered.
    if (!IsEqualGUID(iid, IID_IDirectInput8A) && !IsEqualGUID(iid, __uuidof(IUnknown))) return E_NOINTERFACE;
    // The nothrow form turns lack of memory into an error code instead of an exception leaving a C
    // function. The same pointer serves both accepted interface IDs, as IDirectInput8A derives
    // from IUnknown.
    auto* directInput = new (std::nothrow) virtual_gamepads::DirectInput();
    if (directInput == nullptr) return DIERR_OUTOFMEMORY;
    *object = static_cast<IDirectInput8A*>(directInput);
    return DI_OK;
}
