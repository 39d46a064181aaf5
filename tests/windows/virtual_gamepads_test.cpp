// JorvelVirtualGamepads.dll: the real JorvelApi.dll reading controllers the
// test attaches and drives, and the module's DirectInput interface driven
// directly with layouts of its own. The host links the module's import
// library and dinput8's, as a C host outside the project would.
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "virtual_gamepads.h"

namespace {

using host::AllBytesAre;
using pads::Com;
using pads::DirectInput;
using pads::Fixture;
using pads::GamepadFormat;
using pads::ToGuid;

TEST_CASE_FIXTURE(Fixture, "the library lists the attached controllers in attach order, with their GUIDs and names") {
    Attach("First Pad", 12, false);
    // The middle pad of three is removed before the listing, so the order check also shows that
    // the others close up around the gap. The fixture detaches it again at the end, which merely
    // returns 0.
    const int32_t gone = Attach("Unplugged Pad", 4, false);
    Attach("Second Pad", 20, true);
    REQUIRE(JorvelVirtualGamepads_Detach(gone) == 1);
    CHECK(JorvelVirtualGamepads_GetCount() == 2);

    // Must follow the detach, because a manager keeps the list it made when it was initialized.
    JorvelGamepadManager manager = List();
    REQUIRE(api.Jorvel_GamepadManager_GetDeviceCount(manager) == 2);
    const JorvelGamepadDeviceInfo first = Info(manager, 0);
    const JorvelGamepadDeviceInfo second = Info(manager, 1);
    CHECK(std::string(first.instanceName) == "First Pad");
    CHECK(std::string(second.instanceName) == "Second Pad");
    // The name takes 9 characters and its terminator, so the remaining 250 bytes start at index 10
    // and must be zero.
    CHECK(AllBytesAre(first.instanceName + 10, 250, 0));  // the platform's bytes after the name
    CHECK(std::memcmp(&first.instanceGuid, &second.instanceGuid, 16) != 0);

    // The library's GUIDs are the platform's, and each opens its own controller.
    DirectInput direct(module);
    const std::vector<DIDEVICEINSTANCEA> devices = direct.Devices();
    REQUIRE(devices.size() == 2);
    CHECK(IsEqualGUID(devices[0].guidInstance, ToGuid(first.instanceGuid)));
    CHECK(IsEqualGUID(devices[1].guidInstance, ToGuid(second.instanceGuid)));
    CHECK(GET_DIDEVICE_TYPE(devices[0].dwDevType) == DI8DEVTYPE_GAMEPAD);
    // The two pads differ in button count, 12 and 20, so the count shows which controller a GUID
    // really opened.
    CHECK(api.Jorvel_Gamepad_GetButtonCount(Open(manager, 0)) == 12);
    CHECK(api.Jorvel_Gamepad_GetButtonCount(Open(manager, 1)) == 20);

    // Other classes and force-feedback devices: none.
    CHECK(direct.Devices(DI8DEVCLASS_ALL, 0).size() == 2);
    CHECK(direct.Devices(DI8DEVCLASS_KEYBOARD).empty());
    CHECK(direct.Devices(DI8DEVCLASS_GAMECTRL, DIEDFL_FORCEFEEDBACK).empty());
}

TEST_CASE_FIXTURE(Fixture, "the library reads the axes at the ends and the middle of its range, and every button") {
    const int32_t pad = Attach("Pad", 16, false);
    JorvelGamepad gamepad = Open(List(), 0);

    // A row goes through one of two setters. Doubles hold both the -1 to 1 scale and raw values up
    // to 65535 exactly, and are cast to what the chosen setter takes.
    struct Case {
        const char* what;
        bool raw;
        double x, y;  // -1..1, or raw 0..65535
        int32_t readX, readY;
    };
    // The library's range is -1000 to 1000 and results are rounded, not cut. Raw 16384 gives 16384
    // * 2000 / 65535 - 1000, about -499.99, and must read -500. Raw 32767 gives about -0.015 and
    // reads 0.
    const Case cases[] = {
        {"left, up", false, -1, -1, -1000, -1000},   {"right, down", false, 1, 1, 1000, 1000},
        {"centre", false, 0, 0, 0, 0},               {"halves", false, 0.5, -0.5, 500, -500},
        {"raw ends", true, 0, 65535, -1000, 1000},   {"raw just below centre", true, 32767, 32767, 0, 0},
        {"raw quarter", true, 16384, 49151, -500, 500},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        const uint8_t set = c.raw ? JorvelVirtualGamepads_SetRawState(pad, static_cast<int32_t>(c.x),
                                                                      static_cast<int32_t>(c.y), 0)
                                  : JorvelVirtualGamepads_SetState(pad, static_cast<float>(c.x),
                                                                   static_cast<float>(c.y), 0);
        REQUIRE(set == 1);
        const JorvelGamepadState state = Read(gamepad);
        CHECK(state.x == c.readX);
        CHECK(state.y == c.readY);
        CHECK(AllBytesAre(state.buttons, 16, 0));
    }

    for (int k = 0; k < 16; ++k) {
        CAPTURE(k);
        // One bit at a time, with all 16 buttons checked after each. This ties bit k to buttons[k]
        // and catches a press that spills over to a neighbour or outlasts its state.
        REQUIRE(JorvelVirtualGamepads_SetState(pad, 0, 0, 1u << k) == 1);
        const JorvelGamepadState state = Read(gamepad);
        for (int b = 0; b < 16; ++b) CHECK(state.buttons[b] == (b == k ? 0x80 : 0));
    }
    REQUIRE(JorvelVirtualGamepads_SetState(pad, 0, 0, 0xFFFF) == 1);
    CHECK(AllBytesAre(Read(gamepad).buttons, 16, 0x80));
}

TEST_CASE_FIXTURE(Fixture, "buttons beyond a controller's count stay released") {
    const int32_t pad = Attach("Small Pad", 12, false);
    JorvelGamepad gamepad = Open(List(), 0);
    // The call accepts bits the pad has no buttons for and succeeds; it does not refuse the whole
    // state.
    REQUIRE(JorvelVirtualGamepads_SetState(pad, 0, 0, 0xFFFFFFFFu) == 1);
    const JorvelGamepadState state = Read(gamepad);
    CHECK(AllBytesAre(state.buttons, 12, 0x80));
    // Entries 12 to 15 exist in the library's record but not on this pad, so they must read as
    // released although their bits were set.
    CHECK(AllBytesAre(state.buttons + 12, 4, 0));
}

TEST_CASE_FIXTURE(Fixture, "a polled controller reports a new state only after Poll") {
    const int32_t polled = Attach("Polled Pad", 8, true);
    const int32_t live = Attach("Live Pad", 8, false);

    // The library polls the controller whose capabilities ask for it.
    JorvelGamepadManager manager = List();
    JorvelGamepad gamepad = Open(manager, 0);
    // Bits 0 and 7 are the first and the last of the 8 buttons. The test does not poll here, so
    // the new state can show up only if the library polls by itself.
    REQUIRE(JorvelVirtualGamepads_SetState(polled, 1, -1, 0x81) == 1);
    JorvelGamepadState state = Read(gamepad);
    CHECK(state.x == 1000);
    CHECK(state.y == -1000);
    CHECK(state.buttons[0] == 0x80);
    CHECK(state.buttons[7] == 0x80);

    DirectInput direct(module);
    struct Case {
        const char* name;
        int32_t index;
        bool polled;
    };
    for (const Case& c : {Case{"Polled Pad", polled, true}, Case{"Live Pad", live, false}}) {
        CAPTURE(c.name);
        Com<IDirectInputDevice8A> device;
        direct.Create(c.name, device);
        DIDEVCAPS caps{};
        caps.dwSize = sizeof caps;
        REQUIRE(device->GetCapabilities(&caps) == DI_OK);
        const DWORD pollFlags = DIDC_POLLEDDEVICE | DIDC_POLLEDDATAFORMAT;
        // The flags are compared whole, so a capability the pad lacks, such as force feedback,
        // would fail the check too.
        CHECK(caps.dwFlags == (DIDC_ATTACHED | (c.polled ? pollFlags : 0)));
        CHECK(caps.dwAxes == 2);
        CHECK(caps.dwButtons == 8);
        CHECK(caps.dwPOVs == 0);

        REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);
        REQUIRE(device->Acquire() == DI_OK);
        // For the polled pad this fixes the state set earlier, with x at 1. The live pad has
        // nothing to poll and answers DI_NOEFFECT, which is a success code.
        REQUIRE(device->Poll() == (c.polled ? DI_OK : DI_NOEFFECT));
        REQUIRE(JorvelVirtualGamepads_SetState(c.index, -1, 1, 0x2) == 1);
        JorvelGamepadState read;
        // The library's own record is read straight from the device. That works because
        // GamepadFormat lays out the same 24 bytes: x, y, then 16 buttons. A size other than the
        // format's is refused.
        REQUIRE(device->GetDeviceState(sizeof read, &read) == DI_OK);
        // The polled one still shows the state of its last Poll; no range is set.
        CHECK(read.x == (c.polled ? 65535 : 0));
        // The state polled earlier was 0x81, which has no bit 1, so a press here would mean that
        // the new state got through without Poll.
        CHECK(read.buttons[1] == (c.polled ? 0 : 0x80));
        if (c.polled) {
            REQUIRE(device->Poll() == DI_OK);
            REQUIRE(device->GetDeviceState(sizeof read, &read) == DI_OK);
            CHECK(read.x == 0);
            CHECK(read.y == 65535);
            CHECK(read.buttons[1] == 0x80);
        }
    }
}

