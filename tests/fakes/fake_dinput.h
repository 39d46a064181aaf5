// Recording fake of DirectInput 8 (ANSI), reached through the exported
// DirectInput8Create of the test executable.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "JorvelApi.h"
#include "platform/directinput8.h"
#include "recorder.h"

namespace fakes {

// One attached controller as the fake reports it.
struct FakeController {
    GUID instance{};
    std::array<CHAR, MAX_PATH> instanceName{};  // all 260 bytes, as the platform hands them
    DWORD capsFlags = 0;
    DWORD buttons = 16;
    std::vector<DWORD> axisTypes;  // the dwType of each absolute axis EnumObjects reports
    JorvelGamepadState state{};          // what GetDeviceState writes
};

// A controller named `name`, with whatever bytes `tail` leaves after the
// terminator, and X and Y axes.
FakeController Controller(DWORD id, const std::string& name, char tail = '\0');

class FakeInputDevice;

// One test's DirectInput 8. Labels: dinput1.., device1..
class DInput8 : public Recorder {
public:
    DInput8();
    ~DInput8();

    static DInput8* current;

    std::vector<FakeController> controllers;  // in enumeration order

    // What the library handed over.
    std::vector<BOOL> enumDeviceAnswers;  // the device callback's results
    std::vector<DIDATAFORMAT> formats;    // each SetDataFormat
    std::vector<std::vector<DIOBJECTDATAFORMAT>> formatObjects;
    std::vector<DIPROPRANGE> ranges;      // each SetProperty(DIPROP_RANGE)
    std::vector<BOOL> enumObjectAnswers;  // the axis callback's results
    std::vector<DIDEVCAPS> capsGiven;     // each GetCapabilities, as it came in
    std::vector<const void*> stateBuffers;  // each GetDeviceState's buffer
    bool enumObjectsGotTheDevice = true;

    FakeInputDevice* lastDevice = nullptr;
};

class FakeInputDevice : public FakeCom<IDirectInputDevice8A> {
public:
    FakeInputDevice(Recorder& recorder, std::string label, DInput8& dinput, const FakeController& controller);

    HRESULT STDMETHODCALLTYPE GetCapabilities(LPDIDEVCAPS caps) override;
    HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetProperty(REFGUID property, LPCDIPROPHEADER header) override;
    HRESULT STDMETHODCALLTYPE Acquire() override;
    HRESULT STDMETHODCALLTYPE Unacquire() override;
    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override;
    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Poll() override;

    DInput8& dinput;
    FakeController controller;
};

class FakeDirectInput8 : public FakeCom<IDirectInput8A> {
public:
    FakeDirectInput8(Recorder& recorder, std::string label, DInput8& dinput);

    HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) override;
    HRESULT STDMETHODCALLTYPE EnumDevices(DWORD deviceType, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref,
                                          DWORD flags) override;

    DInput8& dinput;
};

}  // namespace fakes
