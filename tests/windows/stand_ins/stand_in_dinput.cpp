// A stand-in DirectInput 8 module built on the SDK's own interface
// declarations, so the vtables and records have the platform's layout of the
// architecture it is built for.
// It reports two attached game controllers and journals every call.
#include <initguid.h>  // this module defines the GUIDs it compares against

#include <dinput.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "stand_in_dinput.h"

namespace {

// The record shared by Device and DirectInput: Log appends to it, StandIn_Journal exposes it and
// StandIn_ClearJournal empties it. It has no lock, so calls into the module have to come from one
// thread at a time.
std::string journal;

// Formats one entry into a 512-byte buffer, which cuts it at 511 characters, then adds the newline
// that Module::Lines splits on. A newline inside an entry would make it read as two.
void Log(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    journal += line;
    journal += '\n';
}

// Compares by value, so a copy of an axis GUID at another address is still recognised. Null gets
// its own word because a data format may leave pguid null to match an object of any GUID.
// GUID_ZAxis comes out as "other".
const char* GuidName(const GUID* guid) {
    if (guid == nullptr) return "null";
    if (*guid == GUID_XAxis) return "XAxis";
    if (*guid == GUID_YAxis) return "YAxis";
    return "other";
}

// The script for one controller. The journal uses label, while a host sees name during
// enumeration. Only the first axisCount entries of axes are in use, and x and y are the constant
// readings GetDeviceState hands out.
struct Pad {
    const char* label;
    GUID instance;
    const char* name;
    DWORD capsFlags;
    DWORD buttons;
    DWORD axes[3];
    DWORD axisCount;
    LONG x, y;
};

// Table order is enumeration order. An axis word is the absolute-axis bit plus the instance number
// shifted left by eight, so pad2 has 0x002, 0x102 and 0x502. The jump from instance 1 to 5 shows
// up code that takes an instance number for an index.
const Pad kPads[] = {
    {"pad1", stand_in::kPadOne, "Stand-in Pad", DIDC_ATTACHED | DIDC_POLLEDDEVICE, 12,
     {DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(0), DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(1), 0}, 2, -1000, 250},
    {"pad2", stand_in::kPadTwo, "Stand-in Polled Pad", DIDC_ATTACHED | DIDC_POLLEDDEVICE | DIDC_POLLEDDATAFORMAT, 20,
     {DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(0), DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(1),
      DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(5)},
     3, 1000, -1},
};

// Plays back one Pad. Acquisition is the state that changes its answers: GetDeviceState and Poll
// fail until Acquire has run, and again after Unacquire. Data formats and properties are journaled
// but not stored, so they don't alter later results.
class Device final : public IDirectInputDevice8A {
public:
    explicit Device(const Pad& pad) : pad_(pad) {}
    virtual ~Device() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    // The entry is written and the count copied to a local first, because no member may be touched
    // once the object has deleted itself.
    ULONG STDMETHODCALLTYPE Release() override {
        Log("%s.Release()", pad_.label);
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // Journals what the caller passed before checking it, so a refused call leaves its trace too.
    // On success four fields are filled and the others keep the caller's values.
    HRESULT STDMETHODCALLTYPE GetCapabilities(LPDIDEVCAPS caps) override {
        bool restZero = true;
        const BYTE* bytes = reinterpret_cast<const BYTE*>(caps);
        // Starts behind dwSize, which the caller has to set, and notes whether every later byte
        // was cleared before the call.
        for (size_t i = sizeof caps->dwSize; i < sizeof *caps; ++i) restZero = restZero && bytes[i] == 0;
        Log("%s.GetCapabilities(size %lu, rest %s)", pad_.label, caps->dwSize, restZero ? "zero" : "set");
        if (caps->dwSize != sizeof(DIDEVCAPS)) return DIERR_INVALIDPARAM;
        caps->dwFlags = pad_.capsFlags;
        caps->dwDevType = DI8DEVTYPE_GAMEPAD;
        caps->dwAxes = pad_.axisCount;
        caps->dwButtons = pad_.buttons;
        return DI_OK;
    }
    // Offers the axes in table order, whatever flags asks for. The record lives on the stack for
    // one callback, so a host must copy what it wants to keep.
    HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref, DWORD flags) override {
        Log("%s.EnumObjects(context %s, flags %lu)", pad_.label, ref == this ? "self" : "other", flags);
        for (DWORD i = 0; i < pad_.axisCount; ++i) {
            DIDEVICEOBJECTINSTANCEA object;
            std::memset(&object, 0, sizeof object);
            object.dwSize = sizeof object;
            object.guidType = i == 0 ? GUID_XAxis : i == 1 ? GUID_YAxis : GUID_ZAxis;
            // Four bytes per axis: offsets 0, 4 and 8.
            object.dwOfs = 4 * i;
            object.dwType = pad_.axes[i];
            std::snprintf(object.tszName, sizeof object.tszName, "Axis %lu", i);
            const BOOL answer = callback(&object, ref);
            // Written after the callback returns, so calls the callback makes on this device, such
            // as SetProperty, appear in the journal above this line.
            Log("%s.axis(0x%lX) answered %d", pad_.label, pad_.axes[i], answer);
            if (answer != DIENUM_CONTINUE) break;
        }
        return DI_OK;
    }
    // Methods outside the script go through Unexpected, which makes a stray call visible in the
    // journal as well as failing it.
    HRESULT STDMETHODCALLTYPE GetProperty(REFGUID, LPDIPROPHEADER) override { return Unexpected("GetProperty"); }
    HRESULT STDMETHODCALLTYPE SetProperty(REFGUID property, LPCDIPROPHEADER header) override {
        // Predefined properties such as DIPROP_RANGE are small integers dressed up as GUID
        // references. The addresses are compared because reading through such a reference would
        // access invalid memory; for the same reason the entry below prints the address as a
        // number.
        if (&property != &DIPROP_RANGE || header->dwSize != sizeof(DIPROPRANGE)) {
            Log("%s.SetProperty(property %u, size %lu)", pad_.label,
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(&property)), header->dwSize);
            return DIERR_INVALIDPARAM;
        }
        const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
        Log("%s.SetProperty(RANGE, size %lu, header %lu, obj 0x%lX, how %lu, %ld..%ld)", pad_.label,
            header->dwSize, header->dwHeaderSize, header->dwObj, header->dwHow, range->lMin, range->lMax);
        // The third axis refuses, as a real axis with a fixed range may.
        return header->dwObj == pad_.axes[2] && pad_.axisCount == 3 ? DIERR_UNSUPPORTED : DI_OK;
    }
    HRESULT STDMETHODCALLTYPE Acquire() override {
        Log("%s.Acquire()", pad_.label);
        // A repeated Acquire yields S_FALSE, which still counts as success under SUCCEEDED; the
        // first one sets the flag and yields DI_OK.
        return acquired_ ? S_FALSE : (acquired_ = true, DI_OK);
    }
    HRESULT STDMETHODCALLTYPE Unacquire() override {
        Log("%s.Unacquire()", pad_.label);
        acquired_ = false;
        return DI_OK;
    }
    // Serves one fixed layout, whatever SetDataFormat was given: x at offset 0, y at 4 and sixteen
    // button bytes from 8 to 23, which makes the 24 bytes required. Acquisition is checked before
    // size, so an unacquired device reports that first.
    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override {
        Log("%s.GetDeviceState(%lu, %p)", pad_.label, size, data);
        if (!acquired_) return DIERR_NOTACQUIRED;
        if (size != 24) return DIERR_INVALIDPARAM;
        auto* bytes = static_cast<BYTE*>(data);
        std::memcpy(bytes + 0, &pad_.x, 4);
        std::memcpy(bytes + 4, &pad_.y, 4);
        // Even-numbered buttons read as pressed, since the high bit marks a button as down, and
        // odd ones as released. The pattern ignores the pad's own button count.
        for (int k = 0; k < 16; ++k) bytes[8 + k] = static_cast<BYTE>(k % 2 == 0 ? 0x80 : 0x00);
        return DI_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) override {
        return Unexpected("GetDeviceData");
    }
    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) override {
        Log("%s.SetDataFormat(size %lu, objsize %lu, flags %lu, datasize %lu, objects %lu)", pad_.label,
            format->dwSize, format->dwObjSize, format->dwFlags, format->dwDataSize, format->dwNumObjs);
        // Walks the objects with the stride the header claims, as the platform does.
        const BYTE* objects = reinterpret_cast<const BYTE*>(format->rgodf);
        // The stride depends on the architecture: DIOBJECTDATAFORMAT takes 16 bytes with 32-bit
        // pointers and 24 with 64-bit ones, so object 2 sits at byte 32 or 48. A wrong dwObjSize
        // would show up as garbled entries.
        for (DWORD i = 0; i < format->dwNumObjs; ++i) {
            const auto* object = reinterpret_cast<const DIOBJECTDATAFORMAT*>(objects + i * format->dwObjSize);
            Log("  object %lu: %s, ofs %lu, type 0x%08lX, flags %lu", i, GuidName(object->pguid), object->dwOfs,
                object->dwType, object->dwFlags);
        }
        return DI_OK;
    }
    HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE) override { return Unexpected("SetEventNotification"); }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override {
        Log("%s.SetCooperativeLevel(%p, %lu)", pad_.label, static_cast<void*>(window), flags);
        return DI_OK;
    }
    HRESULT STDMETHODCALLTYPE GetObjectInfo(LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD) override {
        return Unexpected("GetObjectInfo");
    }
    HRESULT STDMETHODCALLTYPE GetDeviceInfo(LPDIDEVICEINSTANCEA) override { return Unexpected("GetDeviceInfo"); }
    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return Unexpected("RunControlPanel"); }
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD, REFGUID) override { return Unexpected("Initialize"); }
    HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID, LPCDIEFFECT, LPDIRECTINPUTEFFECT*, LPUNKNOWN) override {
        return Unexpected("CreateEffect");
    }
    HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKA, LPVOID, DWORD) override {
        return Unexpected("EnumEffects");
    }
    HRESULT STDMETHODCALLTYPE GetEffectInfo(LPDIEFFECTINFOA, REFGUID) override { return Unexpected("GetEffectInfo"); }
    HRESULT STDMETHODCALLTYPE GetForceFeedbackState(LPDWORD) override { return Unexpected("GetForceFeedbackState"); }
    HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD) override {
        return Unexpected("SendForceFeedbackCommand");
    }
    HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, LPVOID, DWORD) override {
        return Unexpected("EnumCreatedEffectObjects");
    }
    HRESULT STDMETHODCALLTYPE Escape(LPDIEFFESCAPE) override { return Unexpected("Escape"); }
    // Needs acquisition but leaves the readings as they are, because they are constants.
    HRESULT STDMETHODCALLTYPE Poll() override {
        Log("%s.Poll()", pad_.label);
        return acquired_ ? DI_OK : DIERR_NOTACQUIRED;
    }
    HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD, DWORD) override {
        return Unexpected("SendDeviceData");
    }
    HRESULT STDMETHODCALLTYPE EnumEffectsInFile(LPCSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID, DWORD) override {
        return Unexpected("EnumEffectsInFile");
    }
    HRESULT STDMETHODCALLTYPE WriteEffectToFile(LPCSTR, DWORD, LPDIFILEEFFECT, DWORD) override {
        return Unexpected("WriteEffectToFile");
    }
    HRESULT STDMETHODCALLTYPE BuildActionMap(LPDIACTIONFORMATA, LPCSTR, DWORD) override {
        return Unexpected("BuildActionMap");
    }
    HRESULT STDMETHODCALLTYPE SetActionMap(LPDIACTIONFORMATA, LPCSTR, DWORD) override {
        return Unexpected("SetActionMap");
    }
    HRESULT STDMETHODCALLTYPE GetImageInfo(LPDIDEVICEIMAGEINFOHEADERA) override { return Unexpected("GetImageInfo"); }

