// Opening the sound device: the factory, the cooperative level, the states a
// failure leaves, and the one release.
#include "audio_fixture.h"

namespace {

using fakes::Call;
using fakes::JournalIs;
using ::testing::IsEmpty;

// Checks how a sound device is opened and released, against a fake DirectSound that journals
// platform calls and returns queued results. An attempt that ends before the DirectSound object
// exists leaves the device as it was, so Initialize may run again. Once the object exists the
// device keeps it until Delete, even if the cooperative level was refused. That decides whether a
// sound can get a buffer and whether Delete has something to release. Results and labels live in
// the shared fake, so loops reset them between cases.
constexpr JorvelHResult kFail = static_cast<JorvelHResult>(0x80004005u);
// Positive as a signed HRESULT, so it is a success although it differs from DS_OK; a test for
// equality with 0 would take it for a failure.
constexpr HRESULT kPositive = 0x0878000A;  // a success code other than 0

TEST_F(AudioTest, InitializeOpensTheDefaultDeviceWithPriorityCooperation) {
    struct Case {
        const char* name;
        HRESULT factory, level;
    };
    const Case cases[] = {
        {"both 0", DS_OK, DS_OK},
        {"positive factory code goes on", kPositive, DS_OK},
        {"positive cooperative level code maps to 0", DS_OK, kPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.journal.Clear();
        // Numbering starts again, so this case's object is dsound1, the label that the queued key
        // and the expected journal use.
        ds.labelsUsed.clear();
        ds.script.Queue("DirectSoundCreate8", c.factory);
        ds.script.Queue("dsound1.SetCooperativeLevel", c.level);
        JorvelAudioDevice device = NewDevice();

        // A success code is not passed through: with 0x0878000A from either step the caller still
        // gets 0.
        EXPECT_EQ(Jorvel_AudioDevice_Initialize(device, fakes::FakeModule(), Window()), 0);
        EXPECT_THAT(Journal(), JournalIs(Call("DirectSoundCreate8", "null", nullptr),
                                         Call("dsound1.SetCooperativeLevel", WindowArg(), 2)));
        DeleteDevice(device);
    }
}

TEST_F(AudioTest, InitializeThatFailsBeforeTheObjectExistsCanBeRetried) {
    struct Case {
        const char* name;
        JorvelModule module;
        HRESULT factory;
        JorvelHResult result;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"null module", nullptr, DS_OK, kFail, {}},
        {"module without the factory", fakes::ModuleWithoutFactories(), DS_OK, kFail, {}},
        {"factory fails", fakes::FakeModule(), DSERR_NODRIVER, DSERR_NODRIVER,
         {Call("DirectSoundCreate8", "null", nullptr)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.journal.Clear();
        ds.labelsUsed.clear();
        ds.script.Queue("DirectSoundCreate8", c.factory);
        JorvelAudioDevice device = NewDevice();

        EXPECT_EQ(Jorvel_AudioDevice_Initialize(device, c.module, Window()), c.result);
        EXPECT_THAT(Journal(), JournalIs(c.journal));

        // Still Created: a sound on it gets no buffer.
        JorvelSound sound = NewSound(device);
        Jorvel_Sound_SetBufferSize(sound, 16);
        const uint8_t byte = 1;
        Jorvel_Sound_SetData(sound, 0, &byte, 1);
        EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 0u);
        DeleteSound(sound);

        // The first two cases never reach the factory, so their queued result is still waiting
        // here and is dropped before the retry.
        ds.script.Clear();
        EXPECT_EQ(Jorvel_AudioDevice_Initialize(device, fakes::FakeModule(), Window()), 0);
        DeleteDevice(device);
    }
}

TEST_F(AudioTest, SecondInitializeOfAnOpenedDeviceMakesNoPlatformCall) {
    JorvelAudioDevice device = ReadyDevice();
    // The refusal has to come before the factory call, or a second object would be created while
    // the first is still held.
    EXPECT_EQ(Jorvel_AudioDevice_Initialize(device, fakes::FakeModule(), Window()), kFail);
    EXPECT_THAT(Journal(), IsEmpty());

    DeleteDevice(device);
    EXPECT_THAT(Journal(), JournalIs("dsound1.Release()"));  // the first object, once
}

TEST_F(AudioTest, FailedCooperativeLevelKeepsTheObjectForSoundsAndDelete) {
    ds.script.Queue("dsound1.SetCooperativeLevel", DSERR_PRIOLEVELNEEDED);
    JorvelAudioDevice device = NewDevice();

    EXPECT_EQ(Jorvel_AudioDevice_Initialize(device, fakes::FakeModule(), Window()), DSERR_PRIOLEVELNEEDED);
    ds.journal.Clear();
    EXPECT_EQ(Jorvel_AudioDevice_Initialize(device, fakes::FakeModule(), Window()), kFail);
    EXPECT_THAT(Journal(), IsEmpty());

    JorvelSound sound = NewSound(device);
    Jorvel_Sound_SetBufferSize(sound, 16);
    const uint8_t byte = 1;
    Jorvel_Sound_SetData(sound, 0, &byte, 1);
    // Unlike after a failed factory, the buffer is made here, because the object survived the
    // refused level.
    EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 1u);
    DeleteSound(sound);

    // Drops whatever the sound's creation and deletion recorded, leaving just the device's own
    // release to compare.
    ds.journal.Clear();
    DeleteDevice(device);
    EXPECT_THAT(Journal(), JournalIs("dsound1.Release()"));
}

TEST_F(AudioTest, DeviceNullHandleAndFreshDelete) {
    Jorvel_AudioDevice_Delete(nullptr);
    EXPECT_EQ(Jorvel_AudioDevice_Initialize(nullptr, fakes::FakeModule(), Window()), kFail);
    // Not made with NewDevice, which would register the handle and have TearDown delete it again.
    JorvelAudioDevice fresh = Jorvel_AudioDevice_New();
    ASSERT_NE(fresh, nullptr);
    Jorvel_AudioDevice_Delete(fresh);
    EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace
