// The gamepad manager and gamepads through the real ABI, against a
// stand-in DirectInput 8 module that reports two controllers.
#include <cstdio>
#include <cstring>

#include "doctest_main.h"
#include "host.h"
#include "stand_in_dinput.h"

namespace {

using host::kFail;

// DIDATAFORMAT and DIOBJECTDATAFORMAT each hold one pointer.
#ifdef _WIN64
constexpr char kFormatSizes[] = "size 32, objsize 24";
#else
// The 32-bit sizes are five 4-byte fields plus a 4-byte pointer, 24, and a pointer plus three
// 4-byte fields, 16. On 64-bit the pointer grows to 8 bytes and alignment adds 4 more, giving 32
// and 24.
constexpr char kFormatSizes[] = "size 24, objsize 16";
#endif

std::string Pointer(const void* pointer) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

struct Fixture {
    host::Jorvel& api = host::Api();
    stand_in::Module dinput;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    host::Window window{160, 120, "JorvelApi gamepad test"};
    JorvelGamepadManager manager = nullptr;

    Fixture() {
        REQUIRE(api.module != nullptr);
        REQUIRE(dinput.handle != nullptr);
        // The extra parentheses hand doctest a plain bool, so it does not take the comparison
        // apart to print the pointers.
        REQUIRE((dinput.journal != nullptr));
        REQUIRE((dinput.clear != nullptr));
        dinput.clear();
    }
    ~Fixture() { api.Jorvel_GamepadManager_Delete(manager); }

    // Call this at most once per case: a second call would overwrite the only handle to the first
    // manager, and the destructor could no longer delete it.
    void ListControllers() {
        manager = api.Jorvel_GamepadManager_New();
        REQUIRE(api.Jorvel_GamepadManager_Initialize(manager, dinput.handle, instance) == 0);
        dinput.clear();
    }

    // A gamepad on the controller with `guid`; the journal starts empty after it.
    JorvelGamepad Open(const GUID& guid) {
        // The caller owns the returned gamepad and must delete it. ListControllers has to come
        // first, because Initialize needs a ready manager.
        JorvelGamepad gamepad = api.Jorvel_Gamepad_New();
        JorvelGuid hostGuid;
        // GUID and JorvelGuid are separate types with the same bytes, so the value is copied over
        // instead of being cast.
        std::memcpy(&hostGuid, &guid, sizeof hostGuid);
        REQUIRE(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &hostGuid) == 0);
        dinput.clear();
        return gamepad;
    }
};

TEST_CASE_FIXTURE(Fixture, "the manager lists both controllers with their GUIDs and all 260 name bytes") {
    // Set up by hand, because ListControllers would clear the very journal lines this case
    // compares.
    manager = api.Jorvel_GamepadManager_New();
    CHECK(api.Jorvel_GamepadManager_Initialize(manager, dinput.handle, instance) == 0);
    // The manager's callback answers 1 for pad1 and pad2 still follows, so the enumeration is not
    // cut short after the first controller.
    CHECK(dinput.Lines() == std::vector<std::string>{
                                "DirectInput8Create(instance set, version 0x0800, IID_IDirectInput8A, outer null)",
                                "dinput.EnumDevices(4, flags 1)",
                                "pad1 answered 1",
                                "pad2 answered 1",
                            });
    REQUIRE(api.Jorvel_GamepadManager_GetDeviceCount(manager) == 2);

    struct Expected {
        GUID guid;
        const char* name;
    };
    // The order matters: index 0 must be the controller that was enumerated first.
    const Expected expected[] = {{stand_in::kPadOne, "Stand-in Pad"}, {stand_in::kPadTwo, "Stand-in Polled Pad"}};
    for (uint32_t index = 0; index < 2; ++index) {
        CAPTURE(index);
        JorvelGamepadDeviceInfo info;
        std::memset(&info, 0xAB, sizeof info);
        api.Jorvel_GamepadManager_GetDeviceInfo(manager, index, &info);
        CHECK(std::memcmp(&info.instanceGuid, &expected[index].guid, 16) == 0);
        CHECK(std::string(info.instanceName) == expected[index].name);
        const size_t length = std::strlen(expected[index].name);
        bool tailKept = true;  // the platform's bytes after the terminator
        for (size_t i = length + 1; i < 260; ++i) tailKept = tailKept && info.instanceName[i] == 'q';
        CHECK(tailKept);
        bool reservedZero = true;
        // The buffer began as 0xAB, so zeros here mean the library writes the reserved bytes too.
        for (uint8_t byte : info.reserved) reservedZero = reservedZero && byte == 0;
        CHECK(reservedZero);
    }

    JorvelGamepadDeviceInfo beyond;
    std::memset(&beyond, 0xAB, sizeof beyond);
    // Two controllers make 2 the first index out of range, and the answer is a fully zeroed
    // record.
    api.Jorvel_GamepadManager_GetDeviceInfo(manager, 2, &beyond);
    bool allZero = true;
    for (size_t i = 0; i < sizeof beyond; ++i) allZero = allZero && reinterpret_cast<uint8_t*>(&beyond)[i] == 0;
    CHECK(allZero);
}

TEST_CASE_FIXTURE(Fixture, "Initialize hands over the data format in the platform's layout, the ranges and the level") {
    ListControllers();
    JorvelGamepadDeviceInfo info;
    api.Jorvel_GamepadManager_GetDeviceInfo(manager, 1, &info);
    JorvelGamepad gamepad = api.Jorvel_Gamepad_New();

    // The record's address is its GUID's: the host passes the record itself.
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager,
                                        reinterpret_cast<const JorvelGuid*>(&info)) == 0);

    // The format mirrors JorvelGamepadState: two 4-byte axes at 0 and 4, then 16 one-byte buttons.
    // That makes 18 objects and 24 bytes.
    std::vector<std::string> expected = {
        "dinput.CreateDevice(pad2, outer null)",
        std::string("pad2.SetDataFormat(") + kFormatSizes + ", flags 1, datasize 24, objects 18)",
        "  object 0: XAxis, ofs 0, type 0x80FFFF02, flags 0",
        "  object 1: YAxis, ofs 4, type 0x80FFFF02, flags 0",
    };
    // Button k is object k + 2 at offset 8 + k, so the last one, k = 15, is object 17 at offset
    // 23, the final byte of the 24.
    for (int k = 0; k < 16; ++k)
        expected.push_back("  object " + std::to_string(k + 2) + ": null, ofs " + std::to_string(8 + k) +
                           ", type 0x80FFFF0C, flags 0");
    const std::vector<std::string> rest = {
        "pad2.EnumObjects(context self, flags 2)",
        "pad2.SetProperty(RANGE, size 24, header 16, obj 0x2, how 2, -1000..1000)",
        "pad2.axis(0x2) answered 1",
        "pad2.SetProperty(RANGE, size 24, header 16, obj 0x102, how 2, -1000..1000)",
        "pad2.axis(0x102) answered 1",
        // This axis refuses its range; Initialize goes on.
        "pad2.SetProperty(RANGE, size 24, header 16, obj 0x502, how 2, -1000..1000)",
        "pad2.axis(0x502) answered 1",
        "pad2.GetCapabilities(size 44, rest zero)",
        "pad2.SetCooperativeLevel(" + Pointer(window.Handle()) + ", 6)",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    // Comparing the whole journal also fixes the order of the calls and rules out extra ones.
    CHECK(dinput.Lines() == expected);
    // The count exceeds the 16 button slots in the format, so it must not be used as a bound for
    // indexing the state's buttons.
    CHECK(api.Jorvel_Gamepad_GetButtonCount(gamepad) == 20);

    dinput.clear();
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager,
                                        reinterpret_cast<const JorvelGuid*>(&info)) == kFail);
    // The second Initialize is refused before anything reaches DirectInput, so the working device
    // is not disturbed.
    CHECK(dinput.Lines().empty());

    api.Jorvel_Gamepad_Delete(gamepad);
    // Unacquire is sent even though this gamepad never read any state, and it has to come before
    // Release.
    CHECK(dinput.Lines() == std::vector<std::string>{"pad2.Unacquire()", "pad2.Release()"});
}

