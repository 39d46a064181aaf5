#include "audio/audio_device.h"

#include "platform/com.h"
#include "platform/module.h"
#include "platform/platform_call.h"

namespace jorvel {

AudioDevice::~AudioDevice() {
    platform::ReleaseAndClear(directSound);
}

HRESULT AudioDevice::Initialize(HMODULE module, HWND window) noexcept {
    if (directSound != nullptr) return E_FAIL;
    if (module == nullptr) return E_FAIL;
    const auto create =
        platform::FindFunction<platform::DirectSoundCreate8Function>(module, platform::kDirectSoundCreate8);
    if (create == nullptr) return E_FAIL;

    // The factory writes straight into the field and leaves it null on failure.
    const HRESULT created = JORVEL_PLATFORM("DirectSoundCreate8", create(nullptr, &directSound, nullptr));
    if (FAILED(created)) return created;

    // A failed cooperative level keeps the object: sounds can still be made on
    // it, and only Delete gives it up.
    const HRESULT level =
        JORVEL_PLATFORM("IDirectSound8::SetCooperativeLevel", directSound->SetCooperativeLevel(window, DSSCL_PRIORITY));
    return FAILED(level) ? level : S_OK;
}

}  // namespace jorvel
