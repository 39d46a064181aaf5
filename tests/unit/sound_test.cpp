// Sounds: the buffer made by the first upload, the records it is made from,
// the two-region copy, the controls and the release sequence.
#include <cstring>

#include "audio_fixture.h"

namespace {

using fakes::Call;
using fakes::JournalIs;
using fakes::FakeSoundBuffer8;
using ::testing::IsEmpty;

// The fixed code that the volume, pan and frequency controls return when there is no buffer or no
// sound object to ask.
constexpr JorvelHResult kFail = static_cast<JorvelHResult>(0x80004005u);
// The sign bit is clear, so this counts as a success code, yet it differs from DS_OK. It shows
// whether a result is handed on as it came or flattened to plain success or failure.
constexpr HRESULT kPositive = 0x0878000A;
constexpr char kIidBuffer8[] = "{6825A449-7524-4D82-920F-50E36AB3AB1E}";

// Gives consecutive values starting at first, wrapping at 256, so a copy that lands at the wrong
// place or starts at the wrong source byte shows up in a comparison. Bytes(6, 0x10) gives 0x10 to
// 0x15.
std::vector<uint8_t> Bytes(size_t count, uint8_t first) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// Three ways to lack what a buffer needs. In each the sound object itself still exists, so every
// call must give its fixed answer without reaching the platform. The upload is the call that would
// otherwise make the buffer, so it comes before the controls.
TEST_F(AudioTest, WithoutADeviceObjectOrASizeNoBufferIsMade) {
    struct Case {
        const char* name;
        bool device, initialize;
        uint32_t size;
    };
    const Case cases[] = {
        {"null device", false, false, 16},
        {"device never initialised", true, false, 16},
        {"size 0", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JorvelAudioDevice device = nullptr;
        // With c.device false the handle stays null, and NewSound must still return a sound for
        // it. The other two branches differ in whether the device was made ready.
        if (c.device) device = c.initialize ? ReadyDevice() : NewDevice();
        JorvelSound sound = NewSound(device);
        ASSERT_NE(sound, nullptr);
        // Drops anything the device setup logged, so the empty journal below speaks for the sound
        // calls alone.
        ds.journal.Clear();

        Jorvel_Sound_SetBufferSize(sound, c.size);
        const std::vector<uint8_t> data = Bytes(8, 1);
        Jorvel_Sound_SetData(sound, 0, data.data(), 8);
        Jorvel_Sound_Play(sound, 1);
        Jorvel_Sound_Stop(sound);
        Jorvel_Sound_SetBufferPosition(sound, 4);
        Jorvel_Sound_ResetBuffer(sound);
        EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 0u);
        // The three controls that return a result report failure, while the status and position
        // queries fall back to 0, which a caller can't tell from a stopped buffer at its start.
        EXPECT_EQ(Jorvel_Sound_SetVolume(sound, 0), kFail);
        EXPECT_EQ(Jorvel_Sound_SetPan(sound, 0), kFail);
        EXPECT_EQ(Jorvel_Sound_SetFrequency(sound, 22050), kFail);
        EXPECT_EQ(Jorvel_Sound_GetStatus(sound), 0u);
        EXPECT_EQ(Jorvel_Sound_GetBufferPosition(sound), 0u);
        EXPECT_THAT(Journal(), IsEmpty());
        // With no buffer made, deletion has nothing to stop or release, so the journal stays empty
        // here too.
        DeleteSound(sound);
        EXPECT_THAT(Journal(), IsEmpty());
    }
}

// Setting the size makes nothing; creation waits for SetData. The journal isn't cleared after
// ReadyDevice, so the expected list also shows that neither NewSound nor SetBufferSize calls the
// platform.
TEST_F(AudioTest, FirstUploadMakesTheBufferThenCopies) {
    JorvelSound sound = NewSound(ReadyDevice());
    Jorvel_Sound_SetBufferSize(sound, 16);
    const std::vector<uint8_t> data = Bytes(6, 0x10);

    Jorvel_Sound_SetData(sound, 2, data.data(), 6);

    // The buffer comes back through a first interface, created1, which is released as soon as the
    // newer one has been obtained from it; from then on buffer1 is the one in use. The range 2 to
    // 7 fits in 16 bytes, so Unlock gets one region and a null second one with length 0.
    EXPECT_THAT(Journal(), JournalIs(Call("dsound1.CreateSoundBuffer", 0x100E0, 16, nullptr),
                                     Call("created1.QueryInterface", kIidBuffer8), "created1.Release()",
                                     Call("buffer1.Lock", 2, 6, 0), Call("buffer1.Unlock", "@2", 6, "null", 0)));
    // Starts from the fake's untouched fill, so the comparison also catches stray writes to bytes
    // 0, 1 and 8 to 15.
    std::vector<uint8_t> expected(16, FakeSoundBuffer8::kUntouched);
    std::copy(data.begin(), data.end(), expected.begin() + 2);
    EXPECT_EQ(ds.lastBuffer->memory, expected);
    EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 1u);

