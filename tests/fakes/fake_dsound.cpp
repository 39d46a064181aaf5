/*
 * Stands in for DirectSound 8 with buffers that hold real bytes. The exported factory makes a
 * FakeDirectSound8 from the current DSound; its CreateSoundBuffer hands out a FakeSoundBuffer that
 * carries little more than a size, and querying that for the version-8 interface makes the
 * FakeSoundBuffer8 that owns the memory, position and status. Methods journal the call and then
 * take a scripted result, and the position and status change only when that result is a success. A
 * DSound must exist before the factory is called.
 */
#include "fake_dsound.h"

#include <algorithm>

namespace fakes {

DSound* DSound::current = nullptr;

// Replaces whichever DSound was current, and the destructor empties the slot regardless of which
// one it holds, so keep one alive at a time.
DSound::DSound() {
    current = this;
}

DSound::~DSound() {
    current = nullptr;
}

FakeSoundBuffer8::FakeSoundBuffer8(Recorder& recorder, std::string label, DWORD size)
    : FakeCom(recorder, std::move(label)), memory(size, kUntouched) {}

// In a 100-byte buffer a pointer 40 bytes in reads "@40". The end is included, so one past the
// last byte reads "@100"; anything outside falls back to its address.
std::string FakeSoundBuffer8::Where(const void* pointer) const {
    if (pointer == nullptr) return "null";
    const auto* byte = static_cast<const BYTE*>(pointer);
    if (byte >= memory.data() && byte <= memory.data() + memory.size())
        return "@" + std::to_string(byte - memory.data());
    return Arg(pointer);
}

HRESULT FakeSoundBuffer8::GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) {
    // Records only which cursors were asked for, as the addresses of the caller's variables would
    // vary between runs.
    const HRESULT result = Record("GetCurrentPosition", DS_OK, playCursor != nullptr ? "play" : "null",
                                  writeCursor != nullptr ? "write" : "null");
    // A refused query leaves junk behind, so a caller that ignores the result shows.
    const DWORD value = SUCCEEDED(result) ? position : 0xDEADBEEFu;
    // Either cursor may be null. Both receive the same position, so the fake shows no gap between
    // play and write.
    if (playCursor != nullptr) *playCursor = value;
    if (writeCursor != nullptr) *writeCursor = value;
    return result;
}

HRESULT FakeSoundBuffer8::GetStatus(LPDWORD statusOut) {
    const HRESULT result = Record("GetStatus", DS_OK);
    *statusOut = SUCCEEDED(result) ? status : 0xDEADBEEFu;
    return result;
}

// With 100 bytes, offset 80 and 40 bytes asked for, the first region is 20 bytes at 80 and the
// second 20 bytes at 0. An `extraGrant` of 8 makes the second 28. Without a wrap the second region
// is null with length 0.
HRESULT FakeSoundBuffer8::Lock(DWORD offset, DWORD bytes, LPVOID* audioPtr1, LPDWORD audioBytes1, LPVOID* audioPtr2,
                               LPDWORD audioBytes2, DWORD flags) {
    const DWORD size = static_cast<DWORD>(memory.size());
    HRESULT result = Record("Lock", DS_OK, offset, bytes, flags);
    // Only a scripted success is checked against the buffer, so a scripted failure keeps its own
    // code. Locking exactly the whole buffer is allowed.
    if (SUCCEEDED(result) && (offset >= size || bytes > size)) result = DSERR_INVALIDPARAM;
    // Regions are handed out even on failure, so a caller that copies anyway
    // changes the bytes.
    const DWORD start = std::min(offset, size == 0 ? 0 : size - 1);
    // The cap at the buffer's size keeps the wrapped region from running into the first one.
    const DWORD granted = std::min(bytes + extraGrant, size);
    const DWORD first = std::min(granted, size - start);
    *audioPtr1 = memory.data() + start;
    *audioBytes1 = first;
    *audioPtr2 = granted > first ? memory.data() : nullptr;
    *audioBytes2 = granted - first;
    return result;
}

HRESULT FakeSoundBuffer8::Play(DWORD reserved1, DWORD priority, DWORD flags) {
    const HRESULT result = Record("Play", DS_OK, reserved1, priority, flags);
    // The status is rebuilt from this call's flags, so playing again without DSBPLAY_LOOPING drops
    // the looping bit. The position does not advance by itself.
    if (SUCCEEDED(result)) status = DSBSTATUS_PLAYING | ((flags & DSBPLAY_LOOPING) != 0 ? DSBSTATUS_LOOPING : 0);
    return result;
}

