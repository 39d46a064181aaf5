// IUnknown for the module's objects: one interface besides IUnknown, a
// counted reference, and deletion as the object's own class, since the SDK
// interfaces have no virtual destructor.
#pragma once

#include "model/platform.h"
#include "shell/shell.h"

namespace virtual_gamepads {

template <class Derived, class Interface, const IID& kInterfaceId>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override {
        const IID* wanted = AddressOf(iid);
        if (wanted == nullptr || object == nullptr) return E_POINTER;
        if (SameGuid(*wanted, __uuidof(IUnknown)) || SameGuid(*wanted, kInterfaceId)) {
            AddRef();
            *object = static_cast<Interface*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete static_cast<Derived*>(this);
        return static_cast<ULONG>(left);
    }

private:
    LONG references_ = 1;
};

}  // namespace virtual_gamepads
