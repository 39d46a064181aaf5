// The default sound playback device, opened through the host's DirectSound 8
// module and held for the sounds created on it.
#pragma once

#include "platform/directsound8.h"

namespace jorvel {

class AudioDevice {
public:
    AudioDevice() noexcept = default;
    virtual ~AudioDevice();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // 0 once the device is open with the cooperative level set; E_FAIL or the
    // platform's failure otherwise.
    HRESULT Initialize(HMODULE module, HWND window) noexcept;

    // Null until Initialize has created the device object.
    IDirectSound8* GetDirectSound() const noexcept { return directSound; }

private:
    IDirectSound8* directSound = nullptr;
};

}  // namespace jorvel
