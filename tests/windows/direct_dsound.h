// DirectSound 8 called straight, for the hosts that measure JorvelApi.dll
// against the platform.
#pragma once

#include <windows.h>

#include <mmsystem.h>
#include <dsound.h>

namespace directsound8 {

// A PCM buffer of `bytes` with the controls the library's buffers have;
// `wave` is filled in and must outlive the description.
inline DSBUFFERDESC PcmBufferDescription(WAVEFORMATEX& wave, WORD channels, DWORD samplesPerSecond,
                                         WORD bitsPerSample, DWORD bytes) {
    wave = WAVEFORMATEX{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = channels;
    wave.nSamplesPerSec = samplesPerSecond;
    wave.wBitsPerSample = bitsPerSample;
    wave.nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
    wave.nAvgBytesPerSec = samplesPerSecond * wave.nBlockAlign;
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &wave;
    return description;
}

}  // namespace directsound8
