// JorvelVirtualGamepads.dll's COM surface method by method, as tables: the
// interfaces each object gives, the factory's and Initialize's version
// checks, properties, object lookups, the stubs and the DirectX 3 records.
#include <cstddef>
#include <iterator>
#include <string>

#include "virtual_gamepads.h"

namespace {

using pads::Com;
using pads::DirectInput;
using pads::Fixture;
using pads::GamepadFormat;

// A DIPH_BYUSAGE address holds the HID usage page in the high word and the usage in the low one:
// page 1 (generic desktop), usage 0x30 (X).
constexpr DWORD kUsageX = 0x00010030;
// The pads attached here have only X and Y, so looking up this usage is the miss that pairs with
// kUsageX's hit.
constexpr DWORD kUsageZ = 0x00010032;
// DIERR_NOTBUFFERED, which the SDK writes as an unsigned literal that a table
// of HRESULTs cannot hold.
constexpr HRESULT kNotBuffered = static_cast<HRESULT>(0x80040207u);
// A GUID that exists in memory, unlike the DIPROP_ ones, which are small integers cast to a
// reference. It serves as an unknown property and as a device GUID no controller bears.
constexpr GUID kSomeGuid = {0x0BADF00D, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};

// The out pointer a call must overwrite.
void* const kUnwritten = reinterpret_cast<void*>(1);

// One row per IID. A result other than S_OK also demands a null out pointer, so refusals need no
// field of their own.
struct InterfaceCase {
    const char* what;
    const IID* iid;
    HRESULT result;
};

// QueryInterface on `object`: each IID's answer, the out pointer cleared on
// a refusal, and one more reference on success.
void CheckInterfaces(IUnknown* object, const InterfaceCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const InterfaceCase& c = cases[i];
        CAPTURE(c.what);
        // Starts as a non-null mark, so a null found later proves that the call cleared it rather
        // than left it alone.
        void* written = kUnwritten;
        const HRESULT result = object->QueryInterface(*c.iid, &written);
        CHECK(result == c.result);
        // Takes over the reference the query added, but only on success: on a refusal the pointer
        // may still be the mark, which must not be released.
        Com<IUnknown> found(result == S_OK ? static_cast<IUnknown*>(written) : nullptr);
        if (c.result != S_OK) {
            CHECK(written == nullptr);
            continue;
        }
        REQUIRE(found);
        // The numbers hold only if the caller passes an object with exactly one reference. AddRef
        // makes it 3, Release puts it back to 2, and the holder's destructor leaves 1 for the next
        // row.
        CHECK(found->AddRef() == 3);  // this one, the query's, the caller's
        CHECK(found->Release() == 2);
    }
    CHECK(object->QueryInterface(IID_IUnknown, nullptr) == E_POINTER);
    void* untouched = kUnwritten;
    // A null IID is refused before the out pointer is written, so the mark survives. That differs
    // from an unknown IID, which clears it.
    CHECK(pads::CallWithNullGuid(object, pads::kQueryInterfaceSlot, &untouched) == E_POINTER);
    CHECK(untouched == kUnwritten);
}

