// Opening a controller and reading its state.
#include "gamepad_fixture.h"
#include "input/gamepad.h"
#include "input/gamepad_manager.h"

namespace {

using fakes::Call;
using fakes::JournalIs;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how a gamepad is bound to one controller and how its state is read. Initialize needs a
// manager that holds a DirectInput object; it creates the device, then sets the data format, the
// axis ranges, reads the capabilities and sets the cooperative level. GetState acquires the
// device, polls it if the capabilities call for that, and reads into the caller's record. Whether
// a device is held decides the rest: without one, reads fail and binding may be tried again; with
// one, reads go to the device and binding is refused.
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);

// The instance GUID of controller 0 as the journal prints it; the 0xA given to fakes::Controller
// appears in the first group and in the last byte.
const std::string kGuidA = "{0000000A-1111-2222-3344-55667788990A}";

// Builds the expected journal up to the capabilities. The SetProperty lines stand between
// EnumObjects and GetCapabilities because the ranges are set during the axis enumeration, one line
// per axis: two axes give 3 + 2 + 1 = 6 lines. The cooperative level is left to the caller, since
// WindowArg is a protected member of the fixture.
std::vector<std::string> InitializeCalls(const std::vector<DWORD>& axisTypes) {
    std::vector<std::string> calls = {Call("dinput1.CreateDevice", kGuidA, nullptr), Call("device1.SetDataFormat"),
                                      Call("device1.EnumObjects", 2)};
    for (const DWORD type : axisTypes) calls.push_back(Call("device1.SetProperty", 4, type));
    calls.push_back(Call("device1.GetCapabilities"));
    return calls;
}

// A non-zero fill lets the tests tell a record that was zeroed from one that was never touched.
JorvelGamepadState Filled(uint8_t byte) {
    JorvelGamepadState state;
    std::memset(&state, byte, sizeof state);
    return state;
}

TEST_F(InputTest, InitializeOpensTheDeviceInTheFixedOrder) {
    JorvelGamepadManager manager = ReadyManager();
    JorvelGamepad gamepad = NewGamepad();
    const JorvelGuid guid = GuidOf(0);

    EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), 0);

    // The low byte 02 marks an absolute axis and the bits above it hold the instance number, so
    // these are axes 1 and 2.
    std::vector<std::string> expected = InitializeCalls({0x102, 0x202});
    // 6 combines DISCL_NONEXCLUSIVE (2) and DISCL_FOREGROUND (4).
    expected.push_back(Call("device1.SetCooperativeLevel", WindowArg(), 6));
    EXPECT_THAT(Journal(), JournalIs(expected));
    EXPECT_TRUE(dinput.enumObjectsGotTheDevice);
    EXPECT_THAT(dinput.enumObjectAnswers, ElementsAre(1, 1));
    // The capabilities record goes in with its size and nothing else.
    ASSERT_EQ(dinput.capsGiven.size(), 1u);
    DIDEVCAPS expectedCaps;
    std::memset(&expectedCaps, 0, sizeof expectedCaps);
    // DirectInput needs the size filled in before the call. The comparison below covers all 44
    // bytes, so an uninitialised field would show.
    expectedCaps.dwSize = 44;
    EXPECT_EQ(sizeof(DIDEVCAPS), 44u);
    EXPECT_EQ(Bytes(dinput.capsGiven[0]), Bytes(expectedCaps));
}

