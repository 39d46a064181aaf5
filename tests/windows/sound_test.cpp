// Sounds on Wine's real DirectSound, judged by what reached the audio sink.
#include <algorithm>

#include "audio_capture.h"
#include "doctest_main.h"
#include "host.h"

namespace {

using host::kFail;
constexpr uint32_t kPlaying = 0x1;  // DSBSTATUS_PLAYING
constexpr uint32_t kLooping = 0x4;  // DSBSTATUS_LOOPING
constexpr double kPi = 3.14159265358979323846;
constexpr double kAmplitude = 0.5;                       // of full scale
// A sine's RMS is its peak divided by the square root of two, so a peak of 0.5 gives about 0.354.
const double kToneRms = kAmplitude / std::sqrt(2.0);     // what the sink should hear

// The record starts zeroed, so whatever is not set here reaches the library as 0.
JorvelSoundFormat Format(uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample) {
    JorvelSoundFormat format{};
    format.channels = channels;
    format.samplesPerSecond = samplesPerSecond;
    format.bitsPerSample = bitsPerSample;
    return format;
}

// Audio exports the DLL lacks; other families may still be missing.
std::vector<std::string> MissingAudioExports(const host::Jorvel& api) {
    std::vector<std::string> missing;
    // `rfind` with position 0 can match only at the start of the name, which makes it a prefix
    // test. The list it filters was filled once, while the library's function pointers were looked
    // up.
    for (const std::string& name : api.missing)
        if (name.rfind("Jorvel_AudioDevice_", 0) == 0 || name.rfind("Jorvel_Sound_", 0) == 0) missing.push_back(name);
    return missing;
}

// A sine of `frequency` Hz in `format` (16-bit signed or 8-bit unsigned PCM),
// the same on every channel.
std::vector<uint8_t> Tone(const JorvelSoundFormat& format, double frequency, double seconds) {
    const uint32_t rate = format.samplesPerSecond;
    const uint16_t channels = format.channels;
    const bool eightBit = format.bitsPerSample == 8;
    // A fractional frame is dropped. At 44100 Hz, 0.2 s gives 8820 frames, which is 35280 bytes in
    // 16-bit stereo.
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<uint8_t> bytes;
    bytes.reserve(frames * channels * (eightBit ? 1 : 2));
    for (size_t i = 0; i < frames; ++i) {
        const double value = kAmplitude * std::sin(2 * kPi * frequency * static_cast<double>(i) / rate);
        for (uint16_t c = 0; c < channels; ++c) {
            if (eightBit) {
                // Unsigned 8-bit PCM rests at 128, not 0, so this tone swings between about 64 and
                // 192 around that midpoint.
                bytes.push_back(static_cast<uint8_t>(std::lround(128 + 127 * value)));
            } else {
                const auto sample = static_cast<int16_t>(std::lround(32767 * value));
                // 16-bit samples are stored low byte first. The masks keep this right for negative
                // values too: -2 is 0xFFFE and becomes FE, FF.
                bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
                bytes.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
            }
        }
    }
    return bytes;
}

// One audio device on the test window, and the capture from the moment it was
// open and its stream running. Only one device is open at a time: each opens
// the sink anew.
struct Session {
    host::Jorvel& api = host::Api();
    HMODULE dsound = host::LoadModule("dsound.dll");
    host::Window window{160, 120, "JorvelApi sound test"};
    capture::Sink sink = capture::FromEnvironment();
    JorvelAudioDevice device = nullptr;
    std::vector<JorvelSound> sounds;
    // Where in the capture file, in bytes, the next `Heard` starts reading. `Settle` sets it, and
    // `Heard` leaves it alone, so two `Heard` calls without a `Settle` between them both begin at
    // the same place.
    long offset = 0;