private:
    HRESULT Unexpected(const char* method) {
        Log("%s.%s() unexpected", pad_.label, method);
        return E_NOTIMPL;
    }

    // A reference into kPads, which has static storage and so outlives every device.
    const Pad& pad_;
    // Starts at one for the pointer CreateDevice hands out, so a single Release destroys the
    // device.
    ULONG references_ = 1;
    bool acquired_ = false;
};

// The root object: EnumDevices presents the kPads entries and CreateDevice turns an instance GUID
// from there into a Device. Devices hold no reference to it, so either may be released first.
class DirectInput final : public IDirectInput8A {
public:
    virtual ~DirectInput() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        Log("dinput.Release()");
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    // The output is cleared first, so an unknown GUID leaves null beside DIERR_DEVICENOTREG. On
    // success the caller owns the one reference.
    HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) override {
        *device = nullptr;
        for (const Pad& pad : kPads) {
            if (instance == pad.instance) {
                Log("dinput.CreateDevice(%s, outer %s)", pad.label, outer == nullptr ? "null" : "set");
                *device = new Device(pad);
                return DI_OK;
            }
        }
        Log("dinput.CreateDevice(unknown, outer %s)", outer == nullptr ? "null" : "set");
        return DIERR_DEVICENOTREG;
    }
    // Both pads are offered regardless of type and flags, which are just journaled, until a
    // callback answers something other than DIENUM_CONTINUE. Stopping early still returns DI_OK.
    HRESULT STDMETHODCALLTYPE EnumDevices(DWORD type, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref,
                                          DWORD flags) override {
        Log("dinput.EnumDevices(%lu, flags %lu)", type, flags);
        for (const Pad& pad : kPads) {
            DIDEVICEINSTANCEA instance;
            // Fields the library must not copy carry a pattern.
            std::memset(&instance, 0xCD, sizeof instance);
            instance.dwSize = sizeof instance;
            instance.guidInstance = pad.instance;
            std::memset(instance.tszInstanceName, 'q', sizeof instance.tszInstanceName);
            std::strcpy(instance.tszInstanceName, pad.name);
            std::strcpy(instance.tszProductName, "Stand-in product");
            const BOOL answer = callback(&instance, ref);
            Log("%s answered %d", pad.label, answer);
            if (answer != DIENUM_CONTINUE) break;
        }
        return DI_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID) override { return Unexpected("GetDeviceStatus"); }
    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return Unexpected("RunControlPanel"); }
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD) override { return Unexpected("Initialize"); }
    HRESULT STDMETHODCALLTYPE FindDevice(REFGUID, LPCSTR, LPGUID) override { return Unexpected("FindDevice"); }
    HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR, LPDIACTIONFORMATA, LPDIENUMDEVICESBYSEMANTICSCBA, LPVOID,
                                                     DWORD) override {
        return Unexpected("EnumDevicesBySemantics");
    }
    HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSA, DWORD,
                                               LPVOID) override {
        return Unexpected("ConfigureDevices");
    }

