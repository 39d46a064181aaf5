// The sound that plays while the scene runs: a short arpeggio generated here,
// uploaded once and played once. Finish lets it end and writes the same
// samples as a WAV file, which is what was played.
#include <cmath>
#include <cstdio>
#include <vector>

#include "sample.h"

namespace sample {
namespace {

// Arpeggio computes interleaved 16-bit stereo samples from these constants alone, so each call
// gives the same data. Start uploads one such run to the device's sound and sets it playing.
// Finish builds the run again rather than keeping it, waits on the sound's status, then passes the
// samples to WriteWav. The format given to the sound and the WAV header both come from these
// constants, so a change here reaches both. Start has to come before Finish, which polls the sound
// that Start made.
constexpr uint16_t kChannels = 2;
constexpr uint32_t kRate = 44100;
constexpr uint16_t kBits = 16;
// Bytes in one frame, a sample for each channel: 2 * 16 / 8 = 4.
constexpr uint32_t kBlockAlign = kChannels * kBits / 8;
constexpr double kNoteSeconds = 0.3;
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kStatusPlaying = 0x1;  // DSBSTATUS_PLAYING

// C5, E5, G5, C6, each with a quick attack and a falling tail, drifting from
// left to right.
std::vector<int16_t> Arpeggio() {
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    const size_t noteFrames = static_cast<size_t>(kNoteSeconds * kRate);
    const size_t count = sizeof notes / sizeof notes[0];
    std::vector<int16_t> samples;
    samples.reserve(count * noteFrames * kChannels);
    for (size_t n = 0; n < count; ++n) {
        // The two channel gains add up to 1. With four notes, right goes 0.125, 0.375, 0.625,
        // 0.875.
        const double right = (static_cast<double>(n) + 0.5) / static_cast<double>(count);
        for (size_t i = 0; i < noteFrames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The 10 ms linear rise starts each note from silence, which avoids a click. The decay
            // has reached about 0.30 when the note is cut at 0.3 s.
            const double envelope = std::fmin(1.0, t / 0.01) * std::exp(-4.0 * t);
            const double value = 0.4 * envelope * std::sin(2 * kPi * notes[n] * t);
            // The largest possible value is 32767 * 0.4 * 0.875, about 11468, so the cast to 16
            // bits cannot overflow.
            samples.push_back(static_cast<int16_t>(std::lround(32767 * value * (1.0 - right))));
            samples.push_back(static_cast<int16_t>(std::lround(32767 * value * right)));
        }
    }
    return samples;
}

// Low byte first, as WAV requires, whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00
// 00.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> file;
    file.reserve(44 + dataBytes);
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    PutU32(file, 36 + dataBytes);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(file, 16);
    PutU16(file, 1);  // PCM
    PutU16(file, kChannels);
    PutU32(file, kRate);
    PutU32(file, kRate * kBlockAlign);
    PutU16(file, static_cast<uint16_t>(kBlockAlign));
    PutU16(file, kBits);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    PutU32(file, dataBytes);
    for (int16_t sample : samples) PutU16(file, static_cast<uint16_t>(sample));

    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first in the expression so the file is closed even after a short write. Its
    // result counts too, since buffered bytes may only fail to reach the disk at that point.
    return std::fclose(out) == 0 && written;
}

}  // namespace

AudioDemo::~AudioDemo() {
    // The sound was created on the device, so it goes first.
    Jorvel_Sound_Delete(sound_);
    Jorvel_AudioDevice_Delete(device_);
}

bool AudioDemo::Start(HMODULE dsound, HWND window) {
    device_ = Jorvel_AudioDevice_New();
    const JorvelHResult opened = Jorvel_AudioDevice_Initialize(device_, dsound, window);
    std::printf("audio device: Initialize 0x%08lx\n", static_cast<unsigned long>(opened));
    if (opened != 0) return false;

    const std::vector<int16_t> samples = Arpeggio();
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    JorvelSoundFormat format{};
    format.channels = kChannels;
    format.samplesPerSecond = kRate;
    format.bitsPerSample = kBits;
    sound_ = Jorvel_Sound_New(device_);
    // Format and size must be set before SetData, which creates the buffer from them.
    Jorvel_Sound_SetFormat(sound_, &format);
    Jorvel_Sound_SetBufferSize(sound_, bytes);
    Jorvel_Sound_SetData(sound_, 0, samples.data(), bytes);  // makes the buffer, then copies
    if (Jorvel_Sound_IsBufferReady(sound_) == 0) {
        std::printf("sound: no buffer\n");
        return false;
    }
    Jorvel_Sound_Play(sound_, 0);
    std::printf("sound: playing %.1f s of %u Hz %u-bit stereo, status 0x%x\n",
                static_cast<double>(bytes) / (kRate * kBlockAlign), kRate, kBits,
                Jorvel_Sound_GetStatus(sound_));
    return true;
}

bool AudioDemo::Finish(const std::string& wavPath) {
    // Lets the sound play to its end, with a bound in case the device stalls.
    const std::vector<int16_t> samples = Arpeggio();
    // Samples over channels over rate is the length in seconds: about 1200 ms here, so the wait
    // ends after about 3200 ms at most. The unsigned tick subtraction below stays right when
    // GetTickCount wraps.
    const DWORD limit = static_cast<DWORD>(1000.0 * samples.size() / kChannels / kRate) + 2000;
    const DWORD start = GetTickCount();
    while ((Jorvel_Sound_GetStatus(sound_) & kStatusPlaying) != 0 && GetTickCount() - start < limit) Sleep(20);
    Jorvel_Sound_Stop(sound_);
    // The result reports only whether the file was written, not whether playback reached its end.
    return WriteWav(wavPath, samples);
}

}  // namespace sample