    // Each REQUIRE guards what follows it: without the exports, the module or a capture file, a
    // later failure would say nothing about its cause. `Settle` comes last because the sink must
    // already be running when the starting offset is taken.
    Session() {
        REQUIRE(api.module != nullptr);
        REQUIRE(MissingAudioExports(api).empty());
        REQUIRE(dsound != nullptr);
        REQUIRE_MESSAGE(!sink.path.empty(), "the Wine environment names no audio capture file");
        REQUIRE(sink.rate > 0);
        device = api.Jorvel_AudioDevice_New();
        REQUIRE(api.Jorvel_AudioDevice_Initialize(device, dsound, window.Handle()) == 0);
        Settle();
    }
    ~Session() {
        // Sounds go before the device they were made on. The window is a member, so it is
        // destroyed after this body and outlives the device.
        for (JorvelSound sound : sounds) api.Jorvel_Sound_Delete(sound);
        api.Jorvel_AudioDevice_Delete(device);
    }

    // Lets what is under way reach the sink, then listens from there on.
    void Settle() {
        // The pause comes before the size is read, so that audio still in flight lands ahead of
        // the offset and is not counted as part of the next sound.
        Sleep(150);
        host::PumpMessages();
        offset = capture::FileSize(sink.path);
        REQUIRE_MESSAGE(offset >= 0, "no capture file at " << sink.path);
    }

    // A sound with `format` whose buffer holds `data` (created by the upload).
    JorvelSound Loaded(const JorvelSoundFormat& format, const std::vector<uint8_t>& data, uint8_t keepFocus = 0) {
        JorvelSound sound = api.Jorvel_Sound_New(device);
        REQUIRE(sound != nullptr);
        // Recorded before anything else can fail: a REQUIRE further down throws, and the
        // destructor then still deletes this sound.
        sounds.push_back(sound);
        // Format, size and focus choice all come before `SetData`, because that upload creates the
        // buffer from them.
        api.Jorvel_Sound_SetFormat(sound, &format);
        api.Jorvel_Sound_SetBufferSize(sound, static_cast<uint32_t>(data.size()));
        api.Jorvel_Sound_SetKeepFocus(sound, keepFocus);
        api.Jorvel_Sound_SetData(sound, 0, data.data(), static_cast<uint32_t>(data.size()));
        REQUIRE(api.Jorvel_Sound_IsBufferReady(sound) == 1);
        return sound;
    }