// The context must point to exactly this vector type. The name is copied into a string, so the
// list does not depend on the record after the callback returns.
BOOL CALLBACK CollectObject(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context) {
    static_cast<std::vector<std::pair<std::string, DWORD>>*>(context)->emplace_back(object->tszName, object->dwOfs);
    return DIENUM_CONTINUE;
}

TEST_CASE_FIXTURE(Fixture, "a data format of the host's own is honoured object by object") {
    const int32_t pad = Attach("Layout Pad", 4, false);
    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Layout Pad", device);

    // Objects in another order, by GUID, by kind and by instance number, with
    // optional ones the controller lacks or has already given.
    DIOBJECTDATAFORMAT objects[] = {
        {nullptr, 0, DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(2), 0},
        {&GUID_YAxis, 4, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0},
        {&GUID_ZAxis, 8, DIDFT_AXIS | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
        {nullptr, 12, DIDFT_ABSAXIS | DIDFT_ANYINSTANCE, 0},  // the axis still free: X
        {&GUID_Button, 16, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0},
        {nullptr, 17, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0},
        {nullptr, 18, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(2) | DIDFT_OPTIONAL, 0},  // taken at 0
        {nullptr, 19, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(9) | DIDFT_OPTIONAL, 0},  // no such button
        {nullptr, 20, DIDFT_POV | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    };
    // Nine objects are matched in order, each taking what is still free: button 2 at 0, Y at 4, X
    // at 12, then buttons 0 and 1 at 16 and 17. The optional ones at 8, 18, 19 and 20 find
    // nothing. The last object ends at byte 24, and the size of 28 leaves 4 bytes that belong to
    // none.
    const DIDATAFORMAT format = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_ABSAXIS, 28,
                                 static_cast<DWORD>(std::size(objects)), objects};
    CHECK(device->Acquire() == DIERR_INVALIDPARAM);  // no format yet
    REQUIRE(device->SetDataFormat(&format) == DI_OK);

    // Ranges: every axis, then X alone by its offset in this layout.
    DIPROPRANGE range{};
    range.diph = {sizeof range, sizeof range.diph, 0, DIPH_DEVICE};
    range.lMin = -10;
    range.lMax = 10;
    // The range for the whole device reaches both axes. The next call narrows only X to 0 to 100,
    // so Y must keep -10 to 10.
    REQUIRE(device->SetProperty(DIPROP_RANGE, &range.diph) == DI_OK);
    range.diph.dwObj = 12;
    range.diph.dwHow = DIPH_BYOFFSET;
    range.lMin = 0;
    range.lMax = 100;
    REQUIRE(device->SetProperty(DIPROP_RANGE, &range.diph) == DI_OK);
    range.diph.dwObj = 16;  // a button has no range
    // The object exists but is no axis, hence DIERR_UNSUPPORTED. Offset 8 belongs to the optional
    // Z axis that was not matched, hence DIERR_OBJECTNOTFOUND below.
    CHECK(device->SetProperty(DIPROP_RANGE, &range.diph) == DIERR_UNSUPPORTED);
    range.diph.dwObj = 8;  // nothing there
    CHECK(device->SetProperty(DIPROP_RANGE, &range.diph) == DIERR_OBJECTNOTFOUND);

    // The objects report their offsets in this layout.
    std::vector<std::pair<std::string, DWORD>> listed;
    REQUIRE(device->EnumObjects(CollectObject, &listed, DIDFT_ALL) == DI_OK);
    // Axes come first and then buttons by instance, whatever the layout's order. Button 3 is not
    // in the layout, so it reports its place in the standard joystick record: buttons start at 48
    // there, and 48 + 3 is 51.
    const std::vector<std::pair<std::string, DWORD>> expectedObjects = {
        {"X Axis", 12}, {"Y Axis", 4}, {"Button 0", 16}, {"Button 1", 17}, {"Button 2", 0}, {"Button 3", 51}};
    CHECK(listed == expectedObjects);  // button 3 is not in the layout: its joystick offset

    REQUIRE(JorvelVirtualGamepads_SetState(pad, 1, -1, 0x5) == 1);  // buttons 0 and 2
    REQUIRE(device->Acquire() == DI_OK);
    // A second Acquire changes nothing and says so with DI_NOEFFECT, a success code. Checks for
    // DI_OK therefore need the device to be released first.
    CHECK(device->Acquire() == DI_NOEFFECT);
    BYTE data[28];
    // A fill that no object produces, so a byte the device skips is seen, including those between
    // the objects.
    std::memset(data, 0xCC, sizeof data);
    CHECK(device->GetDeviceState(24, data) == DIERR_INVALIDPARAM);  // not the layout's size
    REQUIRE(device->GetDeviceState(sizeof data, data) == DI_OK);
    LONG x, y;
    // Copied out because the buffer is plain bytes; reading a LONG through a cast pointer would
    // break the aliasing rules.
    std::memcpy(&x, data + 12, 4);
    std::memcpy(&y, data + 4, 4);
    // Each axis uses its own range: x at 1 is the top of 0 to 100, and y at -1 is the bottom of
    // -10 to 10.
    CHECK(x == 100);
    CHECK(y == -10);
    CHECK(data[0] == 0x80);   // button 2
    CHECK(data[16] == 0x80);  // button 0
    CHECK(data[17] == 0);     // button 1
    // Bytes 1 to 3 lie between button 2 and Y and belong to no object. The device writes zero
    // there, as it does at offset 8, where the Z axis found no match, and in the last 4 bytes.
    CHECK(AllBytesAre(data + 1, 3, 0));
    CHECK(AllBytesAre(data + 8, 4, 0));
    CHECK(AllBytesAre(data + 18, 2, 0));    // optional buttons it has not: zero
    CHECK(AllBytesAre(data + 20, 4, 0xFF));  // an optional hat it has not: centred
    CHECK(AllBytesAre(data + 24, 4, 0));

    // The layout is fixed while the device is acquired. Even setting the same format again is
    // refused, until Unacquire.
    CHECK(device->SetDataFormat(&format) == DIERR_ACQUIRED);
    // A range may change while acquired, as on Windows.
    range.diph.dwObj = 12;
    range.lMin = -100;
    range.lMax = 100;
    REQUIRE(device->SetProperty(DIPROP_RANGE, &range.diph) == DI_OK);
    REQUIRE(device->GetDeviceState(sizeof data, data) == DI_OK);
    std::memcpy(&x, data + 12, 4);
    CHECK(x == 100);
    REQUIRE(device->Unacquire() == DI_OK);
    CHECK(device->Unacquire() == DI_NOEFFECT);
    CHECK(device->GetDeviceState(sizeof data, data) == DIERR_NOTACQUIRED);
}

TEST_CASE_FIXTURE(Fixture, "data formats the controller cannot serve are refused") {
    Attach("Strict Pad", 4, false);
    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Strict Pad", device);

    // Each row is a format with a single object, so a refusal points to that object, the flags or
    // the total size.
    struct Case {
        const char* what;
        DIOBJECTDATAFORMAT object;
        DWORD flags;
        DWORD dataSize;
        HRESULT result;
    };
    // The limits, with numbers: instance 4 would be a fifth button of four, and an axis at 8 would
    // need bytes 8 to 11 of an 8-byte record. A button takes one byte and needs no alignment, so
    // offset 7, the last byte, is accepted.
    const Case cases[] = {
        {"a required axis it lacks", {&GUID_ZAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0}, DIDF_ABSAXIS, 8,
         DIERR_INVALIDPARAM},
        {"a required button it lacks", {nullptr, 0, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(4), 0}, DIDF_ABSAXIS, 8,
         DIERR_INVALIDPARAM},
        {"an axis off its 4-byte place", {&GUID_XAxis, 2, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0}, DIDF_ABSAXIS, 8,
         DIERR_INVALIDPARAM},
        {"an axis past the end", {&GUID_XAxis, 8, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0}, DIDF_ABSAXIS, 8,
         DIERR_INVALIDPARAM},
        {"a size not a multiple of 4", {&GUID_XAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0}, DIDF_ABSAXIS, 6,
         DIERR_INVALIDPARAM},
        {"relative axes", {&GUID_XAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0}, DIDF_RELAXIS, 8, DIERR_UNSUPPORTED},
        {"a button as its only object", {nullptr, 7, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0}, DIDF_ABSAXIS, 8, DI_OK},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // The format's object pointer is not const, so it cannot point into the const table. The
        // copy lives until SetDataFormat has returned.
        DIOBJECTDATAFORMAT object = c.object;
        const DIDATAFORMAT format = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), c.flags, c.dataSize, 1,
                                     &object};
        CHECK(device->SetDataFormat(&format) == c.result);
    }
    // A copy of a format that works, with one field changed. 12 is not the size of an object
    // record in a 32-bit or a 64-bit build.
    DIDATAFORMAT wrongSize = GamepadFormat();
    wrongSize.dwObjSize = 12;
    CHECK(device->SetDataFormat(&wrongSize) == DIERR_INVALIDPARAM);
}

TEST_CASE_FIXTURE(Fixture, "cooperative levels: checked flags and windows, exclusive access for one device") {
    Attach("Shared Pad", 4, false);
    DirectInput direct(module);
    // Two device objects on the same controller, because exclusive access is contested between
    // devices, even within one process.
    Com<IDirectInputDevice8A> first;
    Com<IDirectInputDevice8A> second;
    direct.Create("Shared Pad", first);
    direct.Create("Shared Pad", second);
    for (IDirectInputDevice8A* device : {first.get(), second.get()})
        REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);

    // A level needs exactly one of exclusive and nonexclusive and exactly one of foreground and
    // background. This call gives both of the first pair, the next gives none of the second.
    CHECK(first->SetCooperativeLevel(window.Handle(), DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_BACKGROUND) ==
          DIERR_INVALIDPARAM);
    CHECK(first->SetCooperativeLevel(window.Handle(), DISCL_NONEXCLUSIVE) == DIERR_INVALIDPARAM);
    // Foreground cooperation depends on a window, so a null one is refused with E_HANDLE. In the
    // background without exclusive access, null is accepted.
    CHECK(first->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND) == E_HANDLE);
    CHECK(first->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND) == DI_OK);

    // Asking for exclusive access reserves nothing: both devices are granted the level, and the
    // conflict appears only at the second Acquire.
    REQUIRE(first->SetCooperativeLevel(window.Handle(), DISCL_EXCLUSIVE | DISCL_BACKGROUND) == DI_OK);
    REQUIRE(second->SetCooperativeLevel(window.Handle(), DISCL_EXCLUSIVE | DISCL_BACKGROUND) == DI_OK);
    REQUIRE(first->Acquire() == DI_OK);
    CHECK(second->Acquire() == DIERR_OTHERAPPHASPRIO);
    REQUIRE(first->Unacquire() == DI_OK);
    CHECK(second->Acquire() == DI_OK);
    // The device is released while still acquired, without Unacquire. The first one's Acquire
    // succeeds next only because destroying a device also ends its hold on the controller.
    CHECK(second.Release() == 0);  // gives the controller up with the device
    CHECK(first->Acquire() == DI_OK);
}

TEST_CASE_FIXTURE(Fixture, "a controller detached while open answers as an unplugged one") {
    const int32_t pad = Attach("Leaving Pad", 16, false);
    JorvelGamepadManager manager = List();
    // Saved before the detach: the tests of reopening and of the device status below need the GUID
    // of a controller that has gone.
    const JorvelGamepadDeviceInfo info = Info(manager, 0);
    JorvelGamepad gamepad = Open(manager, 0);
    REQUIRE(JorvelVirtualGamepads_SetState(pad, 1, 1, 1) == 1);
    CHECK(Read(gamepad).x == 1000);

    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Leaving Pad", device);
    REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);
    REQUIRE(device->Acquire() == DI_OK);

    REQUIRE(JorvelVirtualGamepads_Detach(pad) == 1);
    // An index is spent after one Detach: a second one and a SetState both answer 0. That is also
    // what lets the fixture detach it again at the end.
    CHECK(JorvelVirtualGamepads_Detach(pad) == 0);
    CHECK(JorvelVirtualGamepads_SetState(pad, 0, 0, 0) == 0);
    CHECK(JorvelVirtualGamepads_GetCount() == 0);

    // Through the library: every read fails with the platform's code and a zero state.
    for (int read = 0; read < 2; ++read) {
        JorvelGamepadState state;
        // Filled with a pattern first, so the zero check shows that the failed read cleared the
        // record. Two rounds show that the answer does not change after the first.
        std::memset(&state, 0x55, sizeof state);
        CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == DIERR_UNPLUGGED);
        CHECK(AllBytesAre(&state, sizeof state, 0));
    }
    // The manager's list is a snapshot; a new one no longer has it, nor can
    // the GUID be opened again.
    CHECK(api.Jorvel_GamepadManager_GetDeviceCount(manager) == 1);
    CHECK(api.Jorvel_GamepadManager_GetDeviceCount(List()) == 0);
    JorvelGamepad again = NewGamepad();
    // The old manager still lists the controller, but opening asks for it afresh and finds nothing
    // registered under that GUID.
    CHECK(api.Jorvel_Gamepad_Initialize(again, window.Handle(), manager, &info.instanceGuid) == DIERR_DEVICENOTREG);

    // Directly, as Windows answers: the acquired device has lost its input
    // on every read until Acquire says it is unplugged.
    JorvelGamepadState state;
    // Two rounds, because the loss is reported on each read here. Losing the foreground differs:
    // there the second read already answers DIERR_NOTACQUIRED.
    for (int read = 0; read < 2; ++read) {
        CAPTURE(read);
        CHECK(device->GetDeviceState(sizeof state, &state) == DIERR_INPUTLOST);
        DWORD count = 1;
        DIDEVICEOBJECTDATA data;
        // No buffer size was set, which alone would give DIERR_NOTBUFFERED. The lost input is
        // reported ahead of that.
        CHECK(device->GetDeviceData(sizeof data, &data, &count, DIGDD_PEEK) == DIERR_INPUTLOST);
        CHECK(device->Poll() == DIERR_INPUTLOST);
    }
    // The failed Acquire also ends the old acquisition. From here on reads and polls answer
    // DIERR_NOTACQUIRED, and Unacquire has nothing left to do.
    CHECK(device->Acquire() == DIERR_UNPLUGGED);
    CHECK(device->GetDeviceState(sizeof state, &state) == DIERR_NOTACQUIRED);
    CHECK(device->Poll() == DIERR_NOTACQUIRED);
    CHECK(device->Unacquire() == DI_NOEFFECT);
    DIDEVCAPS caps{};
    caps.dwSize = sizeof caps;
    // Capabilities can still be read without the controller; only the attached flag has gone.
    REQUIRE(device->GetCapabilities(&caps) == DI_OK);
    CHECK((caps.dwFlags & DIDC_ATTACHED) == 0);
    // The module still knows the GUID of a controller it once had and answers DI_NOTATTACHED, a
    // success code. A GUID it has never seen gives DIERR_DEVICENOTREG.
    CHECK(direct.object->GetDeviceStatus(ToGuid(info.instanceGuid)) == DI_NOTATTACHED);
    CHECK(direct.Devices().empty());
}

