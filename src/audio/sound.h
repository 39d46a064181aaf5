// One DirectSound 8 secondary buffer of PCM samples on an AudioDevice. The
// platform buffer is made by the first upload, from the configuration then in
// force, and kept until ResetBuffer or Delete.
#pragma once

#include <cstdint>

#include "JorvelApi.h"
#include "platform/directsound8.h"

namespace jorvel {

class AudioDevice;

class Sound {
public:
    // A sound with the default format (2 channels, 44100 Hz, 16 bits) on
    // `device`, which may be null; null when memory runs out.
    static Sound* Create(AudioDevice* device) noexcept;
    virtual ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Configuration, read only when the next buffer is made.
    void SetFormat(const JorvelSoundFormat* hostFormat) noexcept;
    void SetBufferSize(DWORD size) noexcept { bufferSize = size; }
    DWORD GetBufferSize() const noexcept { return bufferSize; }
    void SetKeepFocus(std::uint8_t keep) noexcept { keepFocus = keep; }

    bool IsBufferReady() const noexcept;
    // The platform buffer, whatever the size now configured; null until one is made.
    IDirectSoundBuffer8* GetBuffer() const noexcept { return buffer; }
    void SetData(DWORD offset, const void* data, DWORD size) noexcept;
    void ResetBuffer() noexcept;

    void Play(bool loop) noexcept;
    void Stop() noexcept;
    HRESULT SetVolume(LONG volume) noexcept;
    HRESULT SetPan(LONG pan) noexcept;
    HRESULT SetFrequency(DWORD frequency) noexcept;
    void SetBufferPosition(DWORD position) noexcept;
    DWORD GetBufferPosition() noexcept;
    DWORD GetStatus() noexcept;

private:
    explicit Sound(AudioDevice* device) noexcept;
    void CreateBuffer() noexcept;

    AudioDevice* audioDevice = nullptr;
    IDirectSoundBuffer8* buffer = nullptr;
    std::uint8_t keepFocus = 0;
    JorvelSoundFormat* format = nullptr;
    DWORD bufferSize = 0;
};

}  // namespace jorvel
