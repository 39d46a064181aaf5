// Data formats as hosts build them, standard and hostile: what is refused,
// and the exact bytes written for what is accepted.
#include "model/data_format.h"
#include "model_fixture.h"

namespace vgtest {
namespace {

// Value-initialised settings, shared by the Write calls below. The expected bytes show the range
// they stand for: -1.0 gives 0 and 1.0 gives 65535.
const AxisSettings kRawAxes[kAxisCount] = {};

// Parses both joystick layouts for a 16-button controller, then writes one state over a buffer of
// 0x5A. An object the controller lacks must still get a definite value, so a leftover 0x5A shows
// up as a failed comparison.
TEST(DataFormat, StandardJoystickLayoutsReadCentredHatsAndEmptyAbsentObjects) {
    ControllerState state;
    state.axis[0] = 1.0;
    state.axis[1] = -1.0;
    state.buttons = 0x8001;  // buttons 0 and 15 of 16

    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "c_dfDIJoystick2" : "c_dfDIJoystick");
        std::vector<DIOBJECTDATAFORMAT> objects = JoystickObjects(second);
        const DIDATAFORMAT format = Format(objects, second ? sizeof(JoyState2) : sizeof(JoyState));
        DataFormat parsed;
        ASSERT_EQ(DataFormat::Parse(&format, 16, parsed), DI_OK);

        // Sized for the larger layout in both passes. In the first pass the bytes past JoyState
        // keep their 0x5A, which is why the extra values are compared in the second pass alone.
        BYTE data[sizeof(JoyState2)];
        std::memset(data, 0x5A, sizeof data);
        parsed.Write(state, kRawAxes, data);
        JoyState2 read;
        std::memcpy(&read, data, sizeof read);
        EXPECT_EQ(read.axes[0], 65535);
        EXPECT_EQ(read.axes[1], 0);
        for (int i = 2; i < 8; ++i) EXPECT_EQ(read.axes[i], 0) << "axis " << i;
        for (DWORD hat : read.hats) EXPECT_EQ(hat, 0xFFFFFFFFu);  // centred, not "pushed north"
        const std::size_t buttons = second ? 128 : 32;
        for (std::size_t k = 0; k < buttons; ++k)
            EXPECT_EQ(read.buttons[k], k == 0 || k == 15 ? 0x80 : 0) << "button " << k;
        if (second) {
            for (LONG value : read.more) EXPECT_EQ(value, 0);  // velocity, acceleration, force: not these axes
        }
    }
}

struct Refusal {
    const char* what;
    std::vector<DIOBJECTDATAFORMAT> objects;
    DWORD dataSize;
    DWORD flags;
    HRESULT result;
};

