// Uploading samples: Jorvel_Sound_SetData against the same Lock, copy and
// Unlock made directly on a DirectSound 8 buffer of the same description, in
// the same process, alternating; plus the heap a sound costs and what uploads
// add to it, read from the C runtime heap that the DLL and this host share.
//
//   tests/windows/wine-env.sh setup STATE ARCH        (ARCH: win32 or win64)
//   tests/windows/wine-env.sh run STATE build/ARCH/sound_bench.exe [rounds]
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "direct_dsound.h"
#include "host.h"
#include "timing.h"

namespace {

using bench::Seconds;

const IID kIidDirectSoundBuffer8 = {0x6825A449, 0x7524, 0x4D82, {0x92, 0x0F, 0x50, 0xE3, 0x6A, 0xB3, 0xAB, 0x1E}};
constexpr DWORD kBufferBytes = 176400;  // one second of 16-bit stereo at 44100 Hz

// Bytes in use on the C runtime's heap, which the DLL and this host share.
long HeapInUse() {
    _HEAPINFO entry{};
    long used = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) used += static_cast<long>(entry._size);
    return used;
}

// The reference: what SetData does, called on the platform directly.
void DirectUpload(IDirectSoundBuffer8* buffer, DWORD offset, const void* data, DWORD size) {
    void* region1 = nullptr;
    DWORD bytes1 = 0;
    void* region2 = nullptr;
    DWORD bytes2 = 0;
    if (FAILED(buffer->Lock(offset, size, &region1, &bytes1, &region2, &bytes2, 0))) return;
    std::memcpy(region1, data, bytes1);
    if (region2 != nullptr) std::memcpy(region2, static_cast<const BYTE*>(data) + bytes1, bytes2);
    buffer->Unlock(region1, bytes1, region2, bytes2);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    host::Jorvel& api = host::Api();
    HMODULE dsound = host::LoadModule("dsound.dll");
    host::Window window(160, 120, "JorvelApi sound bench");
    if (api.module == nullptr || dsound == nullptr) return 1;

    // Through the library.
    JorvelAudioDevice device = api.Jorvel_AudioDevice_New();
    if (api.Jorvel_AudioDevice_Initialize(device, dsound, window.Handle()) != 0) {
        std::printf("the audio device did not open\n");
        return 1;
    }
    JorvelSound sound = api.Jorvel_Sound_New(device);
    api.Jorvel_Sound_SetBufferSize(sound, kBufferBytes);
    std::vector<BYTE> data(kBufferBytes);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i * 7);
    api.Jorvel_Sound_SetData(sound, 0, data.data(), kBufferBytes);
    if (api.Jorvel_Sound_IsBufferReady(sound) == 0) return 1;

    // Directly, with the description the library builds.
    using Create = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND8*, LPUNKNOWN);
    auto create = reinterpret_cast<Create>(reinterpret_cast<void (*)()>(GetProcAddress(dsound, "DirectSoundCreate8")));
    IDirectSound8* directSound = nullptr;
    if (create == nullptr || FAILED(create(nullptr, &directSound, nullptr))) return 1;
    directSound->SetCooperativeLevel(window.Handle(), DSSCL_PRIORITY);
    WAVEFORMATEX wave;
    DSBUFFERDESC description = directsound8::PcmBufferDescription(wave, 2, 44100, 16, kBufferBytes);
    IDirectSoundBuffer* first = nullptr;
    IDirectSoundBuffer8* buffer = nullptr;
    if (FAILED(directSound->CreateSoundBuffer(&description, &first, nullptr))) return 1;
    first->QueryInterface(kIidDirectSoundBuffer8, reinterpret_cast<void**>(&buffer));
    first->Release();
    if (buffer == nullptr) return 1;

    struct Case {
        const char* name;
        DWORD size;
        DWORD offsetStep;  // moves the upload round the buffer, wrapping
        int calls;
    };
    const Case cases[] = {
        {"whole buffer, 176400 B", kBufferBytes, 0, 200},
        {"4096 B, wrapping", 4096, 4096 * 5 + 12, 5000},
        {"64 B, wrapping", 64, 4000, 20000},
    };
    std::printf("rounds %d, median per call\n", rounds);
    for (const Case& c : cases) {
        std::vector<double> library;
        std::vector<double> direct;
        for (int r = 0; r < rounds; ++r) {
            DWORD offset = 0;
            double start = Seconds();
            for (int i = 0; i < c.calls; ++i) {
                api.Jorvel_Sound_SetData(sound, offset, data.data(), c.size);
                offset = (offset + c.offsetStep) % kBufferBytes;
            }
            library.push_back((Seconds() - start) / c.calls);
            offset = 0;
            start = Seconds();
            for (int i = 0; i < c.calls; ++i) {
                DirectUpload(buffer, offset, data.data(), c.size);
                offset = (offset + c.offsetStep) % kBufferBytes;
            }
            direct.push_back((Seconds() - start) / c.calls);
        }
        const double lib = bench::Median(library);
        const double ref = bench::Median(direct);
        std::printf("%-24s library %9.0f ns  direct %9.0f ns  ratio %.3f\n", c.name, lib * 1e9, ref * 1e9,
                    lib / ref);
    }

    // Memory: what many uploads add, and what an unbuffered sound costs.
    const long beforeUploads = HeapInUse();
    for (int i = 0; i < 20000; ++i) api.Jorvel_Sound_SetData(sound, (i * 4000u) % kBufferBytes, data.data(), 4096);
    const long afterUploads = HeapInUse();
    constexpr int kSounds = 20000;
    std::vector<JorvelSound> sounds(kSounds);
    const long beforeSounds = HeapInUse();
    for (JorvelSound& s : sounds) s = api.Jorvel_Sound_New(device);
    const long afterSounds = HeapInUse();
    for (JorvelSound s : sounds) api.Jorvel_Sound_Delete(s);
    std::printf("heap bytes added by 20000 uploads of 4096 B: %ld\n", afterUploads - beforeUploads);
    std::printf("heap bytes per unbuffered sound: %.1f (over %d)\n",
                static_cast<double>(afterSounds - beforeSounds) / kSounds, kSounds);

    buffer->Release();
    directSound->Release();
    api.Jorvel_Sound_Delete(sound);
    api.Jorvel_AudioDevice_Delete(device);
    return 0;
}