TEST_F(InputTest, TheDataFormatDescribesGamepadStateObjectByObject) {
    ReadyGamepad();
    ASSERT_EQ(dinput.formats.size(), 1u);
    const DIDATAFORMAT& format = dinput.formats[0];
    EXPECT_EQ(format.dwSize, sizeof(DIDATAFORMAT));  // 24 in the 32-bit DLL, 32 in the 64-bit one
    EXPECT_EQ(format.dwObjSize, sizeof(DIOBJECTDATAFORMAT));  // 16 in the 32-bit DLL, 24 in the 64-bit one
    // 1 is DIDF_ABSAXIS: axes report positions, not changes since the last read.
    EXPECT_EQ(format.dwFlags, 1u);
    // Two 4-byte axes and 16 one-byte buttons make 8 + 16 = 24 bytes and 2 + 16 = 18 objects. A
    // change to JorvelGamepadState has to be matched in the format, because the platform writes
    // straight into that record.
    EXPECT_EQ(format.dwDataSize, 24u);
    EXPECT_EQ(format.dwNumObjs, 18u);

    const std::vector<DIOBJECTDATAFORMAT>& objects = dinput.formatObjects[0];
    ASSERT_EQ(objects.size(), 18u);
    const GUID xAxis = {0xA36D02E0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
    const GUID yAxis = {0xA36D02E1, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const DIOBJECTDATAFORMAT& object = objects[i];
        EXPECT_EQ(object.dwFlags, 0u);
        if (i < 2) {
            ASSERT_NE(object.pguid, nullptr);
            EXPECT_TRUE(*object.pguid == (i == 0 ? xAxis : yAxis));
            EXPECT_EQ(object.dwOfs, 4 * i);
            // Type 02 is an absolute axis, and the FFFF above it accepts any instance number; the
            // button entries use 0C in the same way.
            EXPECT_EQ(object.dwType, 0x80FFFF02u);
        } else {
            // Without a GUID the slot takes any object of the matching type, so buttons are
            // assigned by type alone.
            EXPECT_EQ(object.pguid, nullptr);
            // The first button, i = 2, lies at offset 8 right after the axes, and the last, i =
            // 17, at 23, the final byte of the record.
            EXPECT_EQ(object.dwOfs, 8 + (i - 2));
            EXPECT_EQ(object.dwType, 0x80FFFF0Cu);
        }
    }
}

TEST_F(InputTest, EveryAbsoluteAxisGetsTheRangeAndARefusedRangeDoesNotFailInitialize) {
    dinput.controllers[0].axisTypes = {0x102, 0x202, 0x302, 0x0A02};
    // The second axis refuses the range; the others still get it.
    dinput.script.Queue("device1.SetProperty", S_OK);
    // Queued results are served in order: the first axis takes S_OK, the second this failure, and
    // the last two the fake's default.
    dinput.script.Queue("device1.SetProperty", static_cast<HRESULT>(0x80070057u));  // DIERR_INVALIDPARAM
    JorvelGamepadManager manager = ReadyManager();
    JorvelGamepad gamepad = NewGamepad();
    const JorvelGuid guid = GuidOf(0);

    EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), 0);

    EXPECT_THAT(dinput.enumObjectAnswers, ElementsAre(1, 1, 1, 1));
    // The refused range is recorded as well, so there is one entry for each of the four axes.
    ASSERT_EQ(dinput.ranges.size(), 4u);
    for (size_t i = 0; i < dinput.ranges.size(); ++i) {
        SCOPED_TRACE(i);
        const DIPROPRANGE& range = dinput.ranges[i];
        // The whole property is the 16-byte header plus two 4-byte limits, 24 bytes.
        EXPECT_EQ(range.diph.dwSize, 24u);
        EXPECT_EQ(range.diph.dwHeaderSize, 16u);
        EXPECT_EQ(range.diph.dwObj, dinput.controllers[0].axisTypes[i]);
        // 2 is DIPH_BYID, which makes dwObj an object identifier such as 0x302; by offset, the
        // third and fourth axes could not be named, as the data format has just two.
        EXPECT_EQ(range.diph.dwHow, 2u);
        EXPECT_EQ(range.lMin, -1000);
        EXPECT_EQ(range.lMax, 1000);
    }
}

TEST_F(InputTest, CapabilitiesDecidePollingAndTheButtonCount) {
    struct Case {
        DWORD flags;
        DWORD buttons;
        bool polls;
    };
    // Flag 0x8, the polled data format, is the one that turns polling on; 0x2 alone does not. The
    // button counts vary too, to show that 0 and values above 16 are reported as they are.
    const Case cases[] = {
        {0x1, 12, false},       // attached
        {0x1 | 0x2, 20, false},  // a polled device without a polled data format
        {0x1 | 0x8, 0, true},
        {0x1 | 0x2 | 0x8, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        dinput.controllers[0].capsFlags = c.flags;
        dinput.controllers[0].buttons = c.buttons;
        // Capabilities are read during Initialize, so each case needs a newly bound gamepad.
        JorvelGamepad gamepad = ReadyGamepad();
        // Gamepads from earlier cases stay open until TearDown and labels keep counting, so the
        // name is taken from the newest device.
        const std::string device = dinput.lastDevice->Label();
        EXPECT_EQ(Jorvel_Gamepad_GetButtonCount(gamepad), c.buttons);

        JorvelGamepadState state;
        ASSERT_EQ(Jorvel_Gamepad_GetState(gamepad, &state), 0);
        if (c.polls) {
            EXPECT_THAT(Journal(), JournalIs(Call(device + ".Acquire"), Call(device + ".Poll"),
                                             Call(device + ".GetDeviceState", 24)));
        } else {
            EXPECT_THAT(Journal(), JournalIs(Call(device + ".Acquire"), Call(device + ".GetDeviceState", 24)));
        }
    }
}

TEST_F(InputTest, GetStateHasThePlatformWriteStraightIntoTheHostBuffer) {
    dinput.controllers[0].buttons = 20;
    JorvelGamepadState& platformState = dinput.controllers[0].state;
    platformState.x = -1000;
    platformState.y = 437;
    // Buttons 0, 3, 6, 9, 12 and 15 are down; a copy shifted by one byte would not match.
    for (int k = 0; k < 16; ++k) platformState.buttons[k] = k % 3 == 0 ? 0x80 : 0;
    JorvelGamepad gamepad = ReadyGamepad();

    JorvelGamepadState state = Filled(0x55);
    EXPECT_EQ(Jorvel_Gamepad_GetState(gamepad, &state), 0);

    EXPECT_EQ(Bytes(state), Bytes(dinput.controllers[0].state));
    // Compares addresses, not contents: the platform must have been given the host's own record
    // rather than a temporary one.
    EXPECT_THAT(dinput.stateBuffers, ElementsAre(&state));
    EXPECT_EQ(Jorvel_Gamepad_GetButtonCount(gamepad), 20u);  // still 16 button bytes in the state
}

TEST_F(InputTest, GetStateResultsAndWhatTheBufferHoldsAfterEachStep) {
    // Turns polling on, so that all three steps of a read run and each can be made to fail.
    dinput.controllers[0].capsFlags = 0x8;
    dinput.controllers[0].state.x = 12;
    constexpr HRESULT kLost = DIERR_INPUTLOST;
    constexpr HRESULT kNotAcquired = DIERR_NOTACQUIRED;
    struct Case {
        const char* what;
        HRESULT acquire, poll, getState;
        HRESULT result;
        std::vector<std::string> calls;
        bool zeroed;
    };
    // A failure at any step ends the read and is returned, with the record zeroed. When all steps
    // succeed, the result is that of GetDeviceState alone, so S_FALSE from Acquire still ends in
    // S_OK.
    const Case cases[] = {
        {"all succeed", S_OK, S_OK, S_OK, S_OK, {"Acquire", "Poll", "GetDeviceState"}, false},
        {"positive acquire and poll are not returned", S_FALSE, DI_NOEFFECT, S_OK, S_OK,
         {"Acquire", "Poll", "GetDeviceState"}, false},
        {"positive state result is returned", S_OK, S_OK, 0x00000007, 0x00000007,
         {"Acquire", "Poll", "GetDeviceState"}, false},
        {"acquire fails", DIERR_OTHERAPPHASPRIO, S_OK, S_OK, DIERR_OTHERAPPHASPRIO, {"Acquire"}, true},
        {"poll fails", S_OK, kNotAcquired, S_OK, kNotAcquired, {"Acquire", "Poll"}, true},
        {"state fails", S_OK, S_OK, kLost, kLost, {"Acquire", "Poll", "GetDeviceState"}, true},
    };
    JorvelGamepad gamepad = ReadyGamepad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dinput.journal.Clear();
        dinput.script.Queue("device1.Acquire", c.acquire);
        dinput.script.Queue("device1.Poll", c.poll);
        dinput.script.Queue("device1.GetDeviceState", c.getState);

        JorvelGamepadState state = Filled(0x55);
        EXPECT_EQ(Jorvel_Gamepad_GetState(gamepad, &state), c.result);

        std::vector<std::string> calls;
        for (const std::string& method : c.calls)
            calls.push_back(method == "GetDeviceState" ? Call("device1." + method, 24) : Call("device1." + method));
        EXPECT_THAT(Journal(), JournalIs(calls));
        if (c.zeroed) {
            EXPECT_THAT(Bytes(state), Each(0));
        } else {
            EXPECT_EQ(state.x, 12);
        }
        // A read that stops early leaves results in the queue. Without this, the S_OK meant for
        // Poll in "acquire fails" would be served first in "poll fails" and hide its failure.
        dinput.script.Clear();
    }
    // After every failure the gamepad stays bound: the next read acquires again.
    dinput.journal.Clear();
    JorvelGamepadState state;
    EXPECT_EQ(Jorvel_Gamepad_GetState(gamepad, &state), 0);
    EXPECT_THAT(Journal(), JournalIs("device1.Acquire()", "device1.Poll()", "device1.GetDeviceState(24)"));
}

TEST_F(InputTest, AFailingInitializeStepLeavesTheStateItsPositionDecides) {
    struct Case {
        const char* method;
        size_t calls;        // journal lines up to and including the failing one
        bool keepsDevice;    // the device stays and the gamepad cannot be bound again
        uint32_t buttonCount;
    };
    // With two axes the journal holds CreateDevice (1), SetDataFormat (2), EnumObjects (3), two
    // SetProperty lines (4 and 5), GetCapabilities (6) and SetCooperativeLevel (7). The button
    // count stays 0 until the capabilities have been read, so only the last case reports 16.
    const Case cases[] = {
        {"CreateDevice", 1, false, 0},
        {"SetDataFormat", 2, true, 0},
        {"EnumObjects", 3, true, 0},
        {"GetCapabilities", 6, true, 0},
        {"SetCooperativeLevel", 7, true, 16},
    };
    constexpr HRESULT kFailure = static_cast<HRESULT>(0x80070057u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        fakes::DInput8 fresh;  // labels start again at dinput1 and device1
        fresh.controllers = {fakes::Controller(0xA, "Pad A")};
        const std::string label = std::string(c.method) == "CreateDevice" ? "dinput1." : "device1.";
        fresh.script.Queue(label + c.method, kFailure);
        // Manager and gamepad bypass the fixture's lists, because they must be deleted while this
        // pass's fake still exists; TearDown would come too late.
        JorvelGamepadManager manager = Jorvel_GamepadManager_New();
        ASSERT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), 0);
        fresh.journal.Clear();
        JorvelGamepad gamepad = Jorvel_Gamepad_New();
        JorvelGuid guid;
        std::memcpy(&guid, &fresh.controllers[0].instance, sizeof guid);

        EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), kFailure);
        EXPECT_EQ(fresh.journal.Lines().size(), c.calls);
        EXPECT_EQ(Jorvel_Gamepad_GetButtonCount(gamepad), c.buttonCount);

        fresh.journal.Clear();
        JorvelGamepadState state = Filled(0x55);
        if (c.keepsDevice) {
            // Still read through the half-configured device.
            EXPECT_EQ(Jorvel_Gamepad_GetState(gamepad, &state), S_OK);
            // No Poll line appears: the polled format flag is not known to the gamepad or not set
            // for this controller.
            EXPECT_THAT(fresh.journal.Lines(), JournalIs("device1.Acquire()", "device1.GetDeviceState(24)"));
            fresh.journal.Clear();
            EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), kFail);
            EXPECT_THAT(fresh.journal.Lines(), IsEmpty());
        } else {
            EXPECT_EQ(Jorvel_Gamepad_GetState(gamepad, &state), kFail);
            EXPECT_THAT(Bytes(state), Each(0));
            EXPECT_THAT(fresh.journal.Lines(), IsEmpty());
            // Empty again, so it can be bound.
            EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), S_OK);
        }
        Jorvel_Gamepad_Delete(gamepad);
        Jorvel_GamepadManager_Delete(manager);
        // TearDown looks at the fixture's own ledger, so the references of this fake have to be
        // checked here.
        EXPECT_THAT(fresh.ledger.Problems(), IsEmpty());
    }
    // The fakes in the loop took over as the current one and are gone by now, so the fixture's
    // fake is put back before TearDown.
    fakes::DInput8::current = &dinput;
}

