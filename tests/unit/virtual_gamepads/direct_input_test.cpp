// The DirectInput object's answers and the controller list behind them.
#include <limits>
#include <string>

#include "model/direct_input.h"
#include "model_fixture.h"

namespace vgtest {
namespace {

// Puts the DirectInput model's free functions and its controller list through their accepted,
// refused and edge inputs. The version and enumeration tests run tables of cases, and SCOPED_TRACE
// names the failing row. The other tests work on a ControllerList and pass a held Lock to its
// calls. The index that Attach returns ties those calls together: InstanceGuid turns it into the
// GUID used for lookups, while Detach and SetState take it directly.
HINSTANCE Instance() {
    return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});
}

struct VersionCase {
    const char* what;
    HINSTANCE instance;
    DWORD version;
    HRESULT result;
};

TEST(DirectInput, VersionsOtherThan8AreRefusedWithThePlatformsCodes) {
    // The rows also fix the order of the checks: a null instance outranks the version, so null
    // with version 0 gives DIERR_INVALIDPARAM, not DIERR_NOTINITIALIZED. 0x07FF and 0x0801 are the
    // neighbours of the one accepted value.
    const VersionCase cases[] = {
        {"8.0", Instance(), 0x0800, DI_OK},
        {"a newer version", Instance(), 0x0801, DIERR_OLDDIRECTINPUTVERSION},
        {"just below 8", Instance(), 0x07FF, DIERR_BETADIRECTINPUTVERSION},
        {"7.0", Instance(), 0x0700, DIERR_BETADIRECTINPUTVERSION},
        {"none", Instance(), 0, DIERR_NOTINITIALIZED},
        {"no instance", nullptr, 0x0800, DIERR_INVALIDPARAM},
        {"no instance, no version", nullptr, 0, DIERR_INVALIDPARAM},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckVersion(c.instance, c.version), c.result);
    }
}

struct EnumerationCase {
    const char* what;
    DWORD type, flags;
    HRESULT result;
    // Kept apart from `result` because a valid request may succeed and still list nothing, as the
    // force feedback row does.
    bool listsGamePads;
};

TEST(DirectInput, EnumDevicesKnowsTheClassesTypesAndFlags) {
    const EnumerationCase cases[] = {
        {"every device", DI8DEVCLASS_ALL, DIEDFL_ALLDEVICES, DI_OK, true},
        {"game controllers, attached", DI8DEVCLASS_GAMECTRL, DIEDFL_ATTACHEDONLY, DI_OK, true},
        {"game pads, every flag but force feedback", DI8DEVTYPE_GAMEPAD,
         DIEDFL_ATTACHEDONLY | DIEDFL_INCLUDEALIASES | DIEDFL_INCLUDEPHANTOMS | DIEDFL_INCLUDEHIDDEN, DI_OK, true},
        {"force feedback", DI8DEVCLASS_GAMECTRL, DIEDFL_FORCEFEEDBACK, DI_OK, false},
        {"keyboards", DI8DEVCLASS_KEYBOARD, 0, DI_OK, false},
        {"pointers", DI8DEVCLASS_POINTER, 0, DI_OK, false},
        {"joysticks", 0x14, 0, DI_OK, false},
        {"supplemental devices", DI8DEVTYPE_SUPPLEMENTAL, 0, DI_OK, false},
        {"class 5", 5, 0, DIERR_INVALIDPARAM, false},
        {"type 0x10", 0x10, 0, DIERR_INVALIDPARAM, false},
        {"type 0x1D", DI8DEVTYPE_SUPPLEMENTAL + 1, 0, DIERR_INVALIDPARAM, false},
        {"a type with a subtype", DI8DEVTYPE_GAMEPAD | (DI8DEVTYPEGAMEPAD_STANDARD << 8), 0, DIERR_INVALIDPARAM,
         false},
        {"0xdeadbeef", 0xDEADBEEF, 0, DIERR_INVALIDPARAM, false},
        {"unknown flags", DI8DEVCLASS_ALL, 0xFFFFFFFF, DIERR_INVALIDPARAM, false},
        {"an unknown flag", DI8DEVCLASS_GAMECTRL, 0x2, DIERR_INVALIDPARAM, false},
    };
    for (const EnumerationCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as the opposite of the expected answer, so a call that leaves the output
        // unwritten fails the row, refused requests included.
        bool lists = !c.listsGamePads;
        EXPECT_EQ(CheckEnumeration(c.type, c.flags, lists), c.result);
        EXPECT_EQ(lists, c.listsGamePads);
    }
}