// A device exists only on an attached controller, so the pad comes first. The DirectInput object
// and the device then go through the same helper, each freshly made and so holding the single
// reference its counts assume.
TEST_CASE_FIXTURE(Fixture, "QueryInterface gives IUnknown and the 8A interface, and refuses the older and wide ones") {
    Attach("Pad", 4, false);
    DirectInput direct(module);
    // Both tables end with a crossed row: the DirectInput object refuses the device's interface
    // and the device refuses the DirectInput one, so neither answers for the other.
    const InterfaceCase directInput[] = {
        {"IUnknown", &IID_IUnknown, S_OK},
        {"IDirectInput8A", &IID_IDirectInput8A, S_OK},
        {"IDirectInput8W (not offered)", &IID_IDirectInput8W, E_NOINTERFACE},
        {"IDirectInputA", &IID_IDirectInputA, E_NOINTERFACE},
        {"IDirectInput2A", &IID_IDirectInput2A, E_NOINTERFACE},
        {"IDirectInput7A", &IID_IDirectInput7A, E_NOINTERFACE},
        {"IDirectInputDevice8A", &IID_IDirectInputDevice8A, E_NOINTERFACE},
    };
    CheckInterfaces(direct.object.get(), directInput, std::size(directInput));

    Com<IDirectInputDevice8A> device;
    direct.Create("Pad", device);
    const InterfaceCase deviceCases[] = {
        {"IUnknown", &IID_IUnknown, S_OK},
        {"IDirectInputDevice8A", &IID_IDirectInputDevice8A, S_OK},
        {"IDirectInputDevice8W (not offered)", &IID_IDirectInputDevice8W, E_NOINTERFACE},
        {"IDirectInputDeviceA", &IID_IDirectInputDeviceA, E_NOINTERFACE},
        {"IDirectInputDevice2A", &IID_IDirectInputDevice2A, E_NOINTERFACE},
        {"IDirectInputDevice7A", &IID_IDirectInputDevice7A, E_NOINTERFACE},
        {"IDirectInput8A", &IID_IDirectInput8A, E_NOINTERFACE},
    };
    CheckInterfaces(device.get(), deviceCases, std::size(deviceCases));
}

// One call of the factory. The two bools stand for pointers that exist only when the test runs:
// false passes null for the instance or the out pointer.
struct CreateCase {
    const char* what;
    bool instance;
    DWORD version;
    const IID* iid;
    bool out;
    HRESULT result;
};

// Rows with two faults show which check wins. A device interface with no instance and version 0
// gets DIERR_NOINTERFACE, so the IID is judged before both the instance and the version.
TEST_CASE_FIXTURE(Fixture, "DirectInput8Create and Initialize check the caller in the platform's order") {
    pads::Factory create = pads::ModuleFactory(module);
    REQUIRE((create != nullptr));
    // Versions are compared with 0x0800: 0x0801 is too new, 0x07FF and 0x0700 are too old, and 0
    // has a result of its own instead of counting as old.
    const CreateCase cases[] = {
        {"8.0", true, 0x0800, &IID_IDirectInput8A, true, DI_OK},
        {"as IUnknown", true, 0x0800, &IID_IUnknown, true, DI_OK},
        {"a newer version", true, 0x0801, &IID_IDirectInput8A, true, DIERR_OLDDIRECTINPUTVERSION},
        {"just below 8", true, 0x07FF, &IID_IDirectInput8A, true, DIERR_BETADIRECTINPUTVERSION},
        {"7.0", true, 0x0700, &IID_IDirectInput8A, true, DIERR_BETADIRECTINPUTVERSION},
        {"version 0", true, 0, &IID_IDirectInput8A, true, DIERR_NOTINITIALIZED},
        {"no instance", false, 0x0800, &IID_IDirectInput8A, true, DIERR_INVALIDPARAM},
        {"the wide interface", true, 0x0800, &IID_IDirectInput8W, true, DIERR_NOINTERFACE},
        {"an old interface, before the version", true, 0x0700, &IID_IDirectInputA, true, DIERR_NOINTERFACE},
        {"a device interface", false, 0, &IID_IDirectInputDevice8A, true, DIERR_NOINTERFACE},
        {"a null IID", true, 0x0800, nullptr, true, E_POINTER},
        {"no out pointer", true, 0x0800, &IID_IDirectInput8A, false, E_POINTER},
    };
    for (const CreateCase& c : cases) {
        CAPTURE(c.what);
        void* written = kUnwritten;
        const HRESULT result =
            create(c.instance ? instance : nullptr, c.version, c.iid, c.out ? &written : nullptr, nullptr);
        CHECK(result == c.result);
        if (!c.out) continue;
        // Owns the new object so that a failed check still releases it. On failure it stays empty,
        // since the mark is not an object.
        Com<IUnknown> made(result == DI_OK ? static_cast<IUnknown*>(written) : nullptr);
        // Each refusal in the table that has an out pointer must clear it, the null IID included.
        // QueryInterface leaves the pointer alone in that case.
        CHECK((written != nullptr) == (result == DI_OK));
        // A count of 0 shows that the factory handed out one reference and that nothing else keeps
        // the object alive.
        if (made) CHECK(made.Release() == 0);
    }
    Com<IUnknown> aggregated;
    // Any non-null outer object asks for aggregation. The value 8 is no object, so the factory has
    // to refuse without calling through it.
    CHECK(create(instance, 0x0800, &IID_IDirectInput8A, aggregated.OutVoid(), reinterpret_cast<IUnknown*>(8)) ==
          CLASS_E_NOAGGREGATION);
    CHECK(!aggregated);

    DirectInput direct(module);
    for (const CreateCase& c : cases) {
        // Initialize takes neither an IID nor an out pointer, so only rows that vary the instance
        // or the version apply. Six of the twelve remain, and each must give the factory's result.
        // The IIDs are compared by address, which works because the table stores the addresses of
        // the same globals.
        if (c.iid != &IID_IDirectInput8A || !c.out) continue;
        CAPTURE(c.what);
        CHECK(direct.object->Initialize(c.instance ? instance : nullptr, c.version) == c.result);
    }
}