HRESULT FakeSoundBuffer8::SetCurrentPosition(DWORD newPosition) {
    const HRESULT result = Record("SetCurrentPosition", DS_OK, newPosition);
    if (SUCCEEDED(result)) position = newPosition;
    return result;
}

HRESULT FakeSoundBuffer8::SetVolume(LONG volume) {
    return Record("SetVolume", DS_OK, volume);
}

HRESULT FakeSoundBuffer8::SetPan(LONG pan) {
    return Record("SetPan", DS_OK, pan);
}

HRESULT FakeSoundBuffer8::SetFrequency(DWORD frequency) {
    return Record("SetFrequency", DS_OK, frequency);
}

HRESULT FakeSoundBuffer8::Stop() {
    const HRESULT result = Record("Stop", DS_OK);
    // The position is kept, so a test can see whether the caller rewinds.
    if (SUCCEEDED(result)) status = 0;
    return result;
}

HRESULT FakeSoundBuffer8::Unlock(LPVOID audioPtr1, DWORD audioBytes1, LPVOID audioPtr2, DWORD audioBytes2) {
    // Giving back the wrapped lock of the example in Lock reads "buffer1.Unlock(@80, 20, @0, 20)".
    return Record("Unlock", DS_OK, Where(audioPtr1), audioBytes1, Where(audioPtr2), audioBytes2);
}

FakeSoundBuffer::FakeSoundBuffer(Recorder& recorder, std::string label, DSound& ds_, DWORD size_)
    : FakeCom(recorder, std::move(label)), ds(ds_), size(size_) {}

HRESULT FakeSoundBuffer::QueryInterface(REFIID riid, void** object) {
    HRESULT result = Record("QueryInterface", S_OK, riid);
    *object = nullptr;
    if (SUCCEEDED(result) && riid == jorvel::platform::kIidDirectSoundBuffer8) {
        // Each successful query makes a new buffer with fresh memory and its own reference, so the
        // caller has to release it as well as this object.
        ds.lastBuffer = ds.Make<FakeSoundBuffer8>("buffer", true, size);
        *object = static_cast<IDirectSoundBuffer8*>(ds.lastBuffer);
    } else if (SUCCEEDED(result)) {
        result = E_NOINTERFACE;
    }
    return result;
}

FakeDirectSound8::FakeDirectSound8(Recorder& recorder, std::string label, DSound& ds_)
    : FakeCom(recorder, std::move(label)), ds(ds_) {}

HRESULT FakeDirectSound8::CreateSoundBuffer(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER buffer,
                                            IUnknown* outer) {
    // Stored before the result is known, so refused calls count too and both lists keep the same
    // indexes.
    ds.descriptions.push_back(*description);
    // A missing format is stored as a zeroed one to keep the lists in step.
    ds.formats.push_back(description->lpwfxFormat != nullptr ? *description->lpwfxFormat : WAVEFORMATEX{});
    const HRESULT result =
        Record("CreateSoundBuffer", DS_OK, description->dwFlags, description->dwBufferBytes, outer);
    // Recorded as a fault in the ledger, not as a failed call, so the creation still goes on.
    if (*buffer != nullptr) ds.ledger.Fault("CreateSoundBuffer was given an out pointer that was not null");
    *buffer = SUCCEEDED(result) ? ds.Make<FakeSoundBuffer>("created", true, ds, description->dwBufferBytes)
                                : nullptr;
    return result;
}

HRESULT FakeDirectSound8::SetCooperativeLevel(HWND window, DWORD level) {
    return Record("SetCooperativeLevel", DS_OK, static_cast<const void*>(window), level);
}

}  // namespace fakes

// The factory as the library finds it by name in the test executable.
extern "C" HRESULT DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* directSound, LPUNKNOWN outer) {
    fakes::DSound* ds = fakes::DSound::current;
    if (ds == nullptr) return E_FAIL;
    // The GUID is formatted here because passing the pointer would journal its address.
    ds->journal.Add(fakes::Call("DirectSoundCreate8", device != nullptr ? fakes::Arg(*device) : "null",
                                static_cast<const void*>(outer)));
    const HRESULT result = ds->script.Next("DirectSoundCreate8");
    *directSound = SUCCEEDED(result) ? ds->Make<fakes::FakeDirectSound8>("dsound", true, *ds) : nullptr;
    return result;
}
