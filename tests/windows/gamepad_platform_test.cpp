// The gamepad manager and a gamepad on Wine's real DirectInput 8, which has no
// controller attached on a test machine.
#include <cstring>

#include "doctest_main.h"
#include "host.h"

namespace {

using host::kFail;

using host::AllBytesAre;

// doctest builds a new Fixture for each test case, so a case never shares its window with another,
// while api only refers to the table host::Api() returns. The members are not checked here; the
// first case does that.
struct Fixture {
    host::Jorvel& api = host::Api();
    HMODULE dinput8 = host::LoadModule("dinput8.dll");
    HINSTANCE instance = GetModuleHandleA(nullptr);
    host::Window window{160, 120, "JorvelApi gamepad test"};
};

TEST_CASE_FIXTURE(Fixture, "the library and DirectInput 8 load with every input export") {
    REQUIRE(api.module != nullptr);
    REQUIRE(dinput8 != nullptr);
    // Only names containing "Gamepad" count here, so a missing export from another area does not
    // fail this case. CHECK instead of REQUIRE lets one run report several missing names.
    for (const std::string& name : api.missing) CHECK_MESSAGE(name.find("Gamepad") == std::string::npos, name);
}

TEST_CASE_FIXTURE(Fixture, "the manager lists what Wine reports: no controller") {
    JorvelGamepadManager manager = api.Jorvel_GamepadManager_New();
    REQUIRE(manager != nullptr);
    const JorvelHResult result = api.Jorvel_GamepadManager_Initialize(manager, dinput8, instance);
    CHECK(result >= 0);
    CHECK(api.Jorvel_GamepadManager_GetDeviceCount(manager) == 0);

    JorvelGamepadDeviceInfo info;
    // With no controllers, index 0 is already past the end. The filler proves that the call then
    // zeroes the whole record instead of leaving it untouched.
    std::memset(&info, 0xAB, sizeof info);
    api.Jorvel_GamepadManager_GetDeviceInfo(manager, 0, &info);
    CHECK(AllBytesAre(&info, sizeof info, 0));

    CHECK(api.Jorvel_GamepadManager_Initialize(manager, dinput8, instance) == kFail);  // only once
    api.Jorvel_GamepadManager_Delete(manager);
}

TEST_CASE_FIXTURE(Fixture, "the manager refuses missing handles and a module without the factory") {
    JorvelGamepadManager manager = api.Jorvel_GamepadManager_New();
    // A refused call must not use up the manager's single Initialize: after three refusals the
    // same manager still has to accept the valid call at the end.
    CHECK(api.Jorvel_GamepadManager_Initialize(manager, nullptr, instance) == kFail);
    CHECK(api.Jorvel_GamepadManager_Initialize(manager, dinput8, nullptr) == kFail);
    CHECK(api.Jorvel_GamepadManager_Initialize(manager, GetModuleHandleA("kernel32.dll"), instance) == kFail);
    CHECK(api.Jorvel_GamepadManager_Initialize(manager, dinput8, instance) >= 0);
    api.Jorvel_GamepadManager_Delete(manager);
}

TEST_CASE_FIXTURE(Fixture, "a gamepad opened with a GUID no device has gets the platform's failure and stays empty") {
    JorvelGamepadManager manager = api.Jorvel_GamepadManager_New();
    // REQUIRE, because with a manager that is not ready the failure below would not have to be the
    // platform's own code.
    REQUIRE(api.Jorvel_GamepadManager_Initialize(manager, dinput8, instance) >= 0);
    JorvelGamepad gamepad = api.Jorvel_Gamepad_New();
    REQUIRE(gamepad != nullptr);
    const JorvelGuid nobody = {0x0BADF00D, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};

    const JorvelHResult first = api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &nobody);
    // The platform's own code (DIERR_DEVICENOTREG), not the library's refusal.
    CHECK(first == static_cast<JorvelHResult>(0x80040154u));
    // Still empty: a second attempt reaches the platform again.
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &nobody) == first);
    CHECK(api.Jorvel_Gamepad_GetButtonCount(gamepad) == 0);

    JorvelGamepadState state;
    std::memset(&state, 0x55, sizeof state);
    // An empty gamepad fails but still clears the caller's buffer, so a host that ignores the
    // result reads a centred stick and no buttons.
    CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == kFail);
    CHECK(AllBytesAre(&state, sizeof state, 0));

    api.Jorvel_Gamepad_Delete(gamepad);
    api.Jorvel_GamepadManager_Delete(manager);
}

TEST_CASE_FIXTURE(Fixture, "null handles get the fixed results") {
    JorvelGamepadState state;
    std::memset(&state, 0x55, sizeof state);
    CHECK(api.Jorvel_Gamepad_GetState(nullptr, &state) == kFail);
    // Unlike an empty gamepad, a null one leaves the buffer alone, so the filler must survive. The
    // device info below follows the same rule.
    CHECK(AllBytesAre(&state, sizeof state, 0x55));
    JorvelGamepadDeviceInfo info;
    std::memset(&info, 0xAB, sizeof info);
    api.Jorvel_GamepadManager_GetDeviceInfo(nullptr, 0, &info);
    CHECK(AllBytesAre(&info, sizeof info, 0xAB));
    CHECK(api.Jorvel_GamepadManager_GetDeviceCount(nullptr) == 0);
    CHECK(api.Jorvel_Gamepad_GetButtonCount(nullptr) == 0);
    // Delete returns nothing to compare; the case passes if both calls come back.
    api.Jorvel_Gamepad_Delete(nullptr);
    api.Jorvel_GamepadManager_Delete(nullptr);
}

}  // namespace
