/*
 * Stands in for DirectInput 8: the exported factory looks up the DInput8 a test has constructed
 * and makes a FakeDirectInput8 from it, which enumerates the test's controllers and makes a
 * FakeInputDevice for the one whose GUID is asked for. The interface methods go through Record,
 * which journals the arguments and then takes the result from the script. Structures, buffers and
 * callback answers that the journal does not show are copied into that DInput8, which the fake
 * objects share by reference. It must exist before the factory is called and outlive the use of
 * those objects.
 */
#include "fake_dinput.h"

#include <algorithm>
#include <cstring>

namespace fakes {

DInput8* DInput8::current = nullptr;

// A single slot: a second instance takes it over, and destroying either one empties it, so the
// factory serves one live instance at a time.
DInput8::DInput8() {
    current = this;
}

DInput8::~DInput8() {
    current = nullptr;
}

// The id goes into the GUID, so controllers with different ids can be told apart by CreateDevice.
// `name` must be at most 259 characters to leave room for the terminator. The fill comes first
// because the name then overwrites it: "Pad" with tail 'x' gives "Pad", a zero at index 3 and 'x'
// from index 4 to 259.
FakeController Controller(DWORD id, const std::string& name, char tail) {
    FakeController controller;
    controller.instance = {id, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, static_cast<BYTE>(id)}};
    controller.instanceName.fill(tail);
    std::copy(name.begin(), name.end(), controller.instanceName.begin());
    controller.instanceName[name.size()] = '\0';
    controller.axisTypes = {0x00000102, 0x00000202};  // absolute axes, instances 1 and 2
    return controller;
}

// The controller is copied, so later changes to DInput8::controllers do not reach this device;
// change `lastDevice->controller` instead.
FakeInputDevice::FakeInputDevice(Recorder& recorder, std::string label, DInput8& dinput_,
                                 const FakeController& controller_)
    : FakeCom(recorder, std::move(label)), dinput(dinput_), controller(controller_) {}

HRESULT FakeInputDevice::GetCapabilities(LPDIDEVCAPS caps) {
    // Copied before anything is filled in, so a test can check the dwSize the caller set.
    dinput.capsGiven.push_back(*caps);
    const HRESULT result = Record("GetCapabilities", DI_OK);
    if (SUCCEEDED(result)) {
        caps->dwFlags = controller.capsFlags;
        caps->dwAxes = static_cast<DWORD>(controller.axisTypes.size());
        caps->dwButtons = controller.buttons;
    }
    return result;
}

HRESULT FakeInputDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref, DWORD flags) {
    // The cast yields the interface pointer that CreateDevice handed out, which can differ from
    // the address of the FakeObject base. The flag only ever drops to false, so one wrong call is
    // remembered.
    if (ref != static_cast<IDirectInputDevice8A*>(this)) dinput.enumObjectsGotTheDevice = false;
    const HRESULT result = Record("EnumObjects", DI_OK, flags);
    // A failure here reports no axis at all, unlike EnumDevices, which reports its controllers
    // first.
    if (FAILED(result)) return result;
    for (const DWORD type : controller.axisTypes) {
        DIDEVICEOBJECTINSTANCEA object;
        std::memset(&object, 0, sizeof object);
        object.dwSize = sizeof object;
        object.dwType = type;
        const BOOL answer = callback(&object, ref);
        // Stored before the stop test, so the answer that ended the enumeration is recorded too.
        dinput.enumObjectAnswers.push_back(answer);
        if (answer != DIENUM_CONTINUE) break;
    }
    return result;
}

HRESULT FakeInputDevice::SetProperty(REFGUID property, LPCDIPROPHEADER header) {
    // Property identifiers are small integers in the GUID reference's place.
    const auto id = reinterpret_cast<std::uintptr_t>(&property);
    // The size test guards the copy below, which reads past the header into the range. Ranges are
    // kept even when the scripted result refuses them.
    if (id == 4 && header->dwSize == sizeof(DIPROPRANGE)) {
        DIPROPRANGE range;
        std::memcpy(&range, header, sizeof range);
        dinput.ranges.push_back(range);
    }
    // The object is an argument IsCode lists, so a range set on the first axis reads
    // "device1.SetProperty(4, 0x102)".
    return Record("SetProperty", DI_OK, id, header->dwObj);
}