TEST_F(InputTest, InitializeNeedsAManagerWithDirectInputAndSucceedsOnce) {
    // Created directly, because the test deletes it halfway through while the gamepad is still in
    // use.
    JorvelGamepadManager manager = Jorvel_GamepadManager_New();
    JorvelGamepad gamepad = NewGamepad();
    const JorvelGuid guid = GuidOf(0);

    EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), kFail);
    EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), nullptr, &guid), kFail);
    EXPECT_THAT(Journal(), IsEmpty());

    ASSERT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), 0);
    dinput.journal.Clear();
    EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), 0);
    dinput.journal.Clear();
    // The binding is checked before any platform call, so the device already held is neither
    // replaced nor reconfigured.
    EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), kFail);
    EXPECT_THAT(Journal(), IsEmpty());

    // The gamepad keeps no reference to the manager: it outlives it.
    Jorvel_GamepadManager_Delete(manager);
    JorvelGamepadState state;
    EXPECT_EQ(Jorvel_Gamepad_GetState(gamepad, &state), 0);
}

TEST_F(InputTest, AnUnknownInstanceGuidGetsThePlatformsFailureAndLeavesTheGamepadEmpty) {
    JorvelGamepadManager manager = ReadyManager();
    JorvelGamepad gamepad = NewGamepad();
    // Matches neither controller of the fake, so CreateDevice itself reports the failure.
    const JorvelGuid unknown = {0xDEAD, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

    EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &unknown), DIERR_DEVICENOTREG);
    EXPECT_EQ(Jorvel_Gamepad_GetButtonCount(gamepad), 0u);
    JorvelGamepadState state = Filled(0x55);
    // With no device to ask, the read returns the fixed failure and still zeroes the record.
    EXPECT_EQ(Jorvel_Gamepad_GetState(gamepad, &state), kFail);
    EXPECT_THAT(Bytes(state), Each(0));
}

TEST_F(InputTest, DeleteUnacquiresThenReleasesTheDevice) {
    JorvelGamepadManager manager = ReadyManager();
    Jorvel_Gamepad_Delete(Jorvel_Gamepad_New());
    EXPECT_THAT(Journal(), IsEmpty());

    JorvelGamepad gamepad = Jorvel_Gamepad_New();
    const JorvelGuid guid = GuidOf(1);
    ASSERT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), 0);
    dinput.journal.Clear();
    Jorvel_Gamepad_Delete(gamepad);
    // Unacquire has to come first, since the device pointer may no longer be used after the
    // gamepad gives up its reference.
    EXPECT_THAT(Journal(), JournalIs("device1.Unacquire()", "device1.Release()"));
}

TEST_F(InputTest, NullGamepadHandleGetsTheFixedResults) {
    JorvelGamepadManager manager = ReadyManager();
    const JorvelGuid guid = GuidOf(0);
    Jorvel_Gamepad_Delete(nullptr);
    EXPECT_EQ(Jorvel_Gamepad_Initialize(nullptr, Window(), manager, &guid), kFail);
    JorvelGamepadState state = Filled(0x55);
    EXPECT_EQ(Jorvel_Gamepad_GetState(nullptr, &state), kFail);
    // A null handle leaves the record as it was, while a gamepad that exists but holds no device
    // zeroes it.
    EXPECT_THAT(Bytes(state), Each(0x55));
    EXPECT_EQ(Jorvel_Gamepad_GetButtonCount(nullptr), 0u);
    EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace

namespace {

// Calls both callbacks directly, without a fake. The second argument is the context through which
// a callback reaches its object; when it is null there is nothing to store into or configure, so
// it must return before using it, and still ask for the next item.
TEST(InputCallbacks, ANullContextIsSkippedAndEnumerationGoesOn) {
    DIDEVICEINSTANCEA device{};
    EXPECT_EQ(jorvel::GamepadManager::EnumDeviceCallback(&device, nullptr), DIENUM_CONTINUE);
    DIDEVICEOBJECTINSTANCEA axis{};
    EXPECT_EQ(jorvel::Gamepad::EnumAxisCallback(&axis, nullptr), DIENUM_CONTINUE);
}

}  // namespace