    // Waits `milliseconds` of wall time, then returns what the sink got since
    // the last Settle.
    capture::Signal Heard(int milliseconds) {
        Sleep(static_cast<DWORD>(milliseconds));
        host::PumpMessages();
        capture::Signal signal = capture::ReadFrom(sink, offset);
        // This counts samples, not loudness: more than a tenth of a second must have arrived, for
        // example over 4800 samples at 48000 Hz. A silent capture passes, which the volume test
        // relies on.
        REQUIRE_MESSAGE(signal.left.size() > static_cast<size_t>(sink.rate / 10), "the sink got almost nothing");
        return signal;
    }
};

// The tone is audible for about `seconds`, at `frequency` and the tone's
// level on both channels.
void CheckTone(const capture::Signal& signal, double frequency, double seconds) {
    const capture::Span audible = capture::Audible(signal);
    const capture::Span inner = capture::Inner(signal, audible);
    REQUIRE_MESSAGE(inner.Length() > 0, "nothing audible was captured");
    CHECK(signal.Seconds(audible.Length()) == doctest::Approx(seconds).epsilon(0.1));
    CHECK(capture::Frequency(signal.left, inner, signal.rate) == doctest::Approx(frequency).epsilon(0.02));
    CHECK(capture::Frequency(signal.right, inner, signal.rate) == doctest::Approx(frequency).epsilon(0.02));
    CHECK(capture::Rms(signal.left, inner) == doctest::Approx(kToneRms).epsilon(0.15));
    CHECK(capture::Rms(signal.right, inner) == doctest::Approx(kToneRms).epsilon(0.15));
}

// One frame is 4 bytes, so a second of this format takes 176400 bytes. The byte positions in the
// tests below follow from that.
const JorvelSoundFormat kStereo16 = Format(2, 44100, 16);

TEST_CASE("the audio device opens once, and only through a module with the factory") {
    host::Jorvel& api = host::Api();
    REQUIRE(MissingAudioExports(api).empty());
    HMODULE dsound = host::LoadModule("dsound.dll");
    host::Window window{160, 120};
    // Made by hand rather than through `Session`, whose constructor would already have opened the
    // device and left no closed state to test.
    JorvelAudioDevice device = api.Jorvel_AudioDevice_New();
    REQUIRE(device != nullptr);

    CHECK(api.Jorvel_AudioDevice_Initialize(device, nullptr, window.Handle()) == kFail);
    // A valid module that lacks the factory, as opposed to the null one above. Both refusals must
    // leave the device able to open later.
    CHECK(api.Jorvel_AudioDevice_Initialize(device, GetModuleHandleA("kernel32.dll"), window.Handle()) == kFail);
    JorvelSound early = api.Jorvel_Sound_New(device);  // on a device not yet open
    api.Jorvel_Sound_SetBufferSize(early, 64);
    const uint8_t byte = 0x80;
    // With no open device the upload makes no buffer, and so `SetVolume` below has nothing to act
    // on and is refused.
    api.Jorvel_Sound_SetData(early, 0, &byte, 1);
    CHECK(api.Jorvel_Sound_IsBufferReady(early) == 0);
    CHECK(api.Jorvel_Sound_SetVolume(early, 0) == kFail);

    CHECK(api.Jorvel_AudioDevice_Initialize(device, dsound, window.Handle()) == 0);
    CHECK(api.Jorvel_AudioDevice_Initialize(device, dsound, window.Handle()) == kFail);
    CHECK(api.Jorvel_AudioDevice_Initialize(nullptr, dsound, window.Handle()) == kFail);

    // The size set earlier is not set again: the same sound must become usable by repeating only
    // the upload.
    api.Jorvel_Sound_SetData(early, 0, &byte, 1);  // the device is open now
    CHECK(api.Jorvel_Sound_IsBufferReady(early) == 1);
    CHECK(api.Jorvel_Sound_SetVolume(early, 0) == 0);
    api.Jorvel_Sound_Delete(early);
    api.Jorvel_AudioDevice_Delete(device);
}

TEST_CASE_FIXTURE(Session, "a 440 Hz tone plays once at its level") {
    JorvelSound sound = Loaded(kStereo16, Tone(kStereo16, 440, 1.0));
    api.Jorvel_Sound_Play(sound, 0);
    const uint32_t status = api.Jorvel_Sound_GetStatus(sound);
    CHECK((status & kPlaying) != 0);
    CHECK((status & kLooping) == 0);

    const capture::Signal signal = Heard(1600);
    CHECK((api.Jorvel_Sound_GetStatus(sound) & kPlaying) == 0);  // it ended by itself
    CheckTone(signal, 440, 1.0);
}

TEST_CASE_FIXTURE(Session, "looping plays past the buffer's length until Stop") {
    constexpr double kSeconds = 0.2;
    JorvelSound sound = Loaded(kStereo16, Tone(kStereo16, 440, kSeconds));
    api.Jorvel_Sound_Play(sound, 1);
    // Compared whole rather than masked, so any further status bit would fail the check too.
    CHECK(api.Jorvel_Sound_GetStatus(sound) == (kPlaying | kLooping));
    // Longer than the 200 ms buffer, so the sound has wrapped at least once when the status is
    // read again.
    Sleep(300);
    CHECK(api.Jorvel_Sound_GetStatus(sound) == (kPlaying | kLooping));
    // The play cursor moves and stays inside the buffer. Uneven pauses, so that
    // no two readings fall a whole number of loops apart by chance.
    std::vector<uint32_t> positions;
    for (DWORD pause : {13, 17, 23, 29, 0}) {
        positions.push_back(api.Jorvel_Sound_GetBufferPosition(sound));
        Sleep(pause);
    }
    // Fails only if all five readings are the same. The pauses add up to 82 ms, well inside one
    // loop.
    CHECK(std::count(positions.begin(), positions.end(), positions.front()) < 5);
    // 8820 frames of 4 bytes make 35280, the buffer's size, so the last valid position lies below
    // it.
    CHECK(*std::max_element(positions.begin(), positions.end()) < 4u * 8820u);
    Sleep(300);
    api.Jorvel_Sound_Stop(sound);
    CHECK((api.Jorvel_Sound_GetStatus(sound) & kPlaying) == 0);

    const capture::Signal signal = Heard(500);
    const capture::Span audible = capture::Audible(signal);
    // The sleeps before Stop add up to about 680 ms, over three loops, so more than 0.4 s of tone
    // shows that the buffer repeated.
    CHECK(signal.Seconds(audible.Length()) > 2 * kSeconds);
    // Stop ended it: the capture runs on in silence.
    CHECK(signal.Seconds(signal.left.size() - audible.end) > 0.1);
    const capture::Span inner = capture::Inner(signal, audible);
    CHECK(capture::Frequency(signal.left, inner, signal.rate) == doctest::Approx(440).epsilon(0.02));
    CHECK(capture::Rms(signal.left, inner) == doctest::Approx(kToneRms).epsilon(0.15));
}

TEST_CASE_FIXTURE(Session, "volume -10000 silences the sound") {
    JorvelSound sound = Loaded(kStereo16, Tone(kStereo16, 440, 0.5));
    // DirectSound counts volume in hundredths of a decibel, so this is -100 dB, a factor of
    // 0.00001. The tone's 0.354 would shrink to about 0.0000035, far under the 0.001 limit below.
    CHECK(api.Jorvel_Sound_SetVolume(sound, -10000) == 0);
    api.Jorvel_Sound_Play(sound, 0);
    // Shows that the silence comes from the volume and not from a sound that never started.
    CHECK((api.Jorvel_Sound_GetStatus(sound) & kPlaying) != 0);

    const capture::Signal signal = Heard(1000);
    CHECK(signal.Seconds(signal.left.size()) > 0.5);  // the sink ran for longer than the sound
    // The whole capture is measured, since a silenced sound leaves no audible span to pick out.
    const capture::Span all{0, signal.left.size()};
    CHECK(capture::Rms(signal.left, all) < 0.001);
    CHECK(capture::Rms(signal.right, all) < 0.001);
}

TEST_CASE_FIXTURE(Session, "pan -10000 moves the sound to the left channel") {
    JorvelSound sound = Loaded(kStereo16, Tone(kStereo16, 440, 0.5));
    CHECK(api.Jorvel_Sound_SetPan(sound, -10000) == 0);
    api.Jorvel_Sound_Play(sound, 0);

    const capture::Signal signal = Heard(1000);
    // The span is found from the signal as a whole and then applied to both channels, so the right
    // one is measured exactly while the left one sounds.
    const capture::Span inner = capture::Inner(signal, capture::Audible(signal));
    REQUIRE(inner.Length() > 0);
    CHECK(capture::Rms(signal.left, inner) == doctest::Approx(kToneRms).epsilon(0.15));
    CHECK(capture::Rms(signal.right, inner) < 0.001);
    CHECK(capture::Frequency(signal.left, inner, signal.rate) == doctest::Approx(440).epsilon(0.02));
}

TEST_CASE_FIXTURE(Session, "twice the sample rate doubles the pitch and halves the length") {
    JorvelSound sound = Loaded(kStereo16, Tone(kStereo16, 440, 1.0));
    // The 44100 frames now last 0.5 s, and their 440 cycles in that time make 880 Hz.
    CHECK(api.Jorvel_Sound_SetFrequency(sound, 88200) == 0);
    api.Jorvel_Sound_Play(sound, 0);
    CheckTone(Heard(1200), 880, 0.5);
}

TEST_CASE_FIXTURE(Session, "an 8-bit mono sound that keeps the focus plays on both channels") {
    const JorvelSoundFormat mono8 = Format(1, 22050, 8);
    JorvelSound sound = Loaded(mono8, Tone(mono8, 440, 0.5), 1);
    api.Jorvel_Sound_Play(sound, 0);
    CheckTone(Heard(1000), 440, 0.5);
}

TEST_CASE_FIXTURE(Session, "playback starts at the position set") {
    JorvelSound sound = Loaded(kStereo16, Tone(kStereo16, 440, 0.8));
    api.Jorvel_Sound_SetBufferPosition(sound, 4 * 44100 / 2);  // 0.5 s in
    // Read before Play, while the cursor stands still, so an exact match can be asked for. 88200
    // bytes of the 0.8 s tone are skipped, leaving 0.3 s to hear.
    CHECK(api.Jorvel_Sound_GetBufferPosition(sound) == 4u * 44100u / 2u);
    api.Jorvel_Sound_Play(sound, 0);
    CheckTone(Heard(1000), 440, 0.3);
}

TEST_CASE_FIXTURE(Session, "only the loop flag's low byte counts") {
    JorvelSound sound = Loaded(kStereo16, Tone(kStereo16, 440, 1.0));
    // A host that pushes a 32-bit value: 0x100 has a low byte of 0.
    using WidePlay = void(JORVEL_CALL*)(JorvelSound, uint32_t);
    const auto play = reinterpret_cast<WidePlay>(reinterpret_cast<void (*)()>(api.Jorvel_Sound_Play));
    // Reading the full 32-bit argument would see a nonzero value and loop; the low byte alone
    // means play once. 0x101 below has a low byte of 1 and must loop.
    play(sound, 0x100);
    CHECK((api.Jorvel_Sound_GetStatus(sound) & (kPlaying | kLooping)) == kPlaying);
    // Stopped in between, so the looping bit checked next can come only from the second call.
    api.Jorvel_Sound_Stop(sound);
    play(sound, 0x101);
    CHECK((api.Jorvel_Sound_GetStatus(sound) & (kPlaying | kLooping)) == (kPlaying | kLooping));
    api.Jorvel_Sound_Stop(sound);
}

TEST_CASE_FIXTURE(Session, "after ResetBuffer new data in a new format plays the new sound") {
    JorvelSound sound = Loaded(kStereo16, Tone(kStereo16, 440, 0.5));
    // Looped, so that the sound is still playing when its buffer is reset.
    api.Jorvel_Sound_Play(sound, 1);
    Sleep(100);
    api.Jorvel_Sound_ResetBuffer(sound);
    CHECK(api.Jorvel_Sound_IsBufferReady(sound) == 0);
    CHECK(api.Jorvel_Sound_GetStatus(sound) == 0);
    // Moves the offset past the 440 Hz tone already played. Without it `Heard` would return both
    // sounds, and the length and pitch checks would measure the old one as well.
    Settle();

    const JorvelSoundFormat mono8 = Format(1, 22050, 8);
    // A different pitch from the first tone: leftover 440 Hz data could not pass as 660 Hz, where
    // the margin is about 13 Hz.
    const std::vector<uint8_t> data = Tone(mono8, 660, 0.5);
    api.Jorvel_Sound_SetFormat(sound, &mono8);
    api.Jorvel_Sound_SetBufferSize(sound, static_cast<uint32_t>(data.size()));
    api.Jorvel_Sound_SetData(sound, 0, data.data(), static_cast<uint32_t>(data.size()));
    REQUIRE(api.Jorvel_Sound_IsBufferReady(sound) == 1);
    api.Jorvel_Sound_Play(sound, 0);
    CheckTone(Heard(1000), 660, 0.5);
}

}  // namespace