HRESULT FakeInputDevice::Acquire() {
    return Record("Acquire", DI_OK);
}

HRESULT FakeInputDevice::Unacquire() {
    return Record("Unacquire", DI_OK);
}

HRESULT FakeInputDevice::GetDeviceState(DWORD size, LPVOID data) {
    dinput.stateBuffers.push_back(data);
    const HRESULT result = Record("GetDeviceState", DI_OK, size);
    // The smaller of the two sizes, so neither the caller's buffer nor the state is overrun.
    const size_t written = std::min<size_t>(size, sizeof controller.state);
    if (SUCCEEDED(result)) {
        std::memcpy(data, &controller.state, written);
    } else {
        // A failing platform may leave half a state behind.
        std::memset(data, 0xEE, written);
    }
    return result;
}

HRESULT FakeInputDevice::SetDataFormat(LPCDIDATAFORMAT format) {
    dinput.formats.push_back(*format);
    // The format copied above still points at the caller's object array, so the array's elements
    // are copied separately.
    dinput.formatObjects.emplace_back(format->rgodf, format->rgodf + format->dwNumObjs);
    return Record("SetDataFormat", DI_OK);
}

HRESULT FakeInputDevice::SetCooperativeLevel(HWND window, DWORD flags) {
    return Record("SetCooperativeLevel", DI_OK, static_cast<const void*>(window), flags);
}

HRESULT FakeInputDevice::Poll() {
    return Record("Poll", DI_OK);
}

FakeDirectInput8::FakeDirectInput8(Recorder& recorder, std::string label, DInput8& dinput_)
    : FakeCom(recorder, std::move(label)), dinput(dinput_) {}

HRESULT FakeDirectInput8::CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) {
    HRESULT result = Record("CreateDevice", DI_OK, instance, outer);
    *device = nullptr;
    if (FAILED(result)) return result;
    for (const FakeController& controller : dinput.controllers) {
        if (controller.instance == instance) {
            dinput.lastDevice = dinput.Make<FakeInputDevice>("device", true, dinput, controller);
            *device = dinput.lastDevice;
            return result;
        }
    }
    // An unknown GUID fails even when the scripted result was a success.
    return DIERR_DEVICENOTREG;
}

HRESULT FakeDirectInput8::EnumDevices(DWORD deviceType, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref,
                                      DWORD flags) {
    const HRESULT result = Record("EnumDevices", DI_OK, deviceType, flags);
    // Controllers are reported before the scripted result, as a platform that
    // fails half-way would.
    for (const FakeController& controller : dinput.controllers) {
        DIDEVICEINSTANCEA instance;
        // Junk rather than zeros, so a caller that reads a field not set below gets a conspicuous
        // value.
        std::memset(&instance, 0xCD, sizeof instance);
        instance.dwSize = sizeof instance;
        instance.guidInstance = controller.instance;
        // Copies the whole array, including the tail bytes after the terminator.
        std::memcpy(instance.tszInstanceName, controller.instanceName.data(), MAX_PATH);
        const BOOL answer = callback(&instance, ref);
        dinput.enumDeviceAnswers.push_back(answer);
        if (answer != DIENUM_CONTINUE) break;
    }
    return result;
}

}  // namespace fakes

// The factory as the library finds it by name in the test executable.
extern "C" HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* object,
                                      LPUNKNOWN outer) {
    fakes::DInput8* dinput = fakes::DInput8::current;
    *object = nullptr;
    if (dinput == nullptr) return E_FAIL;
    // Journaled before the result is drawn, so failed attempts show as well.
    dinput->journal.Add(
        fakes::Call("DirectInput8Create", static_cast<const void*>(instance), version, iid, outer));
    const HRESULT result = dinput->script.Next("DirectInput8Create", DI_OK);
    // The cast comes before the conversion to void*, because the caller will read the pointer back
    // as the interface.
    if (SUCCEEDED(result)) *object = static_cast<IDirectInput8A*>(dinput->Make<fakes::FakeDirectInput8>("dinput", true, *dinput));
    return result;
}
