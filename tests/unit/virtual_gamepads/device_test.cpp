// The device model: properties, acquisition with unplugging and focus loss,
// cooperative levels, object lookups and the records in both sizes.
#include "model/device.h"
#include "model_fixture.h"

namespace vgtest {
namespace {

// HID usages with the page in the high word and the usage in the low word, the form DIPH_BYUSAGE
// takes in dwObj. Buttons count from 1 here, so button 0 is 0x00090001.
constexpr DWORD kUsageX = 0x00010030;
constexpr DWORD kUsageY = 0x00010031;
constexpr DWORD kUsageZ = 0x00010032;
constexpr DWORD kUsageButton1 = 0x00090001;

// A device on a 16-button controller with the library's layout: X at 0, Y at
// 4, the buttons at 8..23.
struct DeviceFixture : OneController {
    DeviceFixture() : device(lock, *controller, desktop) {
        layout.push_back({&kGuidXAxis, 0, kAxisEntry, 0});
        layout.push_back({&kGuidYAxis, 4, kAxisEntry, 0});
        for (DWORD k = 0; k < 16; ++k) layout.push_back({nullptr, 8 + k, kButtonEntry, 0});
        // Format runs after the last push_back, because DIDATAFORMAT points at the entries and a
        // growing vector may move them. The size is 8 bytes of axes plus 16 buttons of one byte.
        format = Format(layout, 24);
        EXPECT_EQ(device.SetDataFormat(lock, &format), DI_OK);
    }
    ~DeviceFixture() { device.Close(lock); }

    // The array reference makes the compiler hold callers to the layout's 24 bytes, the size
    // GetDeviceState insists on.
    HRESULT Read(BYTE (&data)[24]) { return device.GetDeviceState(lock, sizeof data, data); }

    // Members are built in the order declared: desktop must come before device, whose construction
    // uses it, and layout must live as long as format is in use.
    ScriptedDesktop desktop;
    std::vector<DIOBJECTDATAFORMAT> layout;
    DIDATAFORMAT format{};
    DeviceModel device;
};

// A property request as a host fills it: the DWORD or the range record.
struct Request {
    DIPROPRANGE record{};  // the larger of the two; a DIPROPDWORD is its first 20 bytes

