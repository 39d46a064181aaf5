// Recording fake of DirectSound 8, reached through the exported
// DirectSoundCreate8 of the test executable.
#pragma once

#include <vector>

#include "platform/directsound8.h"
#include "recorder.h"

namespace fakes {

class FakeSoundBuffer8;

// One test's DirectSound. Labels: dsound1.., created1.. (the buffers that
// CreateSoundBuffer hands out), buffer1.. (their version-8 interfaces).
// Factory results are scripted under "DirectSoundCreate8".
class DSound : public Recorder {
public:
    DSound();
    ~DSound();

    static DSound* current;

    // What CreateSoundBuffer was given, one entry per call; the format is
    // copied, since the library's record lives only for the call.
    std::vector<DSBUFFERDESC> descriptions;
    std::vector<WAVEFORMATEX> formats;

    FakeSoundBuffer8* lastBuffer = nullptr;
};

// The version-8 buffer: real bytes, a play position and a status word. Lock
// grants what DirectSound grants for dwFlags 0: the span from the offset,
// wrapping to the start, plus `extraGrant` bytes more, as a platform that
// rounds a lock up would.
class FakeSoundBuffer8 : public FakeCom<IDirectSoundBuffer8> {
public:
    FakeSoundBuffer8(Recorder& recorder, std::string label, DWORD size);

    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) override;
    HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD status) override;
    HRESULT STDMETHODCALLTYPE Lock(DWORD offset, DWORD bytes, LPVOID* audioPtr1, LPDWORD audioBytes1,
                                   LPVOID* audioPtr2, LPDWORD audioBytes2, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Play(DWORD reserved1, DWORD priority, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD newPosition) override;
    HRESULT STDMETHODCALLTYPE SetVolume(LONG volume) override;
    HRESULT STDMETHODCALLTYPE SetPan(LONG pan) override;
    HRESULT STDMETHODCALLTYPE SetFrequency(DWORD frequency) override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID audioPtr1, DWORD audioBytes1, LPVOID audioPtr2,
                                     DWORD audioBytes2) override;

    static constexpr BYTE kUntouched = 0xEE;

    std::vector<BYTE> memory;  // starts as kUntouched
    DWORD extraGrant = 0;
    DWORD position = 0;
    DWORD status = 0;

private:
    // "@offset" for a pointer into `memory`, so journals do not depend on addresses.
    std::string Where(const void* pointer) const;
};

// What CreateSoundBuffer hands out: asked only for its version-8 interface.
class FakeSoundBuffer : public FakeCom<IDirectSoundBuffer> {
public:
    FakeSoundBuffer(Recorder& recorder, std::string label, DSound& ds, DWORD size);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;

    DSound& ds;
    DWORD size;
};

class FakeDirectSound8 : public FakeCom<IDirectSound8> {
public:
    FakeDirectSound8(Recorder& recorder, std::string label, DSound& ds);

    HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER buffer,
                                                IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override;

    DSound& ds;
};

}  // namespace fakes