// Shared by the device and the object tables. EnumObjects has no class argument, so the object
// rows leave type at 0.
struct EnumerationCase {
    const char* what;
    DWORD type, flags;
    HRESULT result;
    // How many times the callback must run. It is 0 on a refusal, so a bad argument has to be
    // caught before the first callback.
    std::size_t listed;
};

// The context must point to a std::size_t. Returning DIENUM_CONTINUE matters: stopping would cap
// the count at 1 and hide extra entries.
BOOL CALLBACK CountDevice(LPCDIDEVICEINSTANCEA, LPVOID context) {
    ++*static_cast<std::size_t*>(context);
    return DIENUM_CONTINUE;
}

BOOL CALLBACK CountObject(LPCDIDEVICEOBJECTINSTANCEA, LPVOID context) {
    ++*static_cast<std::size_t*>(context);
    return DIENUM_CONTINUE;
}

TEST_CASE_FIXTURE(Fixture, "EnumDevices and EnumObjects refuse unknown classes and flags") {
    Attach("Pad", 6, false);
    DirectInput direct(module);
    // A valid class that matches nothing is a success with no callbacks, as for joysticks, because
    // the pad is of the game pad type. Only values outside the known classes and flags give
    // DIERR_INVALIDPARAM.
    const EnumerationCase devices[] = {
        {"every device", DI8DEVCLASS_ALL, DIEDFL_ALLDEVICES, DI_OK, 1},
        {"game pads", DI8DEVTYPE_GAMEPAD, DIEDFL_ATTACHEDONLY, DI_OK, 1},
        {"joysticks", DI8DEVTYPE_JOYSTICK, 0, DI_OK, 0},
        {"force feedback", DI8DEVCLASS_GAMECTRL, DIEDFL_FORCEFEEDBACK, DI_OK, 0},
        {"an unknown class", 0xDEADBEEF, 0, DIERR_INVALIDPARAM, 0},
        {"one past the last type", DI8DEVTYPE_SUPPLEMENTAL + 1, 0, DIERR_INVALIDPARAM, 0},
        {"unknown flags", DI8DEVCLASS_GAMECTRL, 0xFFFFFFFF, DIERR_INVALIDPARAM, 0},
    };
    for (const EnumerationCase& c : devices) {
        CAPTURE(c.what);
        std::size_t listed = 0;
        CHECK(direct.object->EnumDevices(c.type, CountDevice, &listed, c.flags) == c.result);
        CHECK(listed == c.listed);
    }
    CHECK(direct.object->EnumDevices(DI8DEVCLASS_ALL, nullptr, nullptr, 0) == DIERR_INVALIDPARAM);

    Com<IDirectInputDevice8A> device;
    direct.Create("Pad", device);
    // The pad's 2 axes and 6 buttons make the 8 objects. Asking for hats succeeds with none, while
    // 0x20 is no defined type bit and is refused.
    const EnumerationCase objects[] = {
        {"all", 0, DIDFT_ALL, DI_OK, 8},
        {"axes", 0, DIDFT_AXIS, DI_OK, 2},
        {"buttons", 0, DIDFT_BUTTON, DI_OK, 6},
        {"hats", 0, DIDFT_POV, DI_OK, 0},
        {"an unknown type bit", 0, 0x20, DIERR_INVALIDPARAM, 0},
    };
    for (const EnumerationCase& c : objects) {
        CAPTURE(c.what);
        std::size_t listed = 0;
        CHECK(device->EnumObjects(CountObject, &listed, c.flags) == c.result);
        CHECK(listed == c.listed);
    }
    CHECK(device->EnumObjects(nullptr, nullptr, DIDFT_ALL) == DIERR_INVALIDPARAM);
}

// The property GUIDs as the SDK spells them, so the shell is seen to tell
// them by address.
struct PropertyCase {
    const char* what;
    // Kept as an address because a DIPROP_ name is a small integer cast to a GUID reference.
    // Reading through it would fault, so it may only be compared or passed on.
    const GUID* property;
    bool set;
    // Whether the device is acquired before the call. The buffer size and the axis mode are locked
    // by that, the saturation is not.
    bool acquired;
    DWORD how, object;
    // The value to write when set is true, otherwise the value the read must return. Rows that
    // expect a failure on a read don't use it.
    DWORD data;
    HRESULT result;
};

TEST_CASE_FIXTURE(Fixture, "every property a client asks for, read and written") {
    Attach("Pad", 4, false);
    DirectInput direct(module);
    // Offsets refer to GamepadFormat: 4 is Y and 8 the first button. Dead zone and saturation
    // count in ten-thousandths, so 1500 is 15%, 10000 is the whole and 10001 is refused.
    const PropertyCase cases[] = {
        {"read the buffer size", &DIPROP_BUFFERSIZE, false, false, DIPH_DEVICE, 0, 0, DI_OK},
        {"set a buffer size", &DIPROP_BUFFERSIZE, true, false, DIPH_DEVICE, 0, 64, DI_OK},
        {"set a buffer size while acquired", &DIPROP_BUFFERSIZE, true, true, DIPH_DEVICE, 0, 64, DIERR_ACQUIRED},
        {"read the axis mode", &DIPROP_AXISMODE, false, false, DIPH_DEVICE, 0, DIPROPAXISMODE_ABS, DI_OK},
        {"set the absolute axis mode", &DIPROP_AXISMODE, true, false, DIPH_DEVICE, 0, DIPROPAXISMODE_ABS, DI_OK},
        {"set an axis mode while acquired", &DIPROP_AXISMODE, true, true, DIPH_DEVICE, 0, DIPROPAXISMODE_ABS,
         DIERR_ACQUIRED},
        {"set the relative axis mode", &DIPROP_AXISMODE, true, false, DIPH_DEVICE, 0, DIPROPAXISMODE_REL,
         DIERR_UNSUPPORTED},
        {"read X's dead zone", &DIPROP_DEADZONE, false, false, DIPH_BYUSAGE, kUsageX, 0, DI_OK},
        {"set X's dead zone", &DIPROP_DEADZONE, true, false, DIPH_BYUSAGE, kUsageX, 1500, DI_OK},
        {"set a dead zone above 100%", &DIPROP_DEADZONE, true, false, DIPH_DEVICE, 0, 10001, DIERR_INVALIDPARAM},
        {"read Y's saturation", &DIPROP_SATURATION, false, false, DIPH_BYOFFSET, 4, 10000, DI_OK},
        {"set every saturation, acquired", &DIPROP_SATURATION, true, true, DIPH_DEVICE, 0, 9000, DI_OK},
        {"read X's granularity", &DIPROP_GRANULARITY, false, false, DIPH_BYID, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(0),
         1, DI_OK},
        {"set a granularity", &DIPROP_GRANULARITY, true, false, DIPH_DEVICE, 0, 2, DIERR_READONLY},
        {"read the device's dead zone", &DIPROP_DEADZONE, false, false, DIPH_DEVICE, 0, 0, DIERR_UNSUPPORTED},
        {"read Z's dead zone", &DIPROP_DEADZONE, false, false, DIPH_BYUSAGE, kUsageZ, 0, DIERR_NOTFOUND},
        {"read a button's saturation", &DIPROP_SATURATION, false, false, DIPH_BYOFFSET, 8, 0, DIERR_UNSUPPORTED},
        {"read the force-feedback gain", &DIPROP_FFGAIN, false, false, DIPH_DEVICE, 0, 0, DIERR_UNSUPPORTED},
        {"set the auto-centre", &DIPROP_AUTOCENTER, true, false, DIPH_DEVICE, 0, 0, DIERR_UNSUPPORTED},
        {"a property GUID that is a real GUID", &kSomeGuid, false, false, DIPH_DEVICE, 0, 0, DIERR_UNSUPPORTED},
    };
    for (const PropertyCase& c : cases) {
        CAPTURE(c.what);
        // A new device for each row, so that a property set or an acquisition made by one row
        // cannot reach the next.
        Com<IDirectInputDevice8A> device;
        direct.Create("Pad", device);
        // The format must come first: Acquire fails without one, and the DIPH_BYOFFSET rows use
        // its offsets.
        REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);
        if (c.acquired) REQUIRE(device->Acquire() == DI_OK);
        DIPROPDWORD value{};
        // The header's order is size, header size, object, how, so object comes before how here
        // although PropertyCase declares them the other way round.
        value.diph = {sizeof value, sizeof value.diph, c.object, c.how};
        // On a read the field starts with a pattern that no row expects, so a call that returns
        // DI_OK without filling it fails the check.
        value.dwData = c.set ? c.data : 0x5A5A5A5A;
        const HRESULT result =
            c.set ? device->SetProperty(*c.property, &value.diph) : device->GetProperty(*c.property, &value.diph);
        CHECK(result == c.result);
        if (result != DI_OK) continue;
        if (!c.set) {
            CHECK(value.dwData == c.data);
            continue;
        }
        // What was set is what is read back.
        value.dwData = 0x5A5A5A5A;
        // An axis property can be set for the whole device but not read for it, as the dead zone
        // row shows. The read-back therefore asks Y, at offset 4. Among these rows that concerns
        // the saturation of 9000; X's dead zone is read back by its own usage.
        if (c.how == DIPH_DEVICE && c.property != &DIPROP_BUFFERSIZE && c.property != &DIPROP_AXISMODE)
            value.diph = {sizeof value, sizeof value.diph, 4, DIPH_BYOFFSET};
        REQUIRE(device->GetProperty(*c.property, &value.diph) == DI_OK);
        CHECK(value.dwData == c.data);
    }

    // Ranges: the device's cannot be read, an axis's can; a null header is a bad parameter.
    Com<IDirectInputDevice8A> device;
    direct.Create("Pad", device);
    // This device has no data format, yet the range is found by usage, and it is the default 0 to
    // 65535.
    DIPROPRANGE range{};
    range.diph = {sizeof range, sizeof range.diph, 0, DIPH_DEVICE};
    CHECK(device->GetProperty(DIPROP_RANGE, &range.diph) == DIERR_UNSUPPORTED);
    range.diph = {sizeof range, sizeof range.diph, kUsageX, DIPH_BYUSAGE};
    REQUIRE(device->GetProperty(DIPROP_RANGE, &range.diph) == DI_OK);
    CHECK(range.lMin == 0);
    CHECK(range.lMax == 65535);
    CHECK(device->GetProperty(DIPROP_RANGE, nullptr) == DIERR_INVALIDPARAM);
    CHECK(device->SetProperty(DIPROP_RANGE, nullptr) == DIERR_INVALIDPARAM);
    // Only the header size is wrong now; the rest is the request that has just succeeded. The
    // refusal can come from nothing else.
    range.diph.dwHeaderSize = sizeof range.diph + 4;
    CHECK(device->GetProperty(DIPROP_RANGE, &range.diph) == DIERR_INVALIDPARAM);
}

struct LookupCase {
    const char* what;
    DWORD id, how;
    HRESULT result;
    // Null on the rows that must miss, so it may be compared only after a hit.
    const char* name;
};

TEST_CASE_FIXTURE(Fixture, "objects are found by offset, ID and usage, a hit and a miss each") {
    Attach("Pad", 4, false);
    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Pad", device);
    REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);
    // Instances and offsets count from 0. Four buttons are instances 0 to 3 at offsets 8 to 11, so
    // instance 4 and offset 12 are the first ones missing.
    const LookupCase cases[] = {
        {"Y by offset", 4, DIPH_BYOFFSET, DI_OK, "Y Axis"},
        {"nothing at offset 12 (button 4 of 4)", 12, DIPH_BYOFFSET, DIERR_NOTFOUND, nullptr},
        {"button 3 by ID", DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(3), DIPH_BYID, DI_OK, "Button 3"},
        {"no button 4 by ID", DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(4), DIPH_BYID, DIERR_NOTFOUND, nullptr},
        {"X by usage", kUsageX, DIPH_BYUSAGE, DI_OK, "X Axis"},
        {"no Z by usage", kUsageZ, DIPH_BYUSAGE, DIERR_NOTFOUND, nullptr},
        {"the device", 0, DIPH_DEVICE, DIERR_INVALIDPARAM, nullptr},
    };
    for (const LookupCase& c : cases) {
        CAPTURE(c.what);
        DIDEVICEOBJECTINSTANCEA info{};
        // The callee tells the record's version by dwSize, so it must be set before the call; a
        // size it does not know is refused.
        info.dwSize = sizeof info;
        CHECK(device->GetObjectInfo(&info, c.id, c.how) == c.result);
        if (c.result == DI_OK) CHECK(std::string(info.tszName) == c.name);
    }
    // A null record gives E_POINTER, where a null property header gives DIERR_INVALIDPARAM.
    CHECK(device->GetObjectInfo(nullptr, 4, DIPH_BYOFFSET) == E_POINTER);
}