    Request(UINT_PTR property, DWORD how, DWORD object) {
        // The range alone needs the larger record, and GetProperty refuses a range request with
        // the smaller size. The parameter named property does not hide the namespace, since a
        // variable is ignored when a name before :: is looked up.
        record.diph.dwSize = property == property::kRange ? sizeof(DIPROPRANGE) : sizeof(DIPROPDWORD);
        record.diph.dwHeaderSize = sizeof(DIPROPHEADER);
        record.diph.dwObj = object;
        record.diph.dwHow = how;
    }
    // dwData lies right after the header, in the same four bytes as lMin, so this view suits the
    // properties other than the range.
    DWORD& data() { return reinterpret_cast<DIPROPDWORD*>(&record)->dwData; }
};

struct GetCase {
    const char* what;
    UINT_PTR property;
    DWORD how, object;
    HRESULT result;
    LONG first, second;  // dwData, or lMin and lMax
};

TEST(Device, GetPropertyAnswersTheStandardPropertiesWhereTheyBelong) {
    DeviceFixture pad;
    // A fresh device has dead zone 0, saturation 10000 (100%), granularity 1 and range 0 to 65535.
    // Asking in the wrong place, such as the device for its range or X for its buffer size, gives
    // DIERR_UNSUPPORTED. A name that matches no object, such as axis 2 on this two-axis pad, gives
    // DIERR_NOTFOUND, and DIPH_DEVICE requires object 0.
    const GetCase cases[] = {
        {"buffer size of the device", property::kBufferSize, DIPH_DEVICE, 0, DI_OK, 0, 0},
        {"axis mode of the device", property::kAxisMode, DIPH_DEVICE, 0, DI_OK, DIPROPAXISMODE_ABS, 0},
        {"dead zone of X by usage", property::kDeadZone, DIPH_BYUSAGE, kUsageX, DI_OK, 0, 0},
        {"saturation of Y by ID", property::kSaturation, DIPH_BYID, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(1), DI_OK,
         10000, 0},
        {"granularity of X by offset", property::kGranularity, DIPH_BYOFFSET, 0, DI_OK, 1, 0},
        {"range of Y by offset", property::kRange, DIPH_BYOFFSET, 4, DI_OK, 0, 65535},
        {"range of the device", property::kRange, DIPH_DEVICE, 0, DIERR_UNSUPPORTED, 0, 0},
        {"dead zone of the device", property::kDeadZone, DIPH_DEVICE, 0, DIERR_UNSUPPORTED, 0, 0},
        {"range of a button", property::kRange, DIPH_BYOFFSET, 8, DIERR_UNSUPPORTED, 0, 0},
        {"buffer size of an axis", property::kBufferSize, DIPH_BYUSAGE, kUsageX, DIERR_UNSUPPORTED, 0, 0},
        {"buffer size of the device, object 1", property::kBufferSize, DIPH_DEVICE, 1, DIERR_INVALIDPARAM, 0, 0},
        {"range, an unknown way of naming", property::kRange, 7, 0, DIERR_INVALIDPARAM, 0, 0},
        {"range of Z by usage", property::kRange, DIPH_BYUSAGE, kUsageZ, DIERR_NOTFOUND, 0, 0},
        {"range of axis 2 by ID", property::kRange, DIPH_BYID, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(2),
         DIERR_NOTFOUND, 0, 0},
        {"range at an empty offset", property::kRange, DIPH_BYOFFSET, 40, DIERR_NOTFOUND, 0, 0},
        {"force-feedback gain", 7, DIPH_DEVICE, 0, DIERR_UNSUPPORTED, 0, 0},
        {"a null property GUID", 0, DIPH_DEVICE, 0, DIERR_INVALIDPARAM, 0, 0},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.what);
        Request request(c.property, c.how, c.object);
        // A marker that is not an expected answer, so a success that stores nothing is caught.
        // lMin also covers dwData.
        request.record.lMin = request.record.lMax = 0x5A5A5A5A;
        ASSERT_EQ(pad.device.GetProperty(pad.lock, c.property, &request.record.diph), c.result);
        if (c.result != DI_OK) continue;
        if (c.property == property::kRange) {
            EXPECT_EQ(request.record.lMin, c.first);
            EXPECT_EQ(request.record.lMax, c.second);
        } else {
            EXPECT_EQ(request.data(), static_cast<DWORD>(c.first));
        }
    }

