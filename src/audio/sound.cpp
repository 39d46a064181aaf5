/*
 * Carries PCM bytes from the host into a DirectSound secondary buffer that is made late. The
 * setters only store configuration; SetData calls CreateBuffer, which reads format, size and focus
 * together if there is no buffer yet. Playback and the controls work on that buffer alone and do
 * nothing, or answer E_FAIL or 0, while it is null. ResetBuffer drops the buffer but keeps the
 * configuration, so the next SetData builds a new one. The AudioDevice is borrowed and has to be
 * alive whenever a buffer may be made.
 */
#include "audio/sound.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "audio/audio_device.h"
#include "platform/com.h"
#include "platform/platform_call.h"

namespace jorvel {
namespace {

// DirectSound grants these controls only at creation: without its flag, SetVolume, SetPan or
// SetFrequency would fail on the finished buffer.
constexpr DWORD kBufferFlags =
    DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;

// Whole bytes per sample: 12 bits count as one byte, and the platform judges
// what it gets.
WAVEFORMATEX WaveFormat(const JorvelSoundFormat& format) noexcept {
    const DWORD bytesPerSample = format.bitsPerSample / 8u;
    const DWORD channels = format.channels;
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = format.channels;
    wave.nSamplesPerSec = format.samplesPerSecond;
    // For the default format, 16 / 8 = 2 bytes times 2 channels gives a block of 4 bytes, and 4 *
    // 44100 = 176400 bytes per second.
    wave.nAvgBytesPerSec = bytesPerSample * channels * format.samplesPerSecond;
    wave.nBlockAlign = static_cast<WORD>(bytesPerSample * channels);
    wave.wBitsPerSample = format.bitsPerSample;
    wave.cbSize = 0;
    return wave;
}

}  // namespace

Sound* Sound::Create(AudioDevice* device) noexcept {
    Sound* sound = new (std::nothrow) Sound(device);
    // The constructor cannot report that its format allocation failed, so the half-built sound is
    // dropped here. SetFormat and CreateBuffer then use format without a null test.
    if (sound != nullptr && sound->format == nullptr) {
        delete sound;
        return nullptr;
    }
    return sound;
}

Sound::Sound(AudioDevice* device) noexcept
    : audioDevice(device), format(new (std::nothrow) JorvelSoundFormat{2, 44100, 16}) {}

Sound::~Sound() {
    ResetBuffer();
    delete format;
    format = nullptr;
    audioDevice = nullptr;
}

void Sound::SetFormat(const JorvelSoundFormat* hostFormat) noexcept {
    if (hostFormat == nullptr) return;
    format->channels = hostFormat->channels;
    format->samplesPerSecond = hostFormat->samplesPerSecond;
    format->bitsPerSample = hostFormat->bitsPerSample;
}

// Looks at the size now configured, not at the buffer's own: after SetBufferSize(0) this is false
// although the buffer still exists and can play.
bool Sound::IsBufferReady() const noexcept {
    return audioDevice != nullptr && buffer != nullptr && bufferSize != 0;
}

void Sound::CreateBuffer() noexcept {
    // The device is read only when a buffer is to be made.
    if (buffer != nullptr || bufferSize == 0 || audioDevice == nullptr) return;
    IDirectSound8* directSound = audioDevice->GetDirectSound();
    if (directSound == nullptr) return;

    WAVEFORMATEX wave = WaveFormat(*format);
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    // DSBCAPS_GLOBALFOCUS keeps the sound audible while another application has the focus. It is
    // fixed at creation, so a later SetKeepFocus waits for the next buffer.
    description.dwFlags = keepFocus != 0 ? kBufferFlags | DSBCAPS_GLOBALFOCUS : kBufferFlags;
    description.dwBufferBytes = bufferSize;
    description.dwReserved = 0;
    description.lpwfxFormat = &wave;

    // CreateSoundBuffer hands out the older interface. QueryInterface adds a reference of its own
    // for the version 8 one, so after created is released, buffer alone keeps the object alive.
    IDirectSoundBuffer* created = nullptr;
    if (FAILED(JORVEL_PLATFORM("IDirectSound8::CreateSoundBuffer",
                               directSound->CreateSoundBuffer(&description, &created, nullptr))))
        return;
    // On failure the platform leaves `buffer` null; the first interface goes
    // either way.
    JORVEL_PLATFORM("IDirectSoundBuffer::QueryInterface",
                    created->QueryInterface(platform::kIidDirectSoundBuffer8, reinterpret_cast<void**>(&buffer)));
    created->Release();
}

void Sound::SetData(DWORD offset, const void* data, DWORD size) noexcept {
    // Bytes to copy from nowhere: refused before a buffer is made. A null
    // block of no bytes is read by no one and goes ahead.
    if (data == nullptr && size != 0) return;
    CreateBuffer();
    if (buffer == nullptr) return;

    LPVOID region1 = nullptr;
    DWORD bytes1 = 0;
    LPVOID region2 = nullptr;
    DWORD bytes2 = 0;
    // The buffer is circular, so a range that passes its end comes back in two parts. In a
    // 1000-byte buffer, offset 900 and size 300 give 100 bytes in region1 and 200 in region2.
    if (FAILED(JORVEL_PLATFORM("IDirectSoundBuffer8::Lock",
                               buffer->Lock(offset, size, &region1, &bytes1, &region2, &bytes2, 0))))
        return;

    // The host sized its block: read at most `size` bytes of it, whatever the
    // platform grants.
    const auto* source = static_cast<const BYTE*>(data);
    const DWORD copy1 = std::min(bytes1, size);
    if (copy1 != 0) std::memcpy(region1, source, copy1);
    if (region2 != nullptr) {
        // copy1 is never above size, so the subtraction cannot wrap. In the example it leaves 300
        // - 100 = 200 bytes, read from source + 100.
        const DWORD copy2 = std::min(bytes2, size - copy1);
        if (copy2 != 0) std::memcpy(region2, source + copy1, copy2);
    }
    // Unlock takes the pointers and sizes that Lock granted, not the counts copied.
    JORVEL_PLATFORM("IDirectSoundBuffer8::Unlock", buffer->Unlock(region1, bytes1, region2, bytes2));
}

// Does nothing without a buffer, so the destructor can call it at any time. CreateBuffer makes a
// new one only once buffer is null again.
void Sound::ResetBuffer() noexcept {
    if (buffer == nullptr) return;
    JORVEL_PLATFORM("IDirectSoundBuffer8::Stop", buffer->Stop());
    platform::ReleaseAndClear(buffer);
}

void Sound::Play(bool loop) noexcept {
    if (buffer != nullptr) JORVEL_PLATFORM("IDirectSoundBuffer8::Play", buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0));
}