    ds.journal.Clear();  // later uploads reuse the buffer
    Jorvel_Sound_SetData(sound, 0, data.data(), 2);
    EXPECT_THAT(Journal(), JournalIs(Call("buffer1.Lock", 0, 2, 0), Call("buffer1.Unlock", "@0", 2, "null", 0)));
}

// Block alignment is channels times whole bytes per sample, cut to 16 bits: 40000 * 2 = 80000
// becomes 14464. The average rate is taken from the product before that cut, 8000 * 80000 =
// 640000000, not 8000 * 14464. It is itself cut to 32 bits: 0x10000000 * 32 becomes 0.
TEST_F(AudioTest, FormatAndDescriptionRecordsFollowTheConfiguration) {
    struct Case {
        const char* name;
        bool setFormat;
        JorvelSoundFormat format;
        uint32_t size;
        WORD blockAlign;
        DWORD averageBytes;
    };
    const Case cases[] = {
        {"default: one second of 16-bit stereo", false, {}, 176400, 4, 176400},
        {"8-bit mono", true, Format(1, 22050, 8), 22050, 1, 22050},
        {"12 bits count as one byte", true, Format(2, 48000, 12), 4800, 2, 96000},
        {"block alignment wraps in 16 bits", true, Format(40000, 8000, 16), 80000, 14464, 640000000},
        {"average rate wraps in 32 bits", true, Format(8, 0x10000000, 32), 64, 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that index 0 below is the record of this case's own buffer.
        ds.descriptions.clear();
        ds.formats.clear();
        JorvelSound sound = NewSound(ReadyDevice());
        if (c.setFormat) Jorvel_Sound_SetFormat(sound, &c.format);
        Jorvel_Sound_SetBufferSize(sound, c.size);
        // One byte is enough, since the first upload triggers creation whatever its length.
        const uint8_t byte = 0;
        Jorvel_Sound_SetData(sound, 0, &byte, 1);

        ASSERT_EQ(ds.descriptions.size(), 1u);
        const DSBUFFERDESC& d = ds.descriptions[0];
        EXPECT_EQ(d.dwSize, sizeof(DSBUFFERDESC));  // 36 in the 32-bit DLL, 40 in the 64-bit one
        EXPECT_EQ(d.dwFlags, 0x100E0u);
        EXPECT_EQ(d.dwBufferBytes, c.size);
        EXPECT_EQ(d.dwReserved, 0u);
        // The pointer is only compared with null; the format it led to is checked through
        // ds.formats.
        EXPECT_NE(d.lpwfxFormat, nullptr);
        EXPECT_EQ(d.guid3DAlgorithm, GUID{});

        // In the first case SetFormat was never called, so the sound must supply 2 channels, 44100
        // Hz and 16 bits by itself.
        const JorvelSoundFormat expected = c.setFormat ? c.format : Format(2, 44100, 16);
        const WAVEFORMATEX& w = ds.formats[0];
        EXPECT_EQ(w.wFormatTag, 1u);
        EXPECT_EQ(w.nChannels, expected.channels);
        const uint32_t rate = expected.samplesPerSecond;  // a packed field binds no reference
        EXPECT_EQ(w.nSamplesPerSec, rate);
        EXPECT_EQ(w.nAvgBytesPerSec, c.averageBytes);
        EXPECT_EQ(w.nBlockAlign, c.blockAlign);
        EXPECT_EQ(w.wBitsPerSample, expected.bitsPerSample);
        EXPECT_EQ(w.cbSize, 0u);
    }
}

// The host's record is 8 packed bytes that may start at any address, and the sound must copy it
// during the call. The creation that uses it comes later, after the host may have overwritten it.
TEST_F(AudioTest, SetFormatReadsTheUnalignedHostRecordAndKeepsNoReference) {
    // channels 1, 22050 Hz at offset 2, 8 bits at offset 6, at an odd address.
    uint8_t bytes[9] = {0xAA, 0x01, 0x00, 0x22, 0x56, 0x00, 0x00, 0x08, 0x00};
    JorvelSound sound = NewSound(ReadyDevice());
    // Starting at bytes + 1 skips the 0xAA filler and makes the address odd relative to the array.
    // The rate bytes 22 56 00 00 are little-endian 0x5622, which is 22050.
    Jorvel_Sound_SetFormat(sound, reinterpret_cast<const JorvelSoundFormat*>(bytes + 1));
    // Had the sound kept the pointer, creation would see 0x7777 channels instead of 1.
    std::memset(bytes, 0x77, sizeof bytes);  // the host reuses its record
    Jorvel_Sound_SetBufferSize(sound, 100);
    const uint8_t byte = 0;
    Jorvel_Sound_SetData(sound, 0, &byte, 1);

    ASSERT_EQ(ds.formats.size(), 1u);
    EXPECT_EQ(ds.formats[0].nChannels, 1u);
    EXPECT_EQ(ds.formats[0].nSamplesPerSec, 22050u);
    EXPECT_EQ(ds.formats[0].wBitsPerSample, 8u);
}

// The flag adds 0x8000 to the base flags, turning 0x100E0 into 0x180E0. The value 0x80 is there
// because any nonzero byte must count as true; a test for 1 or for the lowest bit would miss it.
TEST_F(AudioTest, KeepFocusAddsGlobalFocus) {
    const std::pair<uint8_t, DWORD> cases[] = {{0, 0x100E0}, {1, 0x180E0}, {0x80, 0x180E0}};
    for (const auto& [flag, flags] : cases) {
        SCOPED_TRACE(int(flag));
        ds.descriptions.clear();
        JorvelSound sound = NewSound(ReadyDevice());
        Jorvel_Sound_SetKeepFocus(sound, flag);
        Jorvel_Sound_SetBufferSize(sound, 16);
        const uint8_t byte = 0;
        Jorvel_Sound_SetData(sound, 0, &byte, 1);
        ASSERT_EQ(ds.descriptions.size(), 1u);
        EXPECT_EQ(ds.descriptions[0].dwFlags, flags);
    }
}

// A failed creation must leave no half-made state: the sound stays without a buffer, and the next
// upload starts again from the settings it finds then. Each case makes the first attempt fail at a
// different step.
TEST_F(AudioTest, FailedCreationIsRetriedWithTheConfigurationThenInForce) {
    struct Case {
        const char* name;
        const char* failing;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"CreateSoundBuffer fails", "dsound1.CreateSoundBuffer",
         {Call("dsound1.CreateSoundBuffer", 0x100E0, 16, nullptr)}},
        {"QueryInterface fails", "created1.QueryInterface",
         {Call("dsound1.CreateSoundBuffer", 0x100E0, 16, nullptr), Call("created1.QueryInterface", kIidBuffer8),
          "created1.Release()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the numbering of the fakes, so the names dsound1, created1 and buffer1 in the
        // table fit every round.
        ds.labelsUsed.clear();
        ds.descriptions.clear();
        ds.formats.clear();
        // Queued for one call, so the second upload meets a working platform.
        ds.script.Queue(c.failing, DSERR_BADFORMAT);
        JorvelSound sound = NewSound(ReadyDevice());
        Jorvel_Sound_SetBufferSize(sound, 16);
        const std::vector<uint8_t> data = Bytes(4, 1);

        Jorvel_Sound_SetData(sound, 0, data.data(), 4);
        // In the QueryInterface case the first interface is still released; without that the
        // created buffer would leak.
        EXPECT_THAT(Journal(), JournalIs(c.journal));  // nothing locked
        // The size is 16 by now, so the 0 comes from the missing buffer.
        EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 0u);
        EXPECT_EQ(Jorvel_Sound_SetVolume(sound, 0), kFail);

        // Format, size and focus are all changed between the attempts, so a retry built from
        // remembered values would differ in the flags, the length or the format record.
        const JorvelSoundFormat mono = Format(1, 8000, 8);
        Jorvel_Sound_SetFormat(sound, &mono);
        Jorvel_Sound_SetBufferSize(sound, 32);
        Jorvel_Sound_SetKeepFocus(sound, 1);
        ds.journal.Clear();
        Jorvel_Sound_SetData(sound, 0, data.data(), 4);

        EXPECT_EQ(Journal().front(), Call("dsound1.CreateSoundBuffer", 0x180E0, 32, nullptr));
        EXPECT_EQ(Journal().back(), Call("buffer1.Unlock", "@0", 4, "null", 0));
        // The failed attempt recorded its format as well, so the retry is at index 1.
        ASSERT_EQ(ds.formats.size(), 2u);
        EXPECT_EQ(ds.formats[1].nChannels, 1u);
        EXPECT_EQ(ds.formats[1].nSamplesPerSec, 8000u);
        EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 1u);
        ds.journal.Clear();
    }
}

// Lock may hand back two regions and more bytes than asked for. The copy must stop at the host's
// size, while Unlock must get the full granted lengths. In the last case 4 + 6 = 10 bytes are
// granted, 2 at offset 14 and 8 at 0; data bytes 0 and 1 go to 14 and 15, bytes 2 and 3 to 0 and
// 1, and Unlock gets 2 and 8.
TEST_F(AudioTest, UploadsWrapToTheStartAndReadNoMoreThanTheHostGave) {
    struct Case {
        const char* name;
        uint32_t offset, size, extraGrant;
        std::string unlock;
        std::vector<int> layout;  // per buffer byte: index into the data, or -1 for untouched
    };
    const Case cases[] = {
        {"wraps past the end", 12, 8, 0, Call("buffer1.Unlock", "@12", 4, "@0", 4),
         {4, 5, 6, 7, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 2, 3}},
        {"grant larger than the request", 4, 3, 5, Call("buffer1.Unlock", "@4", 8, "null", 0),
         {-1, -1, -1, -1, 0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"larger grant past the end", 14, 4, 6, Call("buffer1.Unlock", "@14", 2, "@0", 8),
         {2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.labelsUsed.clear();
        JorvelSound sound = BufferedSound(16);
        // Wipes whatever BufferedSound left in the buffer, so that -1 in a layout can mean
        // untouched.
        std::fill(ds.lastBuffer->memory.begin(), ds.lastBuffer->memory.end(), FakeSoundBuffer8::kUntouched);
        // Set after BufferedSound so that it affects just the upload under test.
        ds.lastBuffer->extraGrant = c.extraGrant;
        // Exactly `size` bytes on the heap: a read past them is a sanitizer error.
        const std::vector<uint8_t> data = Bytes(c.size, 0x40);

        Jorvel_Sound_SetData(sound, c.offset, data.data(), c.size);

        EXPECT_THAT(Journal(), JournalIs(Call("buffer1.Lock", c.offset, c.size, 0), c.unlock));
        std::vector<uint8_t> expected;
        for (int index : c.layout)
            expected.push_back(index < 0 ? FakeSoundBuffer8::kUntouched : data[static_cast<size_t>(index)]);
        EXPECT_EQ(ds.lastBuffer->memory, expected);
        // Deleting logs a stop and a release, so the journal is cleared afterwards, not before.
        DeleteSound(sound);
        ds.journal.Clear();
    }
}

// After a failed Lock there are no regions to copy into or to unlock. The first failure is
// scripted; the second comes from offset 20 in a 16-byte buffer, which the sound passes on without
// checking it itself.
TEST_F(AudioTest, FailedLockCopiesNothingAndSkipsUnlock) {
    JorvelSound sound = BufferedSound(16);
    const std::vector<uint8_t> before = ds.lastBuffer->memory;
    const std::vector<uint8_t> data = Bytes(8, 1);

    ds.script.Queue("buffer1.Lock", DSERR_BUFFERLOST);
    Jorvel_Sound_SetData(sound, 0, data.data(), 8);
    Jorvel_Sound_SetData(sound, 20, data.data(), 8);  // the platform refuses an offset past the end

    EXPECT_THAT(Journal(), JournalIs(Call("buffer1.Lock", 0, 8, 0), Call("buffer1.Lock", 20, 8, 0)));
    EXPECT_EQ(ds.lastBuffer->memory, before);
}

// The settings are read when a buffer is made, so changing them leaves an existing buffer as it
// is. ResetBuffer drops that buffer, and the next upload makes one from the new settings.
TEST_F(AudioTest, ConfigurationAfterCreationWaitsForResetBuffer) {
    JorvelSound sound = BufferedSound(16);
    const JorvelSoundFormat mono = Format(1, 11025, 8);
    Jorvel_Sound_SetFormat(sound, &mono);
    Jorvel_Sound_SetKeepFocus(sound, 1);
    Jorvel_Sound_SetBufferSize(sound, 0);

    // Size 0 only makes the buffer look not ready; it keeps working.
    EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 0u);
    const std::vector<uint8_t> data = Bytes(4, 1);
    Jorvel_Sound_SetData(sound, 0, data.data(), 4);
    Jorvel_Sound_Play(sound, 0);
    EXPECT_THAT(Journal(), JournalIs(Call("buffer1.Lock", 0, 4, 0), Call("buffer1.Unlock", "@0", 4, "null", 0),
                                     Call("buffer1.Play", 0, 0, 0)));
    // Still one description, so the upload after the changes reused the old buffer.
    EXPECT_EQ(ds.descriptions.size(), 1u);

    // A nonzero size is needed again before the reset, as an upload with size 0 would make no
    // buffer.
    Jorvel_Sound_SetBufferSize(sound, 64);
    ds.journal.Clear();
    // The reset itself creates nothing; it stops the buffer first and then releases it.
    Jorvel_Sound_ResetBuffer(sound);
    EXPECT_THAT(Journal(), JournalIs("buffer1.Stop()", "buffer1.Release()"));
    // Here the size is 64, so the 0 means there is no buffer, unlike the 0 above, which came from
    // the size.
    EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 0u);
    EXPECT_EQ(Jorvel_Sound_GetStatus(sound), 0u);

    ds.journal.Clear();
    Jorvel_Sound_SetData(sound, 0, data.data(), 4);
    EXPECT_EQ(Journal().front(), Call("dsound1.CreateSoundBuffer", 0x180E0, 64, nullptr));
    ASSERT_EQ(ds.formats.size(), 2u);
    EXPECT_EQ(ds.formats[1].nChannels, 1u);
    EXPECT_EQ(ds.formats[1].nSamplesPerSec, 11025u);
    EXPECT_EQ(ds.formats[1].nBlockAlign, 1u);
    EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 1u);
}