    // The record itself.
    EXPECT_EQ(pad.device.GetProperty(pad.lock, property::kRange, nullptr), DIERR_INVALIDPARAM);
    Request range(property::kRange, DIPH_BYOFFSET, 0);
    range.record.diph.dwSize = sizeof(DIPROPDWORD);
    EXPECT_EQ(pad.device.GetProperty(pad.lock, property::kRange, &range.record.diph), DIERR_INVALIDPARAM);
    Request mode(property::kAxisMode, DIPH_DEVICE, 0);
    mode.record.diph.dwHeaderSize = sizeof(DIPROPHEADER) - 4;
    EXPECT_EQ(pad.device.GetProperty(pad.lock, property::kAxisMode, &mode.record.diph), DIERR_INVALIDPARAM);
}

// One SetProperty call on a fresh device and what is read back after it. For buffer size and axis
// mode x holds the device's value and y is not compared.
struct SetCase {
    const char* what;
    bool acquired;
    UINT_PTR property;
    DWORD how, object;
    LONG first, second;  // dwData, or lMin and lMax
    HRESULT result;
    // Read back afterwards, when set: property of X and of Y.
    LONG x, y;
};

TEST(Device, SetPropertyStoresWhatWindowsStoresAndRefusesTheRest) {
    // Marks rows without a read-back. INT32_MIN is not an expected value in the table.
    constexpr LONG kKeep = LONG{INT32_MIN};
    // While acquired, buffer size and axis mode are refused but dead zone and range may change. A
    // range needs lMin not above lMax: 1 to 1 is accepted, 10 to -10 is not. Unlike reading,
    // setting a dead zone or range through DIPH_DEVICE is accepted and reaches both axes, so a
    // dead zone of 1000 reads back from X and from Y.
    const SetCase cases[] = {
        {"buffer size", false, property::kBufferSize, DIPH_DEVICE, 0, 32, 0, DI_OK, 32, 32},
        {"buffer size while acquired", true, property::kBufferSize, DIPH_DEVICE, 0, 32, 0, DIERR_ACQUIRED, 0, 0},
        {"buffer size of an axis", false, property::kBufferSize, DIPH_BYUSAGE, kUsageX, 32, 0, DIERR_UNSUPPORTED,
         0, 0},
        {"absolute axis mode", false, property::kAxisMode, DIPH_DEVICE, 0, DIPROPAXISMODE_ABS, 0, DI_OK,
         DIPROPAXISMODE_ABS, DIPROPAXISMODE_ABS},
        {"relative axis mode", false, property::kAxisMode, DIPH_DEVICE, 0, DIPROPAXISMODE_REL, 0,
         DIERR_UNSUPPORTED, DIPROPAXISMODE_ABS, DIPROPAXISMODE_ABS},
        {"an unknown axis mode", false, property::kAxisMode, DIPH_DEVICE, 0, 7, 0, DIERR_INVALIDPARAM, kKeep, kKeep},
        {"axis mode while acquired", true, property::kAxisMode, DIPH_DEVICE, 0, DIPROPAXISMODE_ABS, 0,
         DIERR_ACQUIRED, kKeep, kKeep},
        {"dead zone of X", false, property::kDeadZone, DIPH_BYUSAGE, kUsageX, 2000, 0, DI_OK, 2000, 0},
        {"dead zone of every axis, acquired", true, property::kDeadZone, DIPH_DEVICE, 0, 1000, 0, DI_OK, 1000,
         1000},
        {"dead zone above 100%", false, property::kDeadZone, DIPH_DEVICE, 0, 10001, 0, DIERR_INVALIDPARAM, 0, 0},
        {"saturation of Y by offset", false, property::kSaturation, DIPH_BYOFFSET, 4, 6000, 0, DI_OK, 10000, 6000},
        {"saturation above 100%", false, property::kSaturation, DIPH_BYOFFSET, 4, 10001, 0, DIERR_INVALIDPARAM,
         10000, 10000},
        {"saturation of a button", false, property::kSaturation, DIPH_BYOFFSET, 8, 6000, 0, DIERR_UNSUPPORTED,
         10000, 10000},
        {"granularity", false, property::kGranularity, DIPH_DEVICE, 0, 5, 0, DIERR_READONLY, 1, 1},
        {"range of every axis, acquired", true, property::kRange, DIPH_DEVICE, 0, -10, 10, DI_OK, -10, -10},
        {"range of Y", false, property::kRange, DIPH_BYID, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(1), 1, 1, DI_OK, 0, 1},
        {"range upside down", false, property::kRange, DIPH_DEVICE, 0, 10, -10, DIERR_INVALIDPARAM, 0, 0},
        {"range of Z", false, property::kRange, DIPH_BYUSAGE, kUsageZ, 0, 1, DIERR_NOTFOUND, 0, 0},
        {"range of the device, object 4", false, property::kRange, DIPH_DEVICE, 4, 0, 1, DIERR_INVALIDPARAM, 0, 0},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new device per row keeps an earlier value from leaking in: the row that sets Y's
        // saturation to 6000 is followed by one that expects 10000.
        DeviceFixture pad;
        if (c.acquired) {
            ASSERT_EQ(pad.device.Acquire(pad.lock), DI_OK);
        }
        Request request(c.property, c.how, c.object);
        if (c.property == property::kRange) {
            request.record.lMin = c.first;
            request.record.lMax = c.second;
        } else {
            request.data() = static_cast<DWORD>(c.first);
        }
        ASSERT_EQ(pad.device.SetProperty(pad.lock, c.property, &request.record.diph), c.result);
        if (c.x == kKeep) continue;
        if (c.property == property::kBufferSize || c.property == property::kAxisMode) {
            Request read(c.property, DIPH_DEVICE, 0);
            ASSERT_EQ(pad.device.GetProperty(pad.lock, c.property, &read.record.diph), DI_OK);
            EXPECT_EQ(read.data(), static_cast<DWORD>(c.x));
            continue;
        }
        for (DWORD usage : {kUsageX, kUsageY}) {
            Request read(c.property, DIPH_BYUSAGE, usage);
            ASSERT_EQ(pad.device.GetProperty(pad.lock, c.property, &read.record.diph), DI_OK);
            const LONG expected = usage == kUsageX ? c.x : c.y;
            // For a range lMin stands for the pair; lMax is not compared. dwData is cast to LONG
            // so that both branches are signed, as the expected -10 requires.
            EXPECT_EQ(c.property == property::kRange ? read.record.lMin : static_cast<LONG>(read.data()), expected)
                << (usage == kUsageX ? "X" : "Y");
        }
    }

    DeviceFixture pad;
    EXPECT_EQ(pad.device.SetProperty(pad.lock, property::kRange, nullptr), DIERR_INVALIDPARAM);
}

// With 5000 (50%) in both, an applied dead zone would pull X at 0.125 to the centre, and an
// applied saturation would push Y at 0.75 to the end of the range. The values read must be the
// plain scaled ones.
TEST(Device, DeadZoneAndSaturationAreReportedButNotApplied) {
    DeviceFixture pad;
    for (UINT_PTR property : {property::kDeadZone, property::kSaturation}) {
        Request request(property, DIPH_DEVICE, 0);
        request.data() = 5000;
        ASSERT_EQ(pad.device.SetProperty(pad.lock, property, &request.record.diph), DI_OK);
    }
    // 0.125 and 0.75 are exact in binary, so passing them as float here and to Scale as double
    // below cannot cause a difference of one.
    ASSERT_TRUE(pad.list.SetState(pad.lock, pad.index, 0.125f, 0.75f, 0));
    ASSERT_EQ(pad.device.Acquire(pad.lock), DI_OK);
    BYTE data[24];
    ASSERT_EQ(pad.Read(data), DI_OK);
    LONG x, y;
    std::memcpy(&x, data, 4);
    std::memcpy(&y, data + 4, 4);
    EXPECT_EQ(x, Scale(0.125, kRawMin, kRawMax));
    EXPECT_EQ(y, Scale(0.75, kRawMin, kRawMax));
}

// Detach does not end the acquisition by itself: the loss is reported on repeated reads, and the
// failing Acquire is what turns later answers into DIERR_NOTACQUIRED. A host that reacquires on
// DIERR_INPUTLOST thus learns that the controller is gone.
TEST(Device, AnUnpluggedDeviceAnswersInputLostUntilAcquireSaysUnplugged) {
    DeviceFixture pad;
    ASSERT_EQ(pad.device.Acquire(pad.lock), DI_OK);
    ASSERT_TRUE(pad.list.Detach(pad.lock, pad.index));

    BYTE data[24];
    // Three rounds, because a loss reported once and then forgotten would pass a single round.
    for (int read = 0; read < 3; ++read) {
        SCOPED_TRACE(read);
        EXPECT_EQ(pad.Read(data), DIERR_INPUTLOST);
        // The buffer size is still 0, which alone would give DIERR_NOTBUFFERED; the lost input is
        // reported first.
        EXPECT_EQ(pad.device.GetDeviceData(pad.lock), DIERR_INPUTLOST);
        EXPECT_EQ(pad.device.Poll(pad.lock), DIERR_INPUTLOST);
    }
    EXPECT_EQ(pad.device.Acquire(pad.lock), DIERR_UNPLUGGED);
    EXPECT_EQ(pad.Read(data), DIERR_NOTACQUIRED);
    EXPECT_EQ(pad.device.GetDeviceData(pad.lock), DIERR_NOTACQUIRED);
    EXPECT_EQ(pad.device.Poll(pad.lock), DIERR_NOTACQUIRED);
    EXPECT_EQ(pad.device.Unacquire(pad.lock), DI_NOEFFECT);
    EXPECT_EQ(pad.device.Acquire(pad.lock), DIERR_UNPLUGGED);

    DIDEVCAPS caps{};
    caps.dwSize = sizeof caps;
    ASSERT_EQ(pad.device.GetCapabilities(pad.lock, &caps), DI_OK);
    EXPECT_EQ(caps.dwFlags & DIDC_ATTACHED, 0u);
}

// Unlike unplugging, lost focus ends the acquisition with the first read that notices it: that
// read answers DIERR_INPUTLOST and the next DIERR_NOTACQUIRED. Getting back takes the focus and a
// new Acquire.
TEST(Device, AForegroundDeviceLosesItsInputOnceWithTheFocus) {
    DeviceFixture pad;
    ASSERT_EQ(pad.device.SetCooperativeLevel(pad.lock, Window(0x10), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    ASSERT_EQ(pad.device.Acquire(pad.lock), DI_OK);
    BYTE data[24];
    ASSERT_EQ(pad.Read(data), DI_OK);

    pad.desktop.foreground = Window(0x20);
    EXPECT_EQ(pad.Read(data), DIERR_INPUTLOST);
    EXPECT_EQ(pad.Read(data), DIERR_NOTACQUIRED);
    EXPECT_EQ(pad.device.Acquire(pad.lock), DIERR_OTHERAPPHASPRIO);
    EXPECT_EQ(pad.device.Unacquire(pad.lock), DI_NOEFFECT);

    pad.desktop.foreground = Window(0x10);
    EXPECT_EQ(pad.device.Acquire(pad.lock), DI_OK);
    EXPECT_EQ(pad.Read(data), DI_OK);

    // In the background the focus does not matter.
    ASSERT_EQ(pad.device.Unacquire(pad.lock), DI_OK);
    // The level cannot change while the device is acquired, hence the Unacquire before it.
    ASSERT_EQ(pad.device.SetCooperativeLevel(pad.lock, Window(0x10), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    pad.desktop.foreground = Window(0x20);
    ASSERT_EQ(pad.device.Acquire(pad.lock), DI_OK);
    EXPECT_EQ(pad.Read(data), DI_OK);
}

// The exclusive hold belongs to the controller, not to one device model: two models on the same
// controller compete for it even within one process.
TEST(Device, OneExclusiveDevicePerControllerUntilItLetsGo) {
    DeviceFixture pad;
    DeviceModel other(pad.lock, *pad.controller, pad.desktop);
    ASSERT_EQ(other.SetDataFormat(pad.lock, &pad.format), DI_OK);
    for (DeviceModel* device : {&pad.device, &other})
        ASSERT_EQ(device->SetCooperativeLevel(pad.lock, Window(0x10), DISCL_EXCLUSIVE | DISCL_BACKGROUND), DI_OK);

    ASSERT_EQ(pad.device.Acquire(pad.lock), DI_OK);
    EXPECT_EQ(other.Acquire(pad.lock), DIERR_OTHERAPPHASPRIO);
    ASSERT_EQ(pad.device.Unacquire(pad.lock), DI_OK);
    ASSERT_EQ(other.Acquire(pad.lock), DI_OK);
    // No Unacquire comes first: Close itself has to give up the hold, or the controller would stay
    // barred to the other device.
    other.Close(pad.lock);  // as its Release does
    EXPECT_EQ(pad.device.Acquire(pad.lock), DI_OK);
}

struct LevelCase {
    const char* what;
    std::uintptr_t window;
    DWORD flags;
    HRESULT result;
};

TEST(Device, CooperativeLevelsNeedKnownFlagsAndATopLevelWindow) {
    // A level takes one of exclusive or non-exclusive and one of foreground or background. Flags
    // are judged before the window: no flags with no window gives DIERR_INVALIDPARAM, not
    // E_HANDLE. A null window is accepted for the shared background level and refused for
    // foreground or exclusive.
    const LevelCase cases[] = {
        {"both sharings", 0x10, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
        {"no focus flag", 0x10, DISCL_NONEXCLUSIVE, DIERR_INVALIDPARAM},
        {"no flag", 0, 0, DIERR_INVALIDPARAM},
        {"an unknown flag", 0x10, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND | 0x20, DIERR_INVALIDPARAM},
        {"no window, foreground", 0, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, E_HANDLE},
        {"no window, exclusive", 0, DISCL_EXCLUSIVE | DISCL_BACKGROUND, E_HANDLE},
        {"no window, shared background", 0, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DI_OK},
        {"a window that is not one", 0x99, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, E_HANDLE},
        {"a window, exclusive foreground", 0x10, DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY, DI_OK},
    };
    DeviceFixture pad;
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pad.device.SetCooperativeLevel(pad.lock, Window(c.window), c.flags), c.result);
    }
    ASSERT_EQ(pad.device.SetCooperativeLevel(pad.lock, nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    ASSERT_EQ(pad.device.Acquire(pad.lock), DI_OK);
    // The level here and the format below are valid in themselves, so DIERR_ACQUIRED comes from
    // the acquisition.
    EXPECT_EQ(pad.device.SetCooperativeLevel(pad.lock, Window(0x10), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_ACQUIRED);
    EXPECT_EQ(pad.device.SetDataFormat(pad.lock, &pad.format), DIERR_ACQUIRED);
}

TEST(Device, StatesNeedAFormatAnAcquisitionAndTheLayoutsSize) {
    OneController pad(4, true);
    ScriptedDesktop desktop;
    DeviceModel device(pad.lock, *pad.controller, desktop);
    BYTE data[8];
    EXPECT_EQ(device.Acquire(pad.lock), DIERR_INVALIDPARAM);  // no format yet
    std::vector<DIOBJECTDATAFORMAT> layout = {{&kGuidXAxis, 0, kAxisEntry, 0}, {nullptr, 4, kButtonEntry, 0}};
    // X takes bytes 0 to 3 and the button byte 4; bytes 5 to 7 pad the size to a multiple of 4,
    // which Parse requires.
    const DIDATAFORMAT format = Format(layout, sizeof data);
    ASSERT_EQ(device.SetDataFormat(pad.lock, &format), DI_OK);
    EXPECT_EQ(device.GetDeviceState(pad.lock, sizeof data, data), DIERR_NOTACQUIRED);
    EXPECT_EQ(device.SetDataFormat(pad.lock, nullptr), E_POINTER);
    ASSERT_EQ(device.Acquire(pad.lock), DI_OK);
    // A repeated Acquire is not an error: DI_NOEFFECT is a success code.
    EXPECT_EQ(device.Acquire(pad.lock), DI_NOEFFECT);
    EXPECT_EQ(device.GetDeviceState(pad.lock, sizeof data, nullptr), E_POINTER);
    // The size must equal the layout's 8 bytes; a shorter read is refused, not cut.
    EXPECT_EQ(device.GetDeviceState(pad.lock, 4, data), DIERR_INVALIDPARAM);
    EXPECT_EQ(device.GetDeviceData(pad.lock), DIERR_NOTBUFFERED);

    // A polled controller shows a new state only after Poll.
    ASSERT_TRUE(pad.list.SetState(pad.lock, pad.index, 1.0f, 0.0f, 1));
    ASSERT_EQ(device.GetDeviceState(pad.lock, sizeof data, data), DI_OK);
    // Joins the low two bytes of the little-endian X. 32767 is the centre, so the full deflection
    // set above is still hidden, and so is the button.
    EXPECT_EQ(data[0] | data[1] << 8, 32767);
    EXPECT_EQ(data[4], 0);
    ASSERT_EQ(device.Poll(pad.lock), DI_OK);
    ASSERT_EQ(device.GetDeviceState(pad.lock, sizeof data, data), DI_OK);
    EXPECT_EQ(data[0] | data[1] << 8, 65535);
    EXPECT_EQ(data[4], 0x80);
    device.Close(pad.lock);
}

struct LookupCase {
    const char* what;
    DWORD id, how;
    HRESULT result;
    const char* name;
    DWORD offset, type, usage;
};

TEST(Device, ObjectsAreFoundByOffsetIdAndUsage) {
    // Button k sits at offset 8 + k and has usage k + 1 on page 9: button 11 gives offset 19 and
    // usage 0x0009000C. An instance of 0 adds no bits, which is why button 0 has the bare type
    // DIDFT_PSHBUTTON. DIPH_DEVICE names no object and is invalid here.
    const LookupCase cases[] = {
        {"Y by offset", 4, DIPH_BYOFFSET, DI_OK, "Y Axis", 4, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(1), kUsageY},
        {"nothing at offset 24", 24, DIPH_BYOFFSET, DIERR_NOTFOUND, nullptr, 0, 0, 0},
        {"button 11 by ID", DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(11), DIPH_BYID, DI_OK, "Button 11", 19,
         DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(11), 0x0009000C},
        {"no button 16 by ID", DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(16), DIPH_BYID, DIERR_NOTFOUND, nullptr, 0, 0, 0},
        {"X by usage", kUsageX, DIPH_BYUSAGE, DI_OK, "X Axis", 0, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(0), kUsageX},
        {"button 0 by usage", kUsageButton1, DIPH_BYUSAGE, DI_OK, "Button 0", 8, DIDFT_PSHBUTTON, kUsageButton1},
        {"no Z by usage", kUsageZ, DIPH_BYUSAGE, DIERR_NOTFOUND, nullptr, 0, 0, 0},
        {"the device", 0, DIPH_DEVICE, DIERR_INVALIDPARAM, nullptr, 0, 0, 0},
    };
    DeviceFixture pad;
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        DIDEVICEOBJECTINSTANCEA info;
        // Because of this fill, the zeros expected in dwFFMaxForce and wReportId are values the
        // call must write.
        std::memset(&info, 0x5A, sizeof info);
        info.dwSize = sizeof info;
        ASSERT_EQ(pad.device.GetObjectInfo(pad.lock, &info, c.id, c.how), c.result);
        if (c.result != DI_OK) continue;
        EXPECT_STREQ(info.tszName, c.name);
        EXPECT_EQ(info.dwOfs, c.offset);
        EXPECT_EQ(info.dwType, c.type);
        EXPECT_EQ(static_cast<DWORD>(info.wUsagePage) << 16 | info.wUsage, c.usage);
        // In this layout offsets below 8 are axes, so the offset alone decides the expected GUID
        // and the aspect flag.
        EXPECT_TRUE(SameGuid(info.guidType, c.offset < 8 ? (c.offset == 0 ? kGuidXAxis : kGuidYAxis) : kGuidButton));
        EXPECT_EQ(info.dwFlags, c.offset < 8 ? DIDOI_ASPECTPOSITION : 0u);
        EXPECT_EQ(info.dwFFMaxForce, 0u);
        EXPECT_EQ(info.wReportId, 0u);
    }
}

struct ListCase {
    const char* what;
    DWORD flags;
    HRESULT result;
    DWORD count;
};

TEST(Device, EnumObjectsFlagsSelectTypesAndRefuseUnknownBits) {
    // The pad has 2 axes and 16 push buttons, hence 18. Asking for a type it lacks is valid and
    // finds nothing, while an unknown bit is refused. Bits from 8 up can name a collection; these
    // objects belong to none, so collection 1 is empty and DIDFT_NOCOLLECTION lists all 18.
    const ListCase cases[] = {
        {"all", DIDFT_ALL, DI_OK, 18},
        {"axes", DIDFT_AXIS, DI_OK, 2},
        {"absolute axes", DIDFT_ABSAXIS, DI_OK, 2},
        {"relative axes", DIDFT_RELAXIS, DI_OK, 0},
        {"buttons", DIDFT_BUTTON, DI_OK, 16},
        {"toggle buttons", DIDFT_TGLBUTTON, DI_OK, 0},
        {"hats", DIDFT_POV, DI_OK, 0},
        {"axes and push buttons", DIDFT_AXIS | DIDFT_PSHBUTTON, DI_OK, 18},
        {"outside every collection", DIDFT_NOCOLLECTION, DI_OK, 18},
        {"in collection 1", 1u << 8, DI_OK, 0},
        {"actuators", DIDFT_FFACTUATOR, DI_OK, 0},
        {"an unknown type bit", 0x20, DIERR_INVALIDPARAM, 0},
        {"an unknown high bit", 0x80000000u, DIERR_INVALIDPARAM, 0},
    };
    DeviceFixture pad;
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        DIDEVICEOBJECTINSTANCEA found[kMaxObjects];
        // The count must be stored on a refusal too: the 99 has to become 0.
        DWORD count = 99;
        EXPECT_EQ(pad.device.ListObjects(pad.lock, c.flags, found, count), c.result);
        EXPECT_EQ(count, c.count);
    }
}

TEST(Device, ObjectsOutsideTheLayoutReportTheirJoystickOffsets) {
    OneController wide(32);
    ScriptedDesktop desktop;
    // No format is set on this device: enumeration works without one, and the offsets then follow
    // the standard joystick layout.
    DeviceModel device(wide.lock, *wide.controller, desktop);
    DIDEVICEOBJECTINSTANCEA found[kMaxObjects];
    DWORD count = 0;
    ASSERT_EQ(device.ListObjects(wide.lock, DIDFT_ALL, found, count), DI_OK);
    ASSERT_EQ(count, kMaxObjects);
    EXPECT_STREQ(found[0].tszName, "X Axis");
    EXPECT_EQ(found[1].dwOfs, 4u);
    EXPECT_STREQ(found[33].tszName, "Button 31");
    // Eight 4-byte axes and four 4-byte hats come before the buttons in that layout, so these
    // start at 48 and button 31 is at 79.
    EXPECT_EQ(found[33].dwOfs, 48u + 31);
    EXPECT_EQ(found[33].dwSize, sizeof(DIDEVICEOBJECTINSTANCEA));
}

TEST(Device, RecordsComeInTheDirectX3AndTheDirectX8Sizes) {
    DeviceFixture pad;
    // Each record is filled up to the size the host gave and not a byte further.
    struct Sizes {
        const char* record;
        std::size_t small, full;
        HRESULT (*fill)(DeviceFixture&, BYTE*);
    };
    const Sizes records[] = {
        {"DIDEVCAPS", sizeof(DIDEVCAPS_DX3), sizeof(DIDEVCAPS),
         [](DeviceFixture& f, BYTE* b) { return f.device.GetCapabilities(f.lock, reinterpret_cast<DIDEVCAPS*>(b)); }},
        {"DIDEVICEINSTANCEA", sizeof(DIDEVICEINSTANCE_DX3A), sizeof(DIDEVICEINSTANCEA),
         [](DeviceFixture& f, BYTE* b) {
             return f.device.GetDeviceInfo(f.lock, reinterpret_cast<DIDEVICEINSTANCEA*>(b));
         }},
        {"DIDEVICEOBJECTINSTANCEA", sizeof(DIDEVICEOBJECTINSTANCE_DX3A), sizeof(DIDEVICEOBJECTINSTANCEA),
         [](DeviceFixture& f, BYTE* b) {
             return f.device.GetObjectInfo(f.lock, reinterpret_cast<DIDEVICEOBJECTINSTANCEA*>(b), 4, DIPH_BYOFFSET);
         }},
    };
    for (const Sizes& r : records) {
        SCOPED_TRACE(r.record);
        // The two known sizes must be accepted; the DirectX 3 size plus 4 and a size of 0 must be
        // refused.
        for (std::size_t size : {r.small, r.full, r.small + 4, std::size_t{0}}) {
            SCOPED_TRACE(size);
            // Aligned because the bytes are passed as the record itself, and longer than the
            // records so that the tail serves as a guard area.
            alignas(8) BYTE block[1024];
            std::memset(block, 0x5A, sizeof block);
            const auto dwSize = static_cast<DWORD>(size);
            std::memcpy(block, &dwSize, sizeof dwSize);
            const bool known = size == r.small || size == r.full;
            ASSERT_EQ(r.fill(pad, block), known ? DI_OK : DIERR_INVALIDPARAM);
            DWORD kept;
            std::memcpy(&kept, block, sizeof kept);
            EXPECT_EQ(kept, dwSize);
            // After a success the guard starts at the given size; after a refusal it starts at
            // byte 4, so that even a partly filled record is caught.
            for (std::size_t i = known ? size : 4; i < sizeof block; ++i) ASSERT_EQ(block[i], 0x5A) << i;
        }
        EXPECT_EQ(r.fill(pad, nullptr), E_POINTER);
    }

    DIDEVCAPS caps{};
    caps.dwSize = sizeof(DIDEVCAPS_DX3);
    ASSERT_EQ(pad.device.GetCapabilities(pad.lock, &caps), DI_OK);
    EXPECT_EQ(caps.dwFlags, DIDC_ATTACHED);
    EXPECT_EQ(caps.dwAxes, 2u);
    EXPECT_EQ(caps.dwButtons, 16u);
    EXPECT_EQ(caps.dwPOVs, 0u);
    DIDEVICEINSTANCEA info{};
    info.dwSize = sizeof(DIDEVICEINSTANCE_DX3A);
    ASSERT_EQ(pad.device.GetDeviceInfo(pad.lock, &info), DI_OK);
    EXPECT_STREQ(info.tszProductName, "Pad");
    EXPECT_EQ(info.wUsage, 0u);  // past the DirectX 3 record
}

}  // namespace
}  // namespace vgtest