TEST(DirectInput, ControllersAreListedFoundAndReportedByInstanceGuid) {
    Lock lock;
    ControllerList list;
    const int32_t first = list.Attach(lock, "First", 4, false);
    const int32_t gone = list.Attach(lock, "Gone", 4, false);
    const int32_t second = list.Attach(lock, "Second", 8, true);
    // Detaching the middle one leaves a gap that the listing must skip: Second moves up to place
    // 1.
    ASSERT_TRUE(list.Detach(lock, gone));

    Array<DIDEVICEINSTANCEA> listed;
    ASSERT_EQ(ListDevices(lock, list, listed), DI_OK);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_STREQ(listed[0].tszInstanceName, "First");
    EXPECT_STREQ(listed[0].tszProductName, "First");
    EXPECT_STREQ(listed[1].tszInstanceName, "Second");
    EXPECT_EQ(listed[1].dwSize, sizeof(DIDEVICEINSTANCEA));
    // The GUID comes from the index Attach returned, not from the place in the listing.
    EXPECT_TRUE(SameGuid(listed[1].guidInstance, InstanceGuid(second)));
    EXPECT_TRUE(SameGuid(listed[1].guidProduct, ProductGuid()));
    // Type in the low byte, subtype in the next. The same value is refused as an enumeration
    // filter above.
    EXPECT_EQ(listed[1].dwDevType, DI8DEVTYPE_GAMEPAD | (DI8DEVTYPEGAMEPAD_STANDARD << 8));

    const GUID unknown = {0x0BADF00D, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    const GUID firstGuid = InstanceGuid(first);
    const GUID goneGuid = InstanceGuid(gone);
    EXPECT_EQ(DeviceStatus(lock, list, &firstGuid), DI_OK);
    // A detached controller is still known by its GUID here, unlike one that was never attached.
    // FindController below makes no such difference and answers DIERR_DEVICENOTREG for both.
    EXPECT_EQ(DeviceStatus(lock, list, &goneGuid), DI_NOTATTACHED);
    EXPECT_EQ(DeviceStatus(lock, list, &unknown), DIERR_DEVICENOTREG);
    EXPECT_EQ(DeviceStatus(lock, list, nullptr), E_POINTER);

    // A non-null start value, not to be dereferenced, so the null check after the first call
    // proves that a failed search clears the output.
    Controller* found = reinterpret_cast<Controller*>(1);
    EXPECT_EQ(FindController(lock, list, nullptr, found), E_POINTER);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(FindController(lock, list, &goneGuid, found), DIERR_DEVICENOTREG);
    EXPECT_EQ(FindController(lock, list, &unknown, found), DIERR_DEVICENOTREG);
    ASSERT_EQ(FindController(lock, list, &firstGuid, found), DI_OK);
    EXPECT_STREQ(found->name, "First");
}

struct AttachCase {
    const char* what;
    const char* name;
    uint32_t buttons;
    bool attaches;
};

TEST(Controllers, AttachRefusesWhatItCannotHoldAndNeverGivesAnIndexTwice) {
    // kNameSize includes the terminating zero, so kNameSize - 1 characters are the most that fit.
    const std::string longest(kNameSize - 1, 'n');
    const std::string tooLong(kNameSize, 'n');
    const AttachCase cases[] = {
        {"no name", nullptr, 4, false},
        {"33 buttons", "Pad", 33, false},
        {"a name too long", tooLong.c_str(), 4, false},
        {"the longest name", longest.c_str(), 4, true},
        {"32 buttons", "Pad", 32, true},
        {"no buttons, an empty name", "", 0, true},
    };
    Lock lock;
    ControllerList list;
    // With -1 here the first successful attach must give 0, although three refused ones come
    // before it: a refusal uses up no index.
    int32_t previous = -1;
    for (const AttachCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t index = list.Attach(lock, c.name, c.buttons, false);
        if (!c.attaches) {
            EXPECT_EQ(index, -1);
            continue;
        }
        EXPECT_EQ(index, previous + 1);
        previous = index;
        // Detached at once, so a list that reused free places would hand out the same index again
        // and fail the next row.
        ASSERT_TRUE(list.Detach(lock, index));
        EXPECT_FALSE(list.Detach(lock, index));
    }
    EXPECT_EQ(list.AttachedCount(lock), 0);
    // The three successes took 0, 1 and 2, so this one gets 3 even though the list is empty.
    EXPECT_EQ(list.Attach(lock, "Again", 1, false), previous + 1);
}

TEST(Controllers, StatesOutsideTheirRangesChangeNothing) {
    OneController pad(12);
    // 0.5 and -0.25 are exact in a float, so the comparisons further down can ask for equality.
    ASSERT_TRUE(pad.list.SetState(pad.lock, pad.index, 0.5f, -0.25f, 0xFFFFFFFFu));
    // NaN compares false with both limits, so a check written only as "below the minimum or above
    // the maximum" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(pad.list.SetState(pad.lock, pad.index, 1.01f, 0, 0));
    EXPECT_FALSE(pad.list.SetState(pad.lock, pad.index, 0, -1.5f, 0));
    EXPECT_FALSE(pad.list.SetState(pad.lock, pad.index, nan, 0, 0));
    EXPECT_FALSE(pad.list.SetState(pad.lock, pad.index + 1, 0, 0, 0));
    EXPECT_FALSE(pad.list.SetState(pad.lock, -1, 0, 0, 0));
    EXPECT_FALSE(pad.list.SetRawState(pad.lock, pad.index, -1, 0, 0));
    EXPECT_FALSE(pad.list.SetRawState(pad.lock, pad.index, 0, 65536, 0));
    EXPECT_EQ(pad.controller->state.axis[0], 0.5);
    EXPECT_EQ(pad.controller->state.axis[1], -0.25);
    EXPECT_EQ(pad.controller->state.buttons, 0xFFFu);  // only the 12 it has

    ASSERT_TRUE(pad.list.Detach(pad.lock, pad.index));
    // The values are in range; only the detached controller makes this fail.
    EXPECT_FALSE(pad.list.SetState(pad.lock, pad.index, 0, 0, 0));
}

TEST(Controllers, AControllerStaysWhereItIsWhileTheListGrows) {
    OneController pad;
    // Held across 1000 attaches, which would move the elements of a plain growing array and leave
    // this pointer dangling.
    Controller* held = pad.controller;
    for (int i = 0; i < 1000; ++i) ASSERT_GE(pad.list.Attach(pad.lock, "More", 2, false), 0);
    EXPECT_EQ(pad.list.FindAttached(pad.lock, InstanceGuid(pad.index)), held);
    EXPECT_STREQ(held->name, "Pad");
    EXPECT_EQ(pad.list.AttachedCount(pad.lock), 1001);
}

}  // namespace
}  // namespace vgtest
