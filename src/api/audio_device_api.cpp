// AudioDevice exports.
#include "api/exports.h"
#include "audio/audio_device.h"

using jorvel::AudioDevice;
namespace api = jorvel::api;

JORVEL_EXPORT JorvelAudioDevice JORVEL_CALL Jorvel_AudioDevice_New(void) {
    return api::New<AudioDevice>();
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_AudioDevice_Delete(JorvelAudioDevice device) {
    api::Delete(device);
}

// A null directSound8 also ends in E_FAIL, inside AudioDevice::Initialize and before the window is
// used. A second call on a device that already holds its DirectSound object returns E_FAIL too and
// leaves that object in place.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_AudioDevice_Initialize(JorvelAudioDevice device,
                                                                      JorvelModule directSound8,
                                                                      JorvelWindow window) {
    return api::Call(device, JORVEL_E_FAIL, [&](AudioDevice& d) noexcept {
        return d.Initialize(static_cast<HMODULE>(directSound8), static_cast<HWND>(window));
    });
}