TEST_CASE_FIXTURE(Fixture, "an unknown GUID gets the platform's not-registered result and the gamepad stays empty") {
    Attach("Known Pad", 4, false);
    JorvelGamepadManager manager = List();
    JorvelGamepad gamepad = NewGamepad();
    const JorvelGuid nobody = {0x0BADF00D, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &nobody) == DIERR_DEVICENOTREG);
    CHECK(api.Jorvel_Gamepad_GetButtonCount(gamepad) == 0);
    JorvelGamepadState state;
    // A gamepad that was not opened fails with the library's own code, not with one from
    // DirectInput.
    CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == JORVEL_E_FAIL);

    const JorvelGamepadDeviceInfo known = Info(manager, 0);
    // The failed attempt must leave the gamepad usable: the same object opens a known controller
    // afterwards.
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &known.instanceGuid) == 0);
    CHECK(api.Jorvel_Gamepad_GetButtonCount(gamepad) == 4);

    DirectInput direct(module);
    // A non-null start value, so the null check after the call shows that CreateDevice cleared the
    // pointer on failure.
    IDirectInputDevice8A* device = reinterpret_cast<IDirectInputDevice8A*>(1);
    CHECK(direct.object->CreateDevice(ToGuid(nobody), &device, nullptr) == DIERR_DEVICENOTREG);
    CHECK(device == nullptr);
    // The system keyboard's GUID is known to the platform, but this module serves only its
    // attached controllers and answers as for any unknown GUID.
    CHECK(direct.object->CreateDevice(GUID_SysKeyboard, &device, nullptr) == DIERR_DEVICENOTREG);
    CHECK(direct.object->GetDeviceStatus(ToGuid(nobody)) == DIERR_DEVICENOTREG);
}

TEST_CASE_FIXTURE(Fixture, "a null GUID is refused by the library before the module, and by the module itself") {
    Attach("Known Pad", 4, false);
    JorvelGamepadManager manager = List();
    JorvelGamepad gamepad = NewGamepad();
    // The library answers JORVEL_E_FAIL. The module itself gives E_POINTER for a null GUID, as
    // seen below, so the code tells which of the two refused.
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, nullptr) == JORVEL_E_FAIL);
    CHECK(api.Jorvel_Gamepad_GetButtonCount(gamepad) == 0);
    const JorvelGamepadDeviceInfo known = Info(manager, 0);
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &known.instanceGuid) == 0);

    // Called as a C host can call them, with a null pointer for the GUID.
    DirectInput direct(module);
    IDirectInputDevice8A* device = reinterpret_cast<IDirectInputDevice8A*>(1);
    // LPUNKNOWN{} instead of nullptr, because the template builds the method's signature from the
    // argument types and nullptr would give the wrong one. The out pointer is cleared although the
    // GUID is null.
    CHECK(pads::CallWithNullGuid(direct.object.get(), pads::kCreateDeviceSlot, &device, LPUNKNOWN{}) == E_POINTER);
    CHECK(device == nullptr);
    CHECK(pads::CallWithNullGuid(direct.object.get(), pads::kGetDeviceStatusSlot) == E_POINTER);
}