TEST_CASE_FIXTURE(Fixture, "records are filled up to the DirectX 3 or the DirectX 8 size, and no further") {
    Attach("Sized Pad", 4, false);
    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Sized Pad", device);
    // The two sizes a record may announce, and in call which method fills it: 0 capabilities, 1
    // device, 2 object.
    struct Record {
        const char* what;
        DWORD small, full;
        int call;
    };
    const Record records[] = {
        {"DIDEVCAPS", sizeof(DIDEVCAPS_DX3), sizeof(DIDEVCAPS), 0},
        {"DIDEVICEINSTANCEA", sizeof(DIDEVICEINSTANCE_DX3A), sizeof(DIDEVICEINSTANCEA), 1},
        {"DIDEVICEOBJECTINSTANCEA", sizeof(DIDEVICEOBJECTINSTANCE_DX3A), sizeof(DIDEVICEOBJECTINSTANCEA), 2},
    };
    for (const Record& r : records) {
        CAPTURE(r.what);
        // The third size, 4 bytes above the small one, matches neither version. It shows that
        // sizes are compared exactly and not as a minimum.
        for (DWORD size : {r.small, r.full, r.small + 4}) {
            CAPTURE(size);
            alignas(8) BYTE block[1024];
            std::memset(block, 0x5A, sizeof block);
            // Each of these records begins with dwSize, so writing the first 4 bytes is enough to
            // announce the size under test.
            std::memcpy(block, &size, sizeof size);
            HRESULT result;
            if (r.call == 0)
                result = device->GetCapabilities(reinterpret_cast<DIDEVCAPS*>(block));
            else if (r.call == 1)
                result = device->GetDeviceInfo(reinterpret_cast<DIDEVICEINSTANCEA*>(block));
            else
                result = device->GetObjectInfo(reinterpret_cast<DIDEVICEOBJECTINSTANCEA*>(block),
                                               DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(1), DIPH_BYID);
            const bool known = size == r.small || size == r.full;
            CHECK(result == (known ? DI_OK : DIERR_INVALIDPARAM));
            // Past the announced size the fill must be intact. For DIDEVCAPS_DX3, 24 bytes long,
            // that is bytes 24 to 1023. After a refusal all but the 4 size bytes must be intact,
            // so nothing was written before the check.
            CHECK(host::AllBytesAre(block + (known ? size : 4), sizeof block - (known ? size : 4), 0x5A));
        }
    }
    DIDEVICEINSTANCEA info{};
    info.dwSize = sizeof(DIDEVICEINSTANCE_DX3A);
    REQUIRE(device->GetDeviceInfo(&info) == DI_OK);
    CHECK(std::string(info.tszProductName) == "Sized Pad");
    DIDEVICEOBJECTINSTANCEA object{};
    object.dwSize = sizeof(DIDEVICEOBJECTINSTANCE_DX3A);
    REQUIRE(device->GetObjectInfo(&object, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(1), DIPH_BYID) == DI_OK);
    CHECK(std::string(object.tszName) == "Y Axis");
    CHECK(object.dwOfs == 4);  // DIJOFS_Y: no format set
}

