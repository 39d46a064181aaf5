// Jorvel_Sound_New when the heap runs dry: the object and its format record are
// two allocations, and a failure of either gives the null handle with nothing
// left behind.
#include <malloc.h>

#include <cstddef>

#include "allocation.h"
#include "audio_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST_F(AudioTest, NewReturnsNullAndLeaksNothingWhenMemoryRunsOut) {
    JorvelAudioDevice device = ReadyDevice();
    for (int allocation : {0, 1}) {  // the object, then its format record
        SCOPED_TRACE(allocation == 0 ? "object" : "format record");
        const size_t before = HeapInUse();
        fakes::FailNothrowAllocation(allocation);
        JorvelSound sound = Jorvel_Sound_New(device);
        fakes::FailNothrowAllocation(-1);
        EXPECT_EQ(sound, nullptr);
        EXPECT_EQ(HeapInUse(), before);
    }
    EXPECT_THAT(Journal(), ::testing::IsEmpty());

    // New then Delete of a working sound also gives everything back.
    const size_t before = HeapInUse();
    Jorvel_Sound_Delete(Jorvel_Sound_New(device));
    EXPECT_EQ(HeapInUse(), before);
}

}  // namespace