TEST_CASE_FIXTURE(Fixture, "GetState polls only the controller that needs it and writes into the host's buffer") {
    ListControllers();
    struct Case {
        GUID guid;
        const char* label;
        bool polls;
        int32_t x, y;
    };
    const Case cases[] = {{stand_in::kPadOne, "pad1", false, -1000, 250}, {stand_in::kPadTwo, "pad2", true, 1000, -1}};
    for (const Case& c : cases) {
        CAPTURE(c.label);
        JorvelGamepad gamepad = Open(c.guid);
        // Both reads expect the same lines: GetState acquires on every call and does not remember
        // that it already did.
        for (int read = 0; read < 2; ++read) {
            CAPTURE(read);
            JorvelGamepadState state;
            std::memset(&state, 0x55, sizeof state);
            // A second Acquire answers S_FALSE, which is not the result.
            CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == 0);
            std::vector<std::string> expected = {std::string(c.label) + ".Acquire()"};
            if (c.polls) expected.push_back(std::string(c.label) + ".Poll()");
            // The address in the journal is that of the local state, so the device fills the
            // host's buffer directly with no copy in between. 24 is two 4-byte axes plus 16
            // buttons.
            expected.push_back(std::string(c.label) + ".GetDeviceState(24, " + Pointer(&state) + ")");
            CHECK(dinput.Lines() == expected);
            CHECK(state.x == c.x);
            CHECK(state.y == c.y);
            // Even buttons are pressed and odd ones are not. The byte arrives as DirectInput gives
            // it, 0x80 and not 1.
            for (int k = 0; k < 16; ++k) CHECK(state.buttons[k] == (k % 2 == 0 ? 0x80 : 0));
            dinput.clear();
        }
        api.Jorvel_Gamepad_Delete(gamepad);
        dinput.clear();
    }
}

TEST_CASE_FIXTURE(Fixture, "an unknown GUID gets the platform's failure and the gamepad can be bound afterwards") {
    ListControllers();
    JorvelGamepad gamepad = api.Jorvel_Gamepad_New();
    const JorvelGuid nobody = {0x0BADF00D, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &nobody) ==
          static_cast<JorvelHResult>(0x80040154u));  // DIERR_DEVICENOTREG
    JorvelGamepadState state;
    std::memset(&state, 0x55, sizeof state);
    CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == kFail);
    // The failed read zeroes the buffer; both axes and the last button stand for the whole of it.
    CHECK(state.x == 0);
    CHECK(state.y == 0);
    CHECK(state.buttons[15] == 0);

    JorvelGuid padOne;
    std::memcpy(&padOne, &stand_in::kPadOne, sizeof padOne);
    // A failed bind leaves the gamepad empty, so this call is accepted. After a successful bind,
    // another Initialize gets kFail.
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &padOne) == 0);
    CHECK(api.Jorvel_Gamepad_GetButtonCount(gamepad) == 12);
    api.Jorvel_Gamepad_Delete(gamepad);
}

TEST_CASE_FIXTURE(Fixture, "deleting the manager releases DirectInput and leaves an open gamepad working") {
    ListControllers();
    JorvelGamepad gamepad = Open(stand_in::kPadOne);
    api.Jorvel_GamepadManager_Delete(manager);
    // Without this the fixture's destructor would delete the same manager a second time.
    manager = nullptr;
    // No pad1 line may appear: the gamepad holds its device by itself, which is why the read below
    // still works.
    CHECK(dinput.Lines() == std::vector<std::string>{"dinput.Release()"});

    JorvelGamepadState state;
    CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == 0);
    CHECK(state.x == -1000);
    api.Jorvel_Gamepad_Delete(gamepad);
}

}  // namespace