// Gives the enumerations a callback that is not null, since a null one is refused. The table looks
// only at the result.
BOOL CALLBACK NoEffect(LPCDIEFFECTINFOA, LPVOID) {
    return DIENUM_CONTINUE;
}

BOOL CALLBACK NoEffectObject(LPDIRECTINPUTEFFECT, LPVOID) {
    return DIENUM_CONTINUE;
}

TEST_CASE_FIXTURE(Fixture, "what the module does not do answers as the platform does without it") {
    Attach("Plain Pad", 4, false);
    DirectInput direct(module);
    Com<IDirectInputDevice8A> device;
    direct.Create("Plain Pad", device);
    REQUIRE(device->SetDataFormat(&GamepadFormat()) == DI_OK);
    // With a format set and the device acquired, a refusal below cannot be blamed on a missing
    // acquisition.
    REQUIRE(device->Acquire() == DI_OK);

    DIEFFECTINFOA effectInfo{};
    effectInfo.dwSize = sizeof effectInfo;
    DIEFFESCAPE escape{};
    escape.dwSize = sizeof escape;
    DWORD count = 1;
    DIDEVICEOBJECTDATA data{};
    // Starts as the non-null mark, so the last check can tell a cleared pointer from one left
    // alone.
    auto* effect = static_cast<IDirectInputEffect*>(kUnwritten);
    DWORD feedback = 0;
    struct Stub {
        const char* what;
        HRESULT result;
        HRESULT expected;
    };
    // The calls run while this table is built, in order and on the same device, before the first
    // check. Bad arguments are judged first: a missing pointer or callback gives E_POINTER or
    // DIERR_INVALIDPARAM even where the method is unsupported. Listing effects succeeds, as there
    // are none to list.
    const Stub stubs[] = {
        {"GetDeviceData, no buffer", device->GetDeviceData(sizeof data, &data, &count, 0), kNotBuffered},
        {"SetEventNotification", device->SetEventNotification(nullptr), DIERR_UNSUPPORTED},
        {"RunControlPanel", device->RunControlPanel(nullptr, 0), DIERR_UNSUPPORTED},
        {"device Initialize", device->Initialize(instance, 0x0800, kSomeGuid), DIERR_UNSUPPORTED},
        {"CreateEffect", device->CreateEffect(GUID_ConstantForce, nullptr, &effect, nullptr),
         DIERR_UNSUPPORTED},
        {"CreateEffect without an out pointer", device->CreateEffect(GUID_ConstantForce, nullptr, nullptr, nullptr),
         E_POINTER},
        {"EnumEffects", device->EnumEffects(NoEffect, nullptr, DIEFT_ALL), DI_OK},
        {"EnumEffects without a callback", device->EnumEffects(nullptr, nullptr, DIEFT_ALL), DIERR_INVALIDPARAM},
        {"GetEffectInfo", device->GetEffectInfo(&effectInfo, GUID_ConstantForce), DIERR_DEVICENOTREG},
        {"GetEffectInfo without a record", device->GetEffectInfo(nullptr, GUID_ConstantForce), E_POINTER},
        {"GetForceFeedbackState", device->GetForceFeedbackState(&feedback), DIERR_UNSUPPORTED},
        {"GetForceFeedbackState without a place", device->GetForceFeedbackState(nullptr), E_POINTER},
        {"SendForceFeedbackCommand", device->SendForceFeedbackCommand(DISFFC_RESET), DIERR_UNSUPPORTED},
        {"SendForceFeedbackCommand, unknown", device->SendForceFeedbackCommand(0xDEADBEEF), DIERR_INVALIDPARAM},
        {"EnumCreatedEffectObjects", device->EnumCreatedEffectObjects(NoEffectObject, nullptr, 0), DI_OK},
        {"EnumCreatedEffectObjects without a callback", device->EnumCreatedEffectObjects(nullptr, nullptr, 0),
         DIERR_INVALIDPARAM},
        {"Escape", device->Escape(&escape), DIERR_UNSUPPORTED},
        {"Escape without a record", device->Escape(nullptr), E_POINTER},
        {"SendDeviceData", device->SendDeviceData(sizeof data, &data, &count, 0), DIERR_UNSUPPORTED},
        {"EnumEffectsInFile", device->EnumEffectsInFile("effects.ffe", nullptr, nullptr, 0), DIERR_UNSUPPORTED},
        {"WriteEffectToFile", device->WriteEffectToFile("effects.ffe", 0, nullptr, 0), DIERR_UNSUPPORTED},
        {"BuildActionMap", device->BuildActionMap(nullptr, nullptr, 0), DIERR_UNSUPPORTED},
        {"SetActionMap", device->SetActionMap(nullptr, nullptr, 0), DIERR_UNSUPPORTED},
        {"GetImageInfo", device->GetImageInfo(nullptr), DIERR_UNSUPPORTED},
        {"DirectInput RunControlPanel", direct.object->RunControlPanel(nullptr, 0), DIERR_UNSUPPORTED},
        {"DirectInput FindDevice", direct.object->FindDevice(kSomeGuid, "Plain Pad", nullptr), DIERR_UNSUPPORTED},
        {"DirectInput EnumDevicesBySemantics",
         direct.object->EnumDevicesBySemantics(nullptr, nullptr, nullptr, nullptr, 0), DIERR_UNSUPPORTED},
        {"DirectInput ConfigureDevices", direct.object->ConfigureDevices(nullptr, nullptr, 0, nullptr),
         DIERR_UNSUPPORTED},
    };
    for (const Stub& s : stubs) {
        CAPTURE(s.what);
        CHECK(s.result == s.expected);
    }
    CHECK(effect == nullptr);  // CreateEffect cleared it
}

}  // namespace
