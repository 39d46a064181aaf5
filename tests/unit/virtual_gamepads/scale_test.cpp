// An axis position in a range: nearest value, ties away from the centre, the
// ends exact, and no overflow at the widest ranges.
#include <climits>

#include "model/objects.h"
#include "model_fixture.h"

namespace vgtest {
namespace {

struct ScaleCase {
    double position;
    LONG min, max;
    LONG value;
};

TEST(Scale, NearestWithTiesAwayFromTheCentre) {
    const ScaleCase cases[] = {
        // A stick reads alike on both sides of the centre.
        {-0.5, -1, 1, -1},
        {0.5, -1, 1, 1},
        {-0.5, -1000, 1000, -500},
        {0.5, -1000, 1000, 500},
        {-0.0005, -1000, 1000, -1},
        {0.0005, -1000, 1000, 1},
        {-0.0004, -1000, 1000, 0},
        {0.0, -1000, 1000, 0},
        // The raw range has two middle values: 0 reads the lower one.
        {0.0, 0, 65535, 32767},
        {-1.0 / 65535, 0, 65535, 32767},
        {1.0 / 65535, 0, 65535, 32768},
        {0.5, 0, 65535, 49151},  // 49151.25
        {-0.5, 0, 65535, 16384},  // 16383.75
        // Ties in a range that does not start at 0.
        {0.5, 0, 6, 5},
        {-0.5, 0, 6, 1},
        // The ends, also of the widest and of an empty range.
        {-1.0, 0, 65535, 0},
        {1.0, 0, 65535, 65535},
        {-1.0, LONG{INT32_MIN}, LONG{INT32_MAX}, LONG{INT32_MIN}},
        {1.0, LONG{INT32_MIN}, LONG{INT32_MAX}, LONG{INT32_MAX}},
        {0.0, LONG{INT32_MIN}, LONG{INT32_MAX}, -1},
        {0.7, 5, 5, 5},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " in " << c.min << ".." << c.max);
        EXPECT_EQ(Scale(c.position, c.min, c.max), c.value);
    }
}

TEST(Scale, RawStatesReadBackUnchanged) {
    OneController pad;
    for (int32_t raw : {0, 1, 16384, 32767, 32768, 49151, 65534, 65535}) {
        ASSERT_TRUE(pad.list.SetRawState(pad.lock, pad.index, raw, 65535 - raw, 0));
        EXPECT_EQ(Scale(pad.controller->state.axis[0], kRawMin, kRawMax), raw);
        EXPECT_EQ(Scale(pad.controller->state.axis[1], kRawMin, kRawMax), 65535 - raw);
    }
}

}  // namespace
}  // namespace vgtest