private:
    HRESULT Unexpected(const char* method) {
        Log("dinput.%s() unexpected", method);
        return E_NOTIMPL;
    }

    ULONG references_ = 1;
};

}  // namespace

// The entry point a host looks up by name. It journals the arguments before judging them, so
// refused attempts are recorded, and the output stays null on failure.
extern "C" HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* object,
                                             LPUNKNOWN outer) {
    const bool ansi = iid == IID_IDirectInput8A;
    Log("DirectInput8Create(instance %s, version 0x%04lX, %s, outer %s)", instance != nullptr ? "set" : "null",
        version, ansi ? "IID_IDirectInput8A" : "other interface", outer == nullptr ? "null" : "set");
    *object = nullptr;
    // The interface is judged before the version, so a call wrong in both gets E_NOINTERFACE. Just
    // the ANSI interface is offered, as the classes here implement the A variants.
    if (!ansi) return E_NOINTERFACE;
    if (version != 0x0800) return DIERR_OLDDIRECTINPUTVERSION;
    *object = static_cast<IDirectInput8A*>(new DirectInput());
    return DI_OK;
}

// The pointer goes into the live string and may dangle after the next journaled call or a clear,
// so callers copy the text at once, as Module::Lines does.
extern "C" const char* __cdecl StandIn_Journal() {
    return journal.c_str();
}

// Drops the entries alone; existing devices keep their reference counts and acquired state.
extern "C" void __cdecl StandIn_ClearJournal() {
    journal.clear();
}