// A refused format must change nothing in the object it was parsed into. Each case first parses a
// good 4-byte format, then the bad one into the same object, and checks that the good one still
// answers.
TEST(DataFormat, HostileFormatsAreRefusedAndLeaveTheLastFormatInPlace) {
    // The bounds cases use 8 bytes of data: a button, one byte wide, fits up to offset 7, and an
    // axis or hat, four bytes wide, up to offset 4. At 0xFFFFFFFF, offset plus size wraps to 0 in
    // 32 bits, so a check on that sum would let it pass. The absent hat and axis show that
    // optional entries are held to the same places as present ones.
    const Refusal cases[] = {
        {"a button at the end", {{nullptr, 8, kButtonEntry, 0}}, 8, DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"an axis past the end", {{&kGuidXAxis, 8, kAxisEntry, 0}}, 8, DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"an offset that wraps", {{nullptr, 0xFFFFFFFFu, kButtonEntry, 0}}, 8, DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"an axis off its 4-byte place", {{&kGuidXAxis, 2, kAxisEntry, 0}}, 8, DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"an absent hat off its place", {{&kGuidPov, 2, kHatEntry, 0}}, 8, DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"an absent axis past the end", {{&kGuidZAxis, 8, kAxisEntry, 0}}, 8, DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"a required axis it lacks", {{&kGuidZAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0}}, 8, DIDF_ABSAXIS,
         DIERR_INVALIDPARAM},
        {"a required button beyond its count", {{nullptr, 0, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(16), 0}}, 8,
         DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"the same axis twice",
         {{nullptr, 0, DIDFT_AXIS | DIDFT_MAKEINSTANCE(0), 0}, {nullptr, 4, DIDFT_AXIS | DIDFT_MAKEINSTANCE(0), 0}},
         8, DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"X asked as Rz", {{&kGuidRzAxis, 0, DIDFT_AXIS | DIDFT_MAKEINSTANCE(0), 0}}, 8, DIDF_ABSAXIS,
         DIERR_INVALIDPARAM},
        {"an output object", {{nullptr, 0, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OUTPUT, 0}}, 8, DIDF_ABSAXIS,
         DIERR_INVALIDPARAM},
        {"a size not a multiple of 4", {{nullptr, 0, kButtonEntry, 0}}, 6, DIDF_ABSAXIS, DIERR_INVALIDPARAM},
        {"both axis modes", {}, 8, DIDF_ABSAXIS | DIDF_RELAXIS, DIERR_INVALIDPARAM},
        {"an unknown flag", {}, 8, 0x4, DIERR_INVALIDPARAM},
        {"relative axes", {}, 8, DIDF_RELAXIS, DIERR_UNSUPPORTED},
    };

    std::vector<DIOBJECTDATAFORMAT> kept = {{&kGuidXAxis, 0, kAxisEntry, 0}};
    const DIDATAFORMAT keptFormat = Format(kept, 4);
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        DataFormat parsed;
        ASSERT_EQ(DataFormat::Parse(&keptFormat, 16, parsed), DI_OK);
        // DIDATAFORMAT points at its object array through a non-const pointer, so the const row is
        // copied to a local that outlives the Parse call.
        std::vector<DIOBJECTDATAFORMAT> objects = c.objects;
        const DIDATAFORMAT format = Format(objects, c.dataSize, c.flags);
        EXPECT_EQ(DataFormat::Parse(&format, 16, parsed), c.result);
        // The kept format is 4 bytes and the refused ones 6 or 8, so a size taken over from a
        // refused format would show. The 99 below likewise proves that OffsetOf stores the 0.
        EXPECT_EQ(parsed.DataSize(), 4u);
        DWORD offset = 99;
        EXPECT_TRUE(parsed.OffsetOf(0, offset));
        EXPECT_EQ(offset, 0u);
    }

    // The record itself.
    DataFormat parsed;
    std::vector<DIOBJECTDATAFORMAT> none;
    DIDATAFORMAT format = Format(none, 8);
    format.dwSize = sizeof(DIDATAFORMAT) + 4;
    EXPECT_EQ(DataFormat::Parse(&format, 16, parsed), DIERR_INVALIDPARAM);
    // Rebuilt before the next change, so that one wrong field at a time causes the refusal.
    format = Format(none, 8);
    format.dwObjSize = sizeof(DIOBJECTDATAFORMAT) - 4;
    EXPECT_EQ(DataFormat::Parse(&format, 16, parsed), DIERR_INVALIDPARAM);
    format = Format(none, 8);
    format.dwNumObjs = 1;  // and no objects
    EXPECT_EQ(DataFormat::Parse(&format, 16, parsed), DIERR_INVALIDPARAM);
    EXPECT_EQ(DataFormat::Parse(nullptr, 16, parsed), E_POINTER);
    EXPECT_FALSE(parsed.IsSet());
}

TEST(DataFormat, OverlappingEntriesAreWrittenInTheirOrder) {
    std::vector<DIOBJECTDATAFORMAT> objects = {
        {nullptr, 0, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(0), 0},
        {nullptr, 1, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(1), 0},
        {&kGuidPov, 0, kHatEntry, 0},          // absent: centred over both buttons
        {&kGuidXAxis, 4, kAxisEntry, 0},       // X
        {&kGuidSlider, 4, kAxisEntry, 0},      // absent, not a hat: leaves X alone
        {nullptr, 5, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(2), 0},  // over X's second byte
        {nullptr, 8, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(3), 0},
        {&kGuidPov, 8, kHatEntry, 0},          // absent, after button 3: wins
        {nullptr, 8, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(4), 0},  // and is overwritten in turn
    };
    const DIDATAFORMAT format = Format(objects, 12);
    DataFormat parsed;
    ASSERT_EQ(DataFormat::Parse(&format, 16, parsed), DI_OK);

    ControllerState state;
    state.axis[0] = -1.0;  // 0 in the raw range
    state.buttons = 0x1F;
    BYTE data[12];
    std::memset(data, 0x5A, sizeof data);
    parsed.Write(state, kRawAxes, data);
    // Bytes 0 to 3: the hat's FF covers both buttons. Bytes 4 to 7: X writes zeros, then button 2
    // sets byte 5 to 0x80. Bytes 8 to 11: button 3 writes 0x80, the hat covers it with FF, and
    // button 4 puts 0x80 back in byte 8.
    const BYTE expected[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(data, expected, sizeof data), 0);

    // Lookups see objects only, the first at an offset.
    EXPECT_EQ(parsed.ObjectAt(0).result, DI_OK);
    EXPECT_EQ(parsed.ObjectAt(0).object, kAxisCount + 0);
    EXPECT_EQ(parsed.ObjectAt(4).object, 0u);
    // Button 3 comes before button 4 at this offset, so it wins the lookup although button 4 wins
    // the write.
    EXPECT_EQ(parsed.ObjectAt(8).object, kAxisCount + 3);
    // Byte 2 lies inside the absent hat written at 0, but no entry starts there.
    EXPECT_EQ(parsed.ObjectAt(2).result, DIERR_NOTFOUND);
    DWORD offset = 0;
    EXPECT_TRUE(parsed.OffsetOf(kAxisCount + 2, offset));
    EXPECT_EQ(offset, 5u);
    EXPECT_FALSE(parsed.OffsetOf(1, offset));  // Y is not in this layout
    EXPECT_EQ(DataFormat().ObjectAt(0).result, DIERR_NOTFOUND);
}

TEST(DataFormat, HugeObjectCountsAreKeptWhole) {
    // Far more entries than a controller has objects: 70000 hats, then every
    // button asked for 1000 times.
    constexpr DWORD kHats = 70000;
    std::vector<DIOBJECTDATAFORMAT> objects;
    // 70000 is more than 16 bits can count, so a shortened count would leave some hats at 0x5A.
    for (DWORD i = 0; i < kHats; ++i) objects.push_back({&kGuidPov, 4 * i, kHatEntry, 0});
    // These 1000 entries share 32 offsets. The first 16 take the controller's buttons; those after
    // them find none left, and must not clear the 0x80 when they land on offsets 0 to 15 again, as
    // entry 32 does on offset 0.
    for (DWORD i = 0; i < 1000; ++i) objects.push_back({nullptr, 4 * kHats + i % 32, kButtonEntry, 0});
    const DIDATAFORMAT format = Format(objects, 4 * kHats + 32);
    DataFormat parsed;
    ASSERT_EQ(DataFormat::Parse(&format, 16, parsed), DI_OK);

    ControllerState state;
    state.buttons = 0xFFFF;
    std::vector<BYTE> data(format.dwDataSize, 0x5A);
    parsed.Write(state, kRawAxes, data.data());
    for (DWORD i = 0; i < 4 * kHats; ++i) ASSERT_EQ(data[i], 0xFF) << i;
    for (DWORD k = 0; k < 32; ++k) EXPECT_EQ(data[4 * kHats + k], k < 16 ? 0x80 : 0) << "button " << k;
}

}  // namespace
}  // namespace vgtest
