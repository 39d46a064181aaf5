// Listing the attached game controllers.
#include "gamepad_fixture.h"

namespace {

using fakes::Call;
using fakes::JournalIs;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how a manager creates the DirectInput object, enumerates the attached controllers and
// hands out their records. Initialize calls the factory and then the enumeration, whose callback
// fills the list that GetDeviceCount and GetDeviceInfo read. Once the factory has delivered an
// object, a further Initialize is refused, whatever the enumeration returned; before that it can
// be repeated. The fixture's fake supplies two controllers, scripted results and the journal,
// which tests clear to isolate the calls they compare.
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
// The interface must be the ANSI one, since the enumeration callback takes DIDEVICEINSTANCEA
// records.
const std::string kIidDirectInput8A = "{BF798030-483A-4DA2-AA99-5D64ED369700}";

// Starts the record with a recognisable pattern, so a byte that GetDeviceInfo did not write shows
// up as the fill value instead of passing for a zero.
JorvelGamepadDeviceInfo Filled(uint8_t byte) {
    JorvelGamepadDeviceInfo info;
    std::memset(&info, byte, sizeof info);
    return info;
}

TEST_F(InputTest, InitializeAsksForTheAnsiObjectAndListsAttachedGameControllersInPlatformOrder) {
    JorvelGamepadManager manager = NewManager();

    EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), 0);

    // 0x0800 is the DirectInput 8 version; in EnumDevices, 4 selects the game controller class and
    // 1 restricts it to attached devices.
    EXPECT_THAT(Journal(), JournalIs(Call("DirectInput8Create", InstanceArg(), 0x0800, kIidDirectInput8A, nullptr),
                                     Call("dinput1.EnumDevices", 4, 1)));
    // Each 1 is DIENUM_CONTINUE; stopping after the first controller would leave the second one
    // unlisted.
    EXPECT_THAT(dinput.enumDeviceAnswers, ElementsAre(1, 1));
    ASSERT_EQ(Jorvel_GamepadManager_GetDeviceCount(manager), 2);
    for (uint32_t index : {0u, 1u}) {
        SCOPED_TRACE(index);
        const fakes::FakeController& controller = dinput.controllers[index];
        JorvelGamepadDeviceInfo info = Filled(0xAB);
        Jorvel_GamepadManager_GetDeviceInfo(manager, index, &info);

        EXPECT_EQ(std::memcmp(&info.instanceGuid, &controller.instance, 16), 0);
        // All 260 name bytes, also those after the terminator.
        EXPECT_EQ(std::memcmp(info.instanceName, controller.instanceName.data(), 260), 0);
        // Nothing else of the platform's record, and no stale bytes, reaches the host.
        EXPECT_THAT(info.reserved, Each(0));
    }
    JorvelGamepadDeviceInfo first;
    Jorvel_GamepadManager_GetDeviceInfo(manager, 0, &first);
    EXPECT_STREQ(first.instanceName, "Pad A");
    // "Pad A" fills indexes 0 to 4 and its terminator index 5, so 'x' at index 6 arrives only if
    // the copy goes on past the end of the string.
    EXPECT_EQ(first.instanceName[6], 'x');
}

TEST_F(InputTest, GetDeviceInfoOutOfRangeGivesAnAllZeroRecord) {
    JorvelGamepadManager fresh = NewManager();
    JorvelGamepadManager listed = ReadyManager();
    struct Case {
        JorvelGamepadManager manager;
        uint32_t index;
    };
    // A fresh manager has an empty list, so index 0 is already outside it, and 2 is the first
    // index past the two listed controllers. The two large values are negative as signed 32-bit
    // numbers and would slip through a signed comparison with the count.
    for (const Case& c : {Case{fresh, 0}, Case{listed, 2}, Case{listed, 3}, Case{listed, 0xFFFFFFFFu},
                          Case{listed, 0x80000000u}}) {
        SCOPED_TRACE(c.index);
        JorvelGamepadDeviceInfo info = Filled(0xAB);
        Jorvel_GamepadManager_GetDeviceInfo(c.manager, c.index, &info);
        EXPECT_THAT(Bytes(info), Each(0));
    }
    EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(fresh), 0);
}

TEST_F(InputTest, InitializeRefusesMissingHandlesAndFactoriesAndCanBeRetried) {
    JorvelGamepadManager manager = NewManager();
    struct Case {
        const char* what;
        JorvelModule module;
        JorvelInstance instance;
    };
    // The same manager goes through all three refusals, so the success below also shows that none
    // of them left anything behind.
    for (const Case& c : {Case{"null module", nullptr, Instance()}, Case{"null instance", fakes::FakeModule(), nullptr},
                          Case{"no factory", fakes::ModuleWithoutFactories(), Instance()}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, c.module, c.instance), kFail);
    }
    EXPECT_THAT(Journal(), IsEmpty());
    EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), 0);
    EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(manager), 2);
}

TEST_F(InputTest, AFailingFactoryIsPassedOnAndLeavesTheManagerUninitialised) {
    JorvelGamepadManager manager = NewManager();
    constexpr HRESULT kOldVersion = static_cast<HRESULT>(0x8878000Au);  // DIERR_OLDDIRECTINPUTVERSION
    // The queued code serves one call, so the retry at the end gets the fake's normal success.
    dinput.script.Queue("DirectInput8Create", kOldVersion);

    EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), kOldVersion);
    EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(manager), 0);
    // No DirectInput object: a gamepad cannot be opened through it.
    JorvelGamepad gamepad = NewGamepad();
    const JorvelGuid guid = GuidOf(0);
    EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), kFail);

    EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), 0);
    EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(manager), 2);
}

TEST_F(InputTest, EnumerationResultIsReturnedUnchangedAndTheListIsFilledOnlyOnce) {
    // Two success codes other than 0 and one failure are included: the caller gets each as it is,
    // not folded to 0.
    const HRESULT results[] = {S_OK, S_FALSE, 0x0004A123, DIERR_INPUTLOST};
    for (const HRESULT result : results) {
        SCOPED_TRACE(result);
        dinput.journal.Clear();
        // Labels are not reset in this loop, so every pass gets a new one: the count of labels
        // used so far plus one names the object about to be created, dinput1 in the first pass and
        // dinput2 in the second.
        dinput.script.Queue("dinput" + std::to_string(dinput.labelsUsed["dinput"] + 1) + ".EnumDevices", result);
        JorvelGamepadManager manager = NewManager();

        EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), result);
        // A failed enumeration keeps what was listed before it failed.
        EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(manager), 2);

        dinput.journal.Clear();
        // Running the enumeration again could append the same two controllers and raise the count
        // to 4.
        EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), kFail);
        EXPECT_THAT(Journal(), IsEmpty());
        EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(manager), 2);
    }
}

TEST_F(InputTest, NoControllerAttachedListsNothing) {
    dinput.controllers.clear();
    JorvelGamepadManager manager = NewManager();
    EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), 0);
    EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(manager), 0);
}

TEST_F(InputTest, DeleteReleasesTheDirectInputObjectAndAFreshManagerCallsNothing) {
    Jorvel_GamepadManager_Delete(Jorvel_GamepadManager_New());
    EXPECT_THAT(Journal(), IsEmpty());

    // Held outside the fixture's list, because the test deletes it itself and TearDown would
    // otherwise delete it twice.
    JorvelGamepadManager manager = Jorvel_GamepadManager_New();
    ASSERT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), 0);
    dinput.journal.Clear();
    Jorvel_GamepadManager_Delete(manager);
    EXPECT_THAT(Journal(), JournalIs("dinput1.Release()"));
}

TEST_F(InputTest, NullManagerHandleGetsTheFixedResults) {
    Jorvel_GamepadManager_Delete(nullptr);
    EXPECT_EQ(Jorvel_GamepadManager_Initialize(nullptr, fakes::FakeModule(), Instance()), kFail);
    EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(nullptr), 0);
    JorvelGamepadDeviceInfo info = Filled(0xAB);
    Jorvel_GamepadManager_GetDeviceInfo(nullptr, 0, &info);
    // With a null manager the record is left untouched, whereas a valid manager with a bad index
    // zeroes it.
    EXPECT_THAT(Bytes(info), Each(0xAB));
    EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace
