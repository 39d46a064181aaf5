// Sound exports.
#include "api/exports.h"
#include "audio/sound.h"

using jorvel::Sound;
namespace api = jorvel::api;

// The device is stored as it comes, null included.
JORVEL_EXPORT JorvelSound JORVEL_CALL Jorvel_Sound_New(JorvelAudioDevice device) {
    // Create stands in for api::New because Sound has no default constructor and its format is a
    // second allocation that can fail. A null from Create becomes the null handle.
    return api::ToHandle(Sound::Create(api::ToObject(device)));
}

// A sound that is still playing is stopped first, by ~Sound through ResetBuffer. The audio device
// is not owned and stays.
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Delete(JorvelSound sound) {
    api::Delete(sound);
}

// The fields are copied, so the host may drop its record afterwards. A null format keeps the
// previous one.
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetFormat(JorvelSound sound, const JorvelSoundFormat* format) {
    api::Call(sound, [&](Sound& s) noexcept { s.SetFormat(format); });
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetBufferSize(JorvelSound sound, uint32_t size) {
    api::Call(sound, [&](Sound& s) noexcept { s.SetBufferSize(size); });
}

// Any nonzero byte counts as set once the buffer is made.
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetKeepFocus(JorvelSound sound, uint8_t keepFocus) {
    api::Call(sound, [&](Sound& s) noexcept { s.SetKeepFocus(keepFocus); });
}

// Setting a size is not enough for a 1: the buffer itself appears only with a successful SetData.
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_IsBufferReady(JorvelSound sound) {
    return api::Call(sound, uint32_t{0}, [](Sound& s) noexcept { return s.IsBufferReady() ? 1u : 0u; });
}

// The first upload also makes the buffer, so format, size and focus have to be set before it. No
// result comes back; IsBufferReady tells whether a buffer exists, not whether these bytes were
// copied.
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetData(JorvelSound sound, uint32_t offset, const void* data,
                                                    uint32_t size) {
    api::Call(sound, [&](Sound& s) noexcept { s.SetData(offset, data, size); });
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_ResetBuffer(JorvelSound sound) {
    api::Call(sound, [](Sound& s) noexcept { s.ResetBuffer(); });
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Play(JorvelSound sound, uint8_t loop) {
    api::Call(sound, [&](Sound& s) noexcept { s.Play(loop != 0); });
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Stop(JorvelSound sound) {
    api::Call(sound, [](Sound& s) noexcept { s.Stop(); });
}

// JORVEL_E_FAIL answers a null sound, and E_FAIL comes back for a sound without a buffer, so
// volume, pan and frequency belong after the first SetData.
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetVolume(JorvelSound sound, int32_t volume) {
    return api::Call(sound, JORVEL_E_FAIL, [&](Sound& s) noexcept { return s.SetVolume(volume); });
}

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetPan(JorvelSound sound, int32_t pan) {
    return api::Call(sound, JORVEL_E_FAIL, [&](Sound& s) noexcept { return s.SetPan(pan); });
}

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetFrequency(JorvelSound sound, uint32_t frequency) {
    return api::Call(sound, JORVEL_E_FAIL, [&](Sound& s) noexcept { return s.SetFrequency(frequency); });
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetBufferPosition(JorvelSound sound, uint32_t position) {
    api::Call(sound, [&](Sound& s) noexcept { s.SetBufferPosition(position); });
}

// 0 may be the start of the buffer, a missing buffer or a failed query.
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_GetBufferPosition(JorvelSound sound) {
    return api::Call(sound, uint32_t{0}, [](Sound& s) noexcept { return s.GetBufferPosition(); });
}

JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_GetStatus(JorvelSound sound) {
    return api::Call(sound, uint32_t{0}, [](Sound& s) noexcept { return s.GetStatus(); });
}