// DirectSound keeps the play position on Stop, so a later Play goes on from there unless
// SetBufferPosition moves it.
void Sound::Stop() noexcept {
    if (buffer != nullptr) JORVEL_PLATFORM("IDirectSoundBuffer8::Stop", buffer->Stop());
}

// The value is not stored in the Sound: without a buffer it is lost, and a buffer made after
// ResetBuffer needs it set again. Pan and frequency work the same way.
HRESULT Sound::SetVolume(LONG volume) noexcept {
    return buffer != nullptr ? JORVEL_PLATFORM("IDirectSoundBuffer8::SetVolume", buffer->SetVolume(volume)) : E_FAIL;
}

HRESULT Sound::SetPan(LONG pan) noexcept {
    return buffer != nullptr ? JORVEL_PLATFORM("IDirectSoundBuffer8::SetPan", buffer->SetPan(pan)) : E_FAIL;
}

HRESULT Sound::SetFrequency(DWORD frequency) noexcept {
    return buffer != nullptr ? JORVEL_PLATFORM("IDirectSoundBuffer8::SetFrequency", buffer->SetFrequency(frequency))
                             : E_FAIL;
}

void Sound::SetBufferPosition(DWORD position) noexcept {
    if (buffer != nullptr)
        JORVEL_PLATFORM("IDirectSoundBuffer8::SetCurrentPosition", buffer->SetCurrentPosition(position));
}

// The position is a byte offset into the buffer. The null argument skips the write cursor, which
// is not needed.
DWORD Sound::GetBufferPosition() noexcept {
    if (buffer == nullptr) return 0;
    DWORD playCursor = 0;
    if (FAILED(JORVEL_PLATFORM("IDirectSoundBuffer8::GetCurrentPosition",
                               buffer->GetCurrentPosition(&playCursor, nullptr))))
        return 0;
    return playCursor;
}

// The value is a set of DSBSTATUS bits; 0 is also what a stopped buffer can report, so it does not
// prove a failure.
DWORD Sound::GetStatus() noexcept {
    if (buffer == nullptr) return 0;
    DWORD status = 0;
    if (FAILED(JORVEL_PLATFORM("IDirectSoundBuffer8::GetStatus", buffer->GetStatus(&status)))) return 0;
    return status;
}

}  // namespace jorvel