TEST_CASE_FIXTURE(Fixture, "a controller attached after the manager listed is not in its list, yet can be opened") {
    Attach("Early Pad", 4, false);
    JorvelGamepadManager manager = List();
    // Attached after the first manager was initialized, which is what keeps it out of that
    // manager's list.
    const int32_t late = Attach("Late Pad", 6, false);
    CHECK(api.Jorvel_GamepadManager_GetDeviceCount(manager) == 1);
    CHECK(std::string(Info(manager, 0).instanceName) == "Early Pad");
    JorvelGamepadDeviceInfo beyond;
    std::memset(&beyond, 0xAB, sizeof beyond);
    // Index 1 is one past the end of a list of one. The call has no result to check, so the zeroed
    // record is the only sign that there is no such controller.
    api.Jorvel_GamepadManager_GetDeviceInfo(manager, 1, &beyond);
    CHECK(AllBytesAre(&beyond, sizeof beyond, 0));

    JorvelGamepadManager later = List();
    REQUIRE(api.Jorvel_GamepadManager_GetDeviceCount(later) == 2);
    const JorvelGamepadDeviceInfo info = Info(later, 1);
    CHECK(std::string(info.instanceName) == "Late Pad");
    // The first manager's DirectInput object knows it: only its list is old.
    JorvelGamepad gamepad = NewGamepad();
    REQUIRE(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &info.instanceGuid) == 0);
    // Mask 0x20 is bit 5, the last of this pad's 6 buttons, so it also shows that the right
    // controller was opened.
    REQUIRE(JorvelVirtualGamepads_SetState(late, -1, 0, 0x20) == 1);
    const JorvelGamepadState state = Read(gamepad);
    CHECK(state.x == -1000);
    CHECK(state.buttons[5] == 0x80);
}

TEST_CASE_FIXTURE(Fixture, "the host interface refuses what it cannot attach or set, and gives no index twice") {
    // The table below keeps pointers into these two strings, so they must outlive it. They sit on
    // either side of the name limit.
    const std::string longest(JORVEL_VIRTUAL_GAMEPADS_MAX_NAME, 'n');
    const std::string tooLong(JORVEL_VIRTUAL_GAMEPADS_MAX_NAME + 1, 'n');
    struct AttachCase {
        const char* what;
        const char* name;
        uint32_t buttons;
        bool attaches;
    };
    // Three rows fail and three attach. The limits are 32 buttons and
    // JORVEL_VIRTUAL_GAMEPADS_MAX_NAME characters; no buttons and an empty name are allowed, but a
    // null name is not.
    const AttachCase attachCases[] = {
        {"no name", nullptr, 4, false},          {"33 buttons", "Pad", 33, false},
        {"a name too long", tooLong.c_str(), 4, false}, {"the longest name", longest.c_str(), 4, true},
        {"32 buttons", "Pad", 32, true},         {"no buttons, empty name", "", 0, true},
    };
    int32_t previous = -1;
    for (const AttachCase& c : attachCases) {
        CAPTURE(c.what);
        // Calls the module and not the fixture's Attach, which would end the test on a refusal.
        // The indexes that succeed are therefore added to attached by hand, so that the fixture
        // gives them back.
        const int32_t index = JorvelVirtualGamepads_Attach(c.name, c.buttons, 0);
        if (!c.attaches) {
            CHECK(index == JORVEL_VIRTUAL_GAMEPADS_FAILED);
            continue;
        }
        REQUIRE(index > previous);  // detached indexes of earlier cases are not given again
        attached.push_back(index);
        previous = index;
    }
    CHECK(JorvelVirtualGamepads_GetCount() == 3);
    DirectInput direct(module);
    const std::vector<DIDEVICEINSTANCEA> devices = direct.Devices();
    REQUIRE(devices.size() == 3);
    CHECK(std::string(devices[0].tszInstanceName) == longest);

    // The second success is the 32-button row. The refused 33-button row has the same name, so
    // opening "Pad" below finds just this one.
    const int32_t pad = attached[1];  // 32 buttons
    Com<IDirectInputDevice8A> device;
    direct.Create("Pad", device);
    REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);
    REQUIRE(device->Acquire() == DI_OK);
    REQUIRE(JorvelVirtualGamepads_SetState(pad, 0.5f, 0.5f, 0x3) == 1);

    struct SetCase {
        const char* what;
        int32_t index;
        float x, y;
    };
    // Each row breaks one rule. Not-a-number compares false with both limits, so a test for below
    // -1 or above 1 alone would let it through.
    const SetCase setCases[] = {
        {"x above 1", pad, 1.01f, 0}, {"y below -1", pad, 0, -1.5f}, {"x not a number", pad, std::nanf(""), 0},
        {"no such index", 1 << 30, 0, 0}, {"a negative index", -1, 0, 0},
    };
    for (const SetCase& c : setCases) {
        CAPTURE(c.what);
        // The buttons are passed as 0 while the state before has two pressed, so a refused call
        // that still took effect would be seen in the final read.
        CHECK(JorvelVirtualGamepads_SetState(c.index, c.x, c.y, 0) == 0);
    }
    CHECK(JorvelVirtualGamepads_SetRawState(pad, -1, 0, 0) == 0);
    CHECK(JorvelVirtualGamepads_SetRawState(pad, 0, 65536, 0) == 0);
    CHECK(JorvelVirtualGamepads_Detach(-1) == 0);
    // Nothing refused changed the state.
    JorvelGamepadState state;
    REQUIRE(device->GetDeviceState(sizeof state, &state) == DI_OK);
    // Half way to the right is (0.5 + 1) / 2 of 65535, that is 49151.25, rounded to 49151.
    CHECK(state.x == 49151);  // three quarters of the raw range, rounded
    CHECK(state.buttons[0] == 0x80);
    CHECK(state.buttons[1] == 0x80);
    CHECK(state.buttons[2] == 0);
}

// Sets whole states, each with x equal to y and every button pressed or none,
// until told to stop.
struct Writer {
    int32_t pad;
    // Shared by two threads and touched only through the Interlocked calls while the writer runs,
    // which need a LONG.
    volatile LONG stop = 0;

    // Static, because CreateThread takes a plain function; the Writer itself arrives as the
    // context and must live until the thread has ended.
    static DWORD WINAPI Run(LPVOID context) {
        auto* writer = static_cast<Writer*>(context);
        // Exchanging 0 for 0 changes nothing and returns the current value, which makes it an
        // atomic read of the flag.
        for (uint32_t i = 0; InterlockedCompareExchange(&writer->stop, 0, 0) == 0; ++i) {
            const bool high = (i & 1) != 0;
            // One call carries both axes and the buttons, and successive states differ in all of
            // them. A read that mixes two states therefore contradicts itself.
            JorvelVirtualGamepads_SetState(writer->pad, high ? 1.0f : -1.0f, high ? 1.0f : -1.0f,
                                           high ? 0xFFFFu : 0u);
        }
        return 0;
    }
};

TEST_CASE_FIXTURE(Fixture, "states set on another thread are read whole") {
    Writer writer{Attach("Busy Pad", 16, false)};
    JorvelGamepad gamepad = Open(List(), 0);
    // Without this the pad would start centred, and a read before the thread's first write would
    // find x at 0 and count as torn.
    REQUIRE(JorvelVirtualGamepads_SetState(writer.pad, -1, -1, 0) == 1);  // whole before the thread's first
    HANDLE thread = CreateThread(nullptr, 0, Writer::Run, &writer, 0, nullptr);
    REQUIRE(thread != nullptr);
    // Failures are counted, not checked one by one. A REQUIRE that left the loop early would
    // destroy writer while the thread still uses it.
    int torn = 0;
    for (int read = 0; read < 20000; ++read) {
        JorvelGamepadState state;
        if (api.Jorvel_Gamepad_GetState(gamepad, &state) != 0) {
            ++torn;
            continue;
        }
        const bool high = state.x == 1000;
        // x decides which of the two states was read, and the rest must agree. With x at 1000, a y
        // of -1000 or a single released button makes the read torn, as does any x other than 1000
        // or -1000.
        bool whole = (high || state.x == -1000) && state.y == state.x;
        for (uint8_t button : state.buttons) whole = whole && button == (high ? 0x80 : 0);
        torn += whole ? 0 : 1;
    }
    // The order matters: raise the flag, wait until the thread has returned, then close its
    // handle. Only then may writer and the fixture's gamepad go away.
    InterlockedExchange(&writer.stop, 1);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CHECK(torn == 0);
}

TEST_CASE_FIXTURE(Fixture, "the standard joystick formats read the hats the controller lacks as centred") {
    const int32_t pad = Attach("Classic Pad", 8, false);
    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Classic Pad", device);
    REQUIRE(JorvelVirtualGamepads_SetState(pad, -1, 1, 0x81) == 1);

    // c_dfDIJoystick2 extends c_dfDIJoystick: the first 80 bytes agree.
    struct Format {
        const char* name;
        const DIDATAFORMAT* format;
        DWORD size;
    };
    for (const Format& f : {Format{"c_dfDIJoystick", &c_dfDIJoystick, sizeof(DIJOYSTATE)},
                            Format{"c_dfDIJoystick2", &c_dfDIJoystick2, sizeof(DIJOYSTATE2)}}) {
        CAPTURE(f.name);
        REQUIRE(device->SetDataFormat(f.format) == DI_OK);
        REQUIRE(device->Acquire() == DI_OK);
        // The larger record serves both formats; f.size tells the device how much of it the
        // current format covers.
        DIJOYSTATE2 state;
        std::memset(&state, 0x55, sizeof state);
        REQUIRE(device->GetDeviceState(f.size, &state) == DI_OK);
        CHECK(state.lX == 0);
        CHECK(state.lY == 65535);
        // The standard formats mark their objects optional, so a pad with two axes is accepted and
        // the axes it lacks read 0.
        CHECK(state.lZ == 0);
        CHECK(state.lRz == 0);
        CHECK(AllBytesAre(state.rglSlider, sizeof state.rglSlider, 0));
        for (DWORD hat : state.rgdwPOV) CHECK(hat == 0xFFFFFFFFu);  // centred, not "pushed north"
        CHECK(state.rgbButtons[0] == 0x80);
        CHECK(state.rgbButtons[7] == 0x80);
        CHECK(AllBytesAre(state.rgbButtons + 1, 6, 0));
        // Buttons 8 and up do not exist on this pad and must read as released: 24 more in
        // DIJOYSTATE, 120 more in DIJOYSTATE2.
        CHECK(AllBytesAre(state.rgbButtons + 8, (f.size == sizeof(DIJOYSTATE) ? 32 : 128) - 8, 0));
        // The fields from lVX on exist only in the larger format. With the smaller one they still
        // hold the 0x55 fill.
        if (f.size == sizeof(DIJOYSTATE2))
            CHECK(AllBytesAre(&state.lVX, sizeof state - offsetof(DIJOYSTATE2, lVX), 0));
        // The next round sets another format, which is refused while the device is acquired.
        REQUIRE(device->Unacquire() == DI_OK);
    }
}

TEST_CASE_FIXTURE(Fixture, "axis values are symmetric about the centre of the range") {
    // A pad without buttons still takes GamepadFormat, because the format marks its 16 buttons as
    // optional.
    const int32_t pad = Attach("Even Pad", 0, false);
    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Even Pad", device);
    REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);

    struct Case {
        float x;
        LONG min, max;
        LONG read;
    };
    // Values between two whole numbers round away from the centre. In 0 to 6, x = 0.5 lies at 4.5
    // and reads 5, and x = -0.5 lies at 1.5 and reads 1, both 2 from the centre 3. Rounding both
    // upwards would give 5 and 2.
    const Case cases[] = {
        {-0.5f, -1, 1, -1}, {0.5f, -1, 1, 1},         {0.0f, -1, 1, 0},        {-0.5f, 0, 6, 1},
        {0.5f, 0, 6, 5},    {0.0f, 0, 65535, 32767}, {-1.0f, 0, 65535, 0},    {1.0f, 0, 65535, 65535},
    };
    for (const Case& c : cases) {
        CAPTURE(c.x);
        CAPTURE(c.min);
        CAPTURE(c.max);
        DIPROPRANGE range{};
        range.diph = {sizeof range, sizeof range.diph, 0, DIPH_DEVICE};
        range.lMin = c.min;
        range.lMax = c.max;
        REQUIRE(device->SetProperty(DIPROP_RANGE, &range.diph) == DI_OK);
        // y gets the opposite of x, so each round reads a value and its mirror image together.
        REQUIRE(JorvelVirtualGamepads_SetState(pad, c.x, -c.x, 0) == 1);
        REQUIRE(device->Acquire() == DI_OK);
        JorvelGamepadState state;
        REQUIRE(device->GetDeviceState(sizeof state, &state) == DI_OK);
        CHECK(state.x == c.read);
        // The mirror of a reading is min + max - read: for 5 in 0 to 6 that is 1. At x = 0 both
        // axes are centred and must be equal. The formula would fail there, since the centre of 0
        // to 65535 is 32767.5 and 65535 - 32767 is 32768.
        CHECK(state.y == (c.x == 0 ? c.read : c.min + c.max - c.read));
        // Without this the next round's Acquire would return DI_NOEFFECT and fail its check for
        // DI_OK.
        REQUIRE(device->Unacquire() == DI_OK);
    }
}

TEST_CASE_FIXTURE(Fixture, "another window taking the foreground: the input is lost once, then Acquire refuses") {
    const int32_t pad = Attach("Focus Pad", 4, false);
    JorvelGamepad gamepad = Open(List(), 0);  // the library asks for foreground cooperation
    REQUIRE(JorvelVirtualGamepads_SetState(pad, 1, 0, 1) == 1);
    CHECK(Read(gamepad).x == 1000);

    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Focus Pad", device);
    REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);
    // Foreground cooperation ties the acquisition to this window being in front, and that is what
    // the other window takes away.
    REQUIRE(device->SetCooperativeLevel(window.Handle(), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND) == DI_OK);
    REQUIRE(device->Acquire() == DI_OK);
    JorvelGamepadState state;
    REQUIRE(device->GetDeviceState(sizeof state, &state) == DI_OK);
    {
        host::Window other{80, 60, "Another window"};
        // The whole block rests on the new window really being in front, so the test stops here if
        // it is not.
        REQUIRE(GetForegroundWindow() == other.Handle());
        // The first read reports the loss and ends the acquisition, so the second finds a device
        // that is not acquired. Acquire then refuses for as long as the other window is in front.
        CHECK(device->GetDeviceState(sizeof state, &state) == DIERR_INPUTLOST);
        CHECK(device->GetDeviceState(sizeof state, &state) == DIERR_NOTACQUIRED);
        CHECK(device->Acquire() == DIERR_OTHERAPPHASPRIO);

        // Through the library: the platform's answer and a cleared record, on every read.
        for (int read = 0; read < 2; ++read) {
            std::memset(&state, 0x55, sizeof state);
            // The code is the one Acquire gives above, not DIERR_INPUTLOST, and it stays the same
            // on the second read.
            CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == DIERR_OTHERAPPHASPRIO);
            CHECK(AllBytesAre(&state, sizeof state, 0));
        }
    }
    // The other window has gone at the end of its block. The fixture's window is brought to the
    // front and its messages are handled before the check that it really is there.
    SetForegroundWindow(window.Handle());
    host::PumpMessages();
    REQUIRE(GetForegroundWindow() == window.Handle());
    // The library's gamepad reads again without being opened anew, while the device used directly
    // needs an Acquire of its own.
    CHECK(Read(gamepad).x == 1000);
    CHECK(device->Acquire() == DI_OK);
}

TEST_CASE("a host linking dinput8 too gets the platform's DirectInput8Create, whatever the link order") {
    // This host links the module's import library first: were DirectInput8Create
    // in it, the call below would reach the module.
    HMODULE dinput8 = GetModuleHandleA("dinput8.dll");
    REQUIRE(dinput8 != nullptr);
    Com<IDirectInput8A> platform;
    // Calls the function the linker bound, not one looked up by name, so the result shows which
    // import library won.
    REQUIRE(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A, platform.OutVoid(),
                               nullptr) == DI_OK);
    HMODULE owner = nullptr;
    // A COM object begins with the pointer to its method table, which lies in the module that
    // implements it. The module owning that address is thus the object's maker. The flag leaves
    // its reference count alone, so there is nothing to free.
    REQUIRE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               *reinterpret_cast<LPCSTR*>(platform.get()), &owner));
    CHECK(owner == dinput8);

    // The module's is reached by name.
    HMODULE module = GetModuleHandleA("JorvelVirtualGamepads.dll");
    REQUIRE(module != nullptr);
    pads::Factory create = pads::ModuleFactory(module);
    REQUIRE((create != nullptr));
    Com<IDirectInput8A> virtualPads;
    // With both objects alive at once, the same ownership test gives dinput8 for one and the
    // module for the other, so the two factories coexist in one process.
    REQUIRE(create(GetModuleHandleA(nullptr), 0x0800, &IID_IDirectInput8A, virtualPads.OutVoid(), nullptr) == DI_OK);
    REQUIRE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               *reinterpret_cast<LPCSTR*>(virtualPads.get()), &owner));
    CHECK(owner == module);
}

}  // namespace