// Zero gives flag 0 and every other loop byte tried gives exactly 1. Passing the byte straight
// through would send 2 or 0xFF to the platform as flag bits.
TEST_F(AudioTest, PlayTurnsTheLoopByteIntoTheLoopingFlag) {
    JorvelSound sound = BufferedSound();
    for (uint8_t loop : {0, 1, 2, 0xFF}) Jorvel_Sound_Play(sound, loop);
    EXPECT_THAT(Journal(), JournalIs(Call("buffer1.Play", 0, 0, 0), Call("buffer1.Play", 0, 0, 1),
                                     Call("buffer1.Play", 0, 0, 1), Call("buffer1.Play", 0, 0, 1)));
}

// Values aren't clamped and results aren't translated, so a positive success code reaches the host
// as it is. The frequency 0xFFFFFFFF also shows that the argument stays unsigned on its way.
TEST_F(AudioTest, ShapingControlsPassValuesAndResultsUnchanged) {
    JorvelSound sound = BufferedSound();
    for (HRESULT result : {DS_OK, kPositive, DSERR_CONTROLUNAVAIL, DSERR_INVALIDPARAM}) {
        SCOPED_TRACE(result);
        ds.script.Queue("buffer1.SetVolume", result);
        ds.script.Queue("buffer1.SetPan", result);
        ds.script.Queue("buffer1.SetFrequency", result);
        EXPECT_EQ(Jorvel_Sound_SetVolume(sound, -10000), result);
        EXPECT_EQ(Jorvel_Sound_SetPan(sound, 10000), result);
        EXPECT_EQ(Jorvel_Sound_SetFrequency(sound, 0xFFFFFFFFu), result);
    }
    // The journal holds four rounds of three calls; the values are the same each time, so the
    // first round is enough.
    EXPECT_EQ(Journal().at(0), Call("buffer1.SetVolume", -10000));
    EXPECT_EQ(Journal().at(1), Call("buffer1.SetPan", 10000));
    EXPECT_EQ(Journal().at(2), Call("buffer1.SetFrequency", 0xFFFFFFFFu));
}

// The first half follows the fake's real state through seek, play and stop. The second makes the
// same calls fail and expects 0 from both queries, although the position last read was 12.
TEST_F(AudioTest, PositionAndStatusReportThePlatformOrZeroOnRefusal) {
    JorvelSound sound = BufferedSound();
    Jorvel_Sound_SetBufferPosition(sound, 12);
    EXPECT_EQ(Jorvel_Sound_GetBufferPosition(sound), 12u);
    Jorvel_Sound_Play(sound, 1);
    EXPECT_EQ(Jorvel_Sound_GetStatus(sound), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    Jorvel_Sound_Stop(sound);
    EXPECT_EQ(Jorvel_Sound_GetStatus(sound), 0u);
    // The position query asks for the play cursor alone and passes null for the write cursor.
    EXPECT_THAT(Journal(), JournalIs(Call("buffer1.SetCurrentPosition", 12),
                                     Call("buffer1.GetCurrentPosition", "play", "null"),
                                     Call("buffer1.Play", 0, 0, 1), "buffer1.GetStatus()", "buffer1.Stop()",
                                     "buffer1.GetStatus()"));

    // Refusals, including of the calls whose results are dropped.
    ds.script.Always("buffer1.GetCurrentPosition", DSERR_BUFFERLOST);
    ds.script.Always("buffer1.GetStatus", DSERR_BUFFERLOST);
    ds.script.Always("buffer1.Play", DSERR_BUFFERLOST);
    ds.script.Always("buffer1.SetCurrentPosition", DSERR_INVALIDPARAM);
    // Play and SetBufferPosition return nothing, so their failures can't be seen by the host; the
    // queries after them must still give 0.
    Jorvel_Sound_Play(sound, 0);
    Jorvel_Sound_SetBufferPosition(sound, 1000);
    EXPECT_EQ(Jorvel_Sound_GetBufferPosition(sound), 0u);
    EXPECT_EQ(Jorvel_Sound_GetStatus(sound), 0u);
}

// The journal isn't cleared between the two deletions, so the second list shows that deleting the
// device adds its own release and doesn't release the buffer again.
TEST_F(AudioTest, DeleteOfAPlayingSoundStopsThenReleasesOnce) {
    JorvelAudioDevice device = ReadyDevice();
    JorvelSound sound = NewSound(device);
    Jorvel_Sound_SetBufferSize(sound, 16);
    const uint8_t byte = 0;
    Jorvel_Sound_SetData(sound, 0, &byte, 1);
    Jorvel_Sound_Play(sound, 1);
    ds.journal.Clear();

    DeleteSound(sound);
    EXPECT_THAT(Journal(), JournalIs("buffer1.Stop()", "buffer1.Release()"));
    DeleteDevice(device);
    EXPECT_THAT(Journal(), JournalIs("buffer1.Stop()", "buffer1.Release()", "dsound1.Release()"));
}

// The format and size of one sound must not leak into another on the same device. Sound a is
// configured first but b uploads first, so index 0 belongs to b; settings shared through the
// device would give b one channel.
TEST_F(AudioTest, SoundsKeepTheirOwnConfiguration) {
    JorvelAudioDevice device = ReadyDevice();
    JorvelSound a = NewSound(device);
    JorvelSound b = NewSound(device);
    ASSERT_NE(a, b);
    const JorvelSoundFormat mono = Format(1, 8000, 8);
    Jorvel_Sound_SetFormat(a, &mono);
    Jorvel_Sound_SetBufferSize(a, 8);
    Jorvel_Sound_SetBufferSize(b, 16);
    const uint8_t byte = 0;
    Jorvel_Sound_SetData(b, 0, &byte, 1);
    Jorvel_Sound_SetData(a, 0, &byte, 1);

    ASSERT_EQ(ds.formats.size(), 2u);
    EXPECT_EQ(ds.formats[0].nChannels, 2u);  // b: the default format
    EXPECT_EQ(ds.descriptions[0].dwBufferBytes, 16u);
    EXPECT_EQ(ds.formats[1].nChannels, 1u);
    EXPECT_EQ(ds.descriptions[1].dwBufferBytes, 8u);
}

// The other arguments are valid, so the null handle alone decides the outcome. The results match
// those of a sound that has no buffer.
TEST_F(AudioTest, SoundNullHandleGetsTheFixedResults) {
    const JorvelSoundFormat format = Format(1, 8000, 8);
    const uint8_t byte = 0;
    Jorvel_Sound_Delete(nullptr);
    Jorvel_Sound_SetFormat(nullptr, &format);
    Jorvel_Sound_SetBufferSize(nullptr, 16);
    Jorvel_Sound_SetKeepFocus(nullptr, 1);
    Jorvel_Sound_SetData(nullptr, 0, &byte, 1);
    Jorvel_Sound_ResetBuffer(nullptr);
    Jorvel_Sound_Play(nullptr, 1);
    Jorvel_Sound_Stop(nullptr);
    Jorvel_Sound_SetBufferPosition(nullptr, 0);
    EXPECT_EQ(Jorvel_Sound_IsBufferReady(nullptr), 0u);
    EXPECT_EQ(Jorvel_Sound_SetVolume(nullptr, 0), kFail);
    EXPECT_EQ(Jorvel_Sound_SetPan(nullptr, 0), kFail);
    EXPECT_EQ(Jorvel_Sound_SetFrequency(nullptr, 8000), kFail);
    EXPECT_EQ(Jorvel_Sound_GetBufferPosition(nullptr), 0u);
    EXPECT_EQ(Jorvel_Sound_GetStatus(nullptr), 0u);
    EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace
