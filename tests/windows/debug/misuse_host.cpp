// The misuse table: one host mistake per row, each run in a process of its
// own against the release DLL (to record what it does: crash, a wrong
// result, a live object broken, or silence) and against the debug DLL, which
// must refuse the call with the function's null-handle result and the
// row's message, and let the host go on.
//
//   misuse_host.exe                    every row, both DLLs; prints the table
//   misuse_host.exe ROW release|debug  one row in this process
//
// The release DLL is the one beside this host, the debug DLL the one in
// debug/ beside it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "JorvelApiDebug.h"
#include "JorvelVirtualGamepads.h"
#include "host.h"
#include "sprites.h"

namespace {

using host::AllBytesAre;
using host::kFail;

// Direct3D 9's own pool numbers. Textures come from the managed pool unless a row asks otherwise;
// only the device Reset row asks for the default pool, because its mistake depends on it.
constexpr uint32_t kPoolDefault = 0;
constexpr uint32_t kPoolManaged = 1;

// ---- One row in this process ----------------------------------------------------

// What the debug DLL said, through its callback.
struct Message {
    // The strings are copies, so a record stays readable after the callback that delivered it has
    // returned.
    uint32_t id;
    std::string exportName;
    std::string text;
};
// Guards `messages`. RunRow initializes it before it loads the DLL, so it must not be entered in
// table mode, where no row runs in this process.
CRITICAL_SECTION messageLock;
// In order of arrival, kept to the end of the process. RunRow turns it into the ID list the parent
// compares, so a message from a row's cleanup counts as much as one from its mistake.
std::vector<Message> messages;

// Takes the lock because the two-thread row makes calls on a second thread while the main thread
// polls MessageCount.
void JORVEL_CALL OnMessage(void*, uint32_t id, const char* exportName, const char* text) {
    EnterCriticalSection(&messageLock);
    messages.push_back(Message{id, exportName, text});
    LeaveCriticalSection(&messageLock);
}

// What a row saw after its mistake.
struct Seen {
    // The call came back with its null-handle result and wrote nothing.
    bool nullResult = true;
    // The call had no effect that shows (a failure, or nothing done).
    bool noEffect = true;
    // The objects the host still holds work as they should.
    bool intact = true;
    // Free text for the table, printed after "; " at the end of the "seen:" line. Release shows it
    // as the detail; empty prints nothing.
    std::string note;
};

// What a row needs to set its mistake up: the DLL under test, a window and the platform modules.
// The helpers end the process when setup fails, so a row can take their handles as good. The
// handles belong to the row, which deletes them itself; the class keeps no list of them.
class Host {
public:
    explicit Host(const char* dll)
        : api(dll), window(320, 240, "misuse"), d3d9(LoadLibraryA("d3d9.dll")), dsound(LoadLibraryA("dsound.dll")) {}

    host::Jorvel api;
    host::Window window;
    HMODULE d3d9;
    HMODULE dsound;

    // Initialize answers 1 for success, unlike the exports that return a JorvelHResult, where 0 is
    // success. The size matches the window's client request of 320 x 240. Without `stencil` the
    // device suits the one row about a missing stencil buffer.
    JorvelGraphicsDevice Device(bool stencil = true) {
        JorvelGraphicsDevice device = api.Jorvel_GraphicsDevice_New();
        const JorvelDeviceSettings settings = host::Settings(window.Handle(), 320, 240, stencil);
        if (api.Jorvel_GraphicsDevice_Initialize(device, d3d9, &settings) != 1) Fatal("no graphics device");
        return device;
    }
    // New gives only an empty handle; the Reset gives it a square surface on `device`. A refused
    // Reset ends the process, so a row never goes on with a texture that has no surface.
    JorvelTexture Texture(JorvelGraphicsDevice device, uint32_t size = 16, uint32_t pool = kPoolManaged) {
        JorvelTexture texture = api.Jorvel_Texture_New();
        const JorvelTextureSize extent{size, size};
        if (api.Jorvel_Texture_Reset(texture, device, &extent, 0, pool) != 0) Fatal("no texture");
        return texture;
    }
    JorvelAudioDevice Audio() {
        JorvelAudioDevice device = api.Jorvel_AudioDevice_New();
        if (api.Jorvel_AudioDevice_Initialize(device, dsound, window.Handle()) != 0) Fatal("no audio device");
        return device;
    }
    // A sound with a buffer of `bytes` of silence; 0 when none was made.
    JorvelSound Sound(JorvelAudioDevice device, uint32_t bytes = 4096) {
        JorvelSound sound = api.Jorvel_Sound_New(device);
        Fill(sound, bytes);
        return sound;
    }
    // The size is set first, since the data goes into a buffer of that size, and both calls get
    // the same byte count, so the write ends exactly at the buffer's end. The results are not
    // looked at: Plays tells afterwards whether a buffer came of it.
    void Fill(JorvelSound sound, uint32_t bytes = 4096) {
        std::vector<uint8_t> silence(bytes, 0);
        api.Jorvel_Sound_SetBufferSize(sound, bytes);
        api.Jorvel_Sound_SetData(sound, 0, silence.data(), bytes);
    }
    // Asks for a ready buffer and starts no playback. The null test comes first, so a sound that
    // New refused counts as one that does not play.
    bool Plays(JorvelSound sound) { return sound != nullptr && api.Jorvel_Sound_IsBufferReady(sound) == 1; }
    // Lock and Unlock of the whole texture both succeed.
    bool Lockable(JorvelTexture texture) {
        // A result of 0 with a null `bits` counts as failure too. The texture is unlocked again on
        // success, so a row may ask repeatedly, but a row that holds a lock must release it first
        // or this Lock is itself a misuse.
        JorvelTextureLockResult locked{};
        if (api.Jorvel_Texture_Lock(texture, nullptr, &locked) != 0 || locked.bits == nullptr) return false;
        return api.Jorvel_Texture_Unlock(texture) == 0;
    }
    // A whole frame goes through.
    bool Frame(JorvelGraphicsDevice device) {
        // The calls run in this order and stop at the first that fails. The device must be outside
        // a scene on entry, so rows that began one call EndScene before they ask for a frame.
        return api.Jorvel_GraphicsDevice_Clear(device, 0xFF000000) == 0 &&
               api.Jorvel_GraphicsDevice_BeginScene(device) == 0 && api.Jorvel_GraphicsDevice_EndScene(device) == 0 &&
               api.Jorvel_GraphicsDevice_Present(device) == 0;
    }

    // The virtual controllers' module with one controller attached.
    HMODULE Pads() {
        // The module and its controller are made once per process. A second manager in the same
        // row therefore still finds exactly one controller, which the rows compare against a
        // device count of 1.
        if (pads_ != nullptr) return pads_;
        pads_ = LoadLibraryA("JorvelVirtualGamepads.dll");
        const auto attach =
            host::FindFunction<decltype(&JorvelVirtualGamepads_Attach)>(pads_, "JorvelVirtualGamepads_Attach");
        // The 16 is the button count that StaleGamepad later expects from the live gamepad, so the
        // two numbers must change together.
        if (attach == nullptr || attach("Misuse Pad", 16, 0) < 0) Fatal("no virtual controller");
        return pads_;
    }
    // Takes the virtual controllers' module as the manager's input module, so the rows do not
    // depend on hardware being plugged in. A result of zero or more is success here, not only 0.
    JorvelGamepadManager Manager() {
        JorvelGamepadManager manager = api.Jorvel_GamepadManager_New();
        if (api.Jorvel_GamepadManager_Initialize(manager, Pads(), GetModuleHandleA(nullptr)) < 0)
            Fatal("no gamepad manager");
        return manager;
    }
    // Opens the controller at index 0 by the GUID the manager reports for it. Rows delete the
    // gamepad before its manager.
    JorvelGamepad Gamepad(JorvelGamepadManager manager) {
        JorvelGamepadDeviceInfo info{};
        api.Jorvel_GamepadManager_GetDeviceInfo(manager, 0, &info);
        JorvelGamepad gamepad = api.Jorvel_Gamepad_New();
        if (api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &info.instanceGuid) < 0)
            Fatal("no gamepad");
        return gamepad;
    }

    // Leaves without a "seen:" line, so the table rates the row "no verdict" and prints this text
    // with exit code 3 instead of mistaking a failed setup for an outcome. The flush comes first
    // so that the reason is in the file before the process ends.
    [[noreturn]] static void Fatal(const char* what) {
        std::printf("setup failed: %s\n", what);
        std::fflush(stdout);
        ExitProcess(3);
    }

private:
    // Null until the first call of Pads.
    HMODULE pads_ = nullptr;
};

// A Lock the host should not have made: its result, and whether the record
// it handed in still holds what it held before.
struct LockAttempt {
    JorvelHResult result;
    bool untouched;
};

// Fills the record with 0xAB before the call and looks for the same bytes after it. A zeroed
// record would not do, since a call that writes zeros would go unnoticed. When the Lock succeeds
// after all, the texture is left locked and the caller has to unlock it.
LockAttempt TryLock(Host& h, JorvelTexture texture, const JorvelRect* rect = nullptr) {
    JorvelTextureLockResult locked;
    std::memset(&locked, 0xAB, sizeof locked);
    const JorvelHResult result = h.api.Jorvel_Texture_Lock(texture, rect, &locked);
    return LockAttempt{result, AllBytesAre(&locked, sizeof locked, 0xAB)};
}

// A run of sprites on `count` sprites, each sprite's indices its own.
gfx::Sprites Run(uint32_t count) {
    return gfx::Grid(count, 16);
}

// ---- The rows ---------------------------------------------------------------------

using RowFunction = Seen (*)(Host&);

// One entry of the table. Its position in kRows is the ROW number on the child's command line.
struct Row {
    const char* name;
    uint32_t id;                // the debug DLL's message
    // RunRow looks for the message's export name inside this string, so "A|B" accepts either name.
    const char* call;           // the export it names
    const char* release32;      // what the release DLL does: crash, wrong, breaks, silent ("a|b": either)
    const char* release64;
    // Changes only the word in the debug column, "reported" for "refused". The row's function must
    // itself set nullResult from the result that both DLLs give.
    bool reportOnly;            // the message reports and the call goes ahead with the same result
    RowFunction run;
};

// The address 0x1234 lies in the first 64 KB of the address space, which Windows keeps unmapped,
// so a DLL that reads through the handle faults at once. The real sound beside it shows whether
// the refusal left other objects alone.
Seen ForgedHandle(Host& h) {
    JorvelAudioDevice device = h.Audio();
    JorvelSound sound = h.Sound(device);
    Seen seen;
    seen.nullResult = seen.noEffect = h.api.Jorvel_Sound_SetVolume(reinterpret_cast<JorvelSound>(0x1234), 0) == kFail;
    seen.intact = h.api.Jorvel_Sound_SetVolume(sound, 0) == 0;
    h.api.Jorvel_Sound_Delete(sound);
    h.api.Jorvel_AudioDevice_Delete(device);
    return seen;
}

// The handle is live but belongs to another class, which has its own message, 104 rather than 101.
// Whether the sound survived is what `intact` asks, because a Lock that took it for a texture
// would work on the sound's memory.
Seen OtherClassFirst(Host& h) {
    JorvelAudioDevice device = h.Audio();
    JorvelSound sound = h.Sound(device);
    const LockAttempt lock = TryLock(h, reinterpret_cast<JorvelTexture>(sound));
    Seen seen;
    seen.nullResult = lock.result == kFail && lock.untouched;
    seen.noEffect = lock.result < 0;
    seen.intact = h.api.Jorvel_Sound_SetVolume(sound, 0) == 0 && h.Plays(sound);
    h.api.Jorvel_Sound_Delete(sound);
    h.api.Jorvel_AudioDevice_Delete(device);
    return seen;
}

// A Reset of `texture` on `given` that must be refused before the texture
// is emptied: it keeps its surface, and `device` draws on.
Seen ResetRefused(Host& h, JorvelGraphicsDevice device, JorvelTexture texture, JorvelGraphicsDevice given,
                  const JorvelTextureSize& size) {
    const JorvelHResult result = h.api.Jorvel_Texture_Reset(texture, given, &size, 0, kPoolManaged);
    const bool kept = h.Lockable(texture);
    Seen seen;
    // The failure code alone is not enough: a Reset can fail after it has already released the old
    // surface. Then `kept` is false, all three fields come out false, and Release rates the row
    // "breaks" rather than "silent".
    seen.nullResult = result == kFail && kept;
    seen.noEffect = result < 0 && kept;
    seen.intact = kept && h.Frame(device);
    return seen;
}

// The first argument is valid and the size is the texture's own 16 x 16, so the audio device in
// second place is the only thing left to refuse.
Seen OtherClassSecond(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device);
    JorvelAudioDevice audio = h.Audio();
    const Seen seen = ResetRefused(h, device, texture, reinterpret_cast<JorvelGraphicsDevice>(audio), {16, 16});
    h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_AudioDevice_Delete(audio);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// The second device is made right after the first is deleted, so it may get the same memory. The
// old handle then answers for the new device, and a size other than 0 shows it.
Seen StaleGraphicsDevice(Host& h) {
    JorvelGraphicsDevice first = h.Device();
    h.api.Jorvel_GraphicsDevice_Delete(first);
    JorvelGraphicsDevice second = h.Device();
    Seen seen;
    seen.nullResult = seen.noEffect = h.api.Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(first) == 0;
    seen.intact = h.Frame(second);
    h.api.Jorvel_GraphicsDevice_Delete(second);
    return seen;
}

// The same reuse of memory as for the graphics device, seen through a Lock. If the Lock succeeds
// it is undone through `second`, since otherwise the Lockable check would meet a locked texture
// and blame the wrong thing.
Seen StaleTexture(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture first = h.Texture(device);
    h.api.Jorvel_Texture_Delete(first);
    JorvelTexture second = h.Texture(device);
    const LockAttempt lock = TryLock(h, first);
    Seen seen;
    seen.nullResult = lock.result == kFail && lock.untouched;
    seen.noEffect = lock.result < 0;
    if (lock.result == 0) h.api.Jorvel_Texture_Unlock(second);  // the lock landed on the new texture
    seen.intact = h.Lockable(second);
    h.api.Jorvel_Texture_Delete(second);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// New returns a handle and no failure code, so the effect is judged one step later: the sound is
// filled, and if it gets a working buffer the stale device was used. A sound on the second device
// then tells whether that one still works.
Seen StaleAudioDevice(Host& h) {
    JorvelAudioDevice first = h.Audio();
    h.api.Jorvel_AudioDevice_Delete(first);
    JorvelAudioDevice second = h.Audio();
    JorvelSound sound = h.api.Jorvel_Sound_New(first);
    Seen seen;
    seen.nullResult = sound == nullptr;
    if (sound != nullptr) h.Fill(sound);
    seen.noEffect = !h.Plays(sound);
    if (sound != nullptr) h.api.Jorvel_Sound_Delete(sound);
    JorvelSound check = h.Sound(second);
    seen.intact = h.Plays(check);
    h.api.Jorvel_Sound_Delete(check);
    h.api.Jorvel_AudioDevice_Delete(second);
    return seen;
}

// The value -10000 is the bottom of DirectSound's volume range, so a call that lands on the new
// sound would mute it. The check that follows puts the volume back to 0, which is full volume.
Seen StaleSound(Host& h) {
    JorvelAudioDevice device = h.Audio();
    JorvelSound first = h.Sound(device);
    h.api.Jorvel_Sound_Delete(first);
    JorvelSound second = h.Sound(device);
    Seen seen;
    seen.nullResult = seen.noEffect = h.api.Jorvel_Sound_SetVolume(first, -10000) == kFail;
    seen.intact = h.api.Jorvel_Sound_SetVolume(second, 0) == 0 && h.Plays(second);
    h.api.Jorvel_Sound_Delete(second);
    h.api.Jorvel_AudioDevice_Delete(device);
    return seen;
}

// A refused call counts 0 devices and the live manager counts 1, so a 1 from the old handle means
// that it reached a manager all the same.
Seen StaleManager(Host& h) {
    JorvelGamepadManager first = h.Manager();
    h.api.Jorvel_GamepadManager_Delete(first);
    JorvelGamepadManager second = h.Manager();
    Seen seen;
    seen.nullResult = seen.noEffect = h.api.Jorvel_GamepadManager_GetDeviceCount(first) == 0;
    seen.intact = h.api.Jorvel_GamepadManager_GetDeviceCount(second) == 1;
    h.api.Jorvel_GamepadManager_Delete(second);
    return seen;
}

// Here too 0 is the refusal, and 16, the count Pads attached, is the live answer. GetState on the
// second gamepad comes before the count, so the device is known to respond and not just to have
// been described.
Seen StaleGamepad(Host& h) {
    JorvelGamepadManager manager = h.Manager();
    JorvelGamepad first = h.Gamepad(manager);
    h.api.Jorvel_Gamepad_Delete(first);
    JorvelGamepad second = h.Gamepad(manager);
    Seen seen;
    seen.nullResult = seen.noEffect = h.api.Jorvel_Gamepad_GetButtonCount(first) == 0;
    JorvelGamepadState state{};
    seen.intact = h.api.Jorvel_Gamepad_GetState(second, &state) >= 0 && h.api.Jorvel_Gamepad_GetButtonCount(second) == 16;
    h.api.Jorvel_Gamepad_Delete(second);
    h.api.Jorvel_GamepadManager_Delete(manager);
    return seen;
}

// No result of Delete is looked at, so nullResult and noEffect keep their defaults and `intact`
// alone decides.
Seen DeleteTextureTwice(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture first = h.Texture(device);
    h.api.Jorvel_Texture_Delete(first);
    JorvelTexture second = h.Texture(device);
    h.api.Jorvel_Texture_Delete(first);
    // A New after the second Delete: with addresses for handles it takes the
    // memory of the texture that Delete freed.
    JorvelTexture third = h.Texture(device);
    Seen seen;
    seen.intact = third != second && h.Lockable(second) && h.Lockable(third);
    seen.note = third == second ? "the second Delete freed the live texture; the next New got its memory" : "";
    h.api.Jorvel_Texture_Delete(third);
    // Equal handles name one object, which the line above has already deleted.
    if (third != second) h.api.Jorvel_Texture_Delete(second);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// The second Delete must leave the new audio device alone, which a sound made on it proves by
// getting a ready buffer.
Seen DeleteAudioDeviceTwice(Host& h) {
    JorvelAudioDevice first = h.Audio();
    h.api.Jorvel_AudioDevice_Delete(first);
    JorvelAudioDevice second = h.Audio();
    h.api.Jorvel_AudioDevice_Delete(first);
    JorvelSound sound = h.Sound(second);
    Seen seen;
    seen.intact = h.Plays(sound);
    h.api.Jorvel_Sound_Delete(sound);
    // If the sound does not play, the second device may already be gone, and deleting it here
    // would repeat the mistake. It is left to the end of the process.
    if (seen.intact) h.api.Jorvel_AudioDevice_Delete(second);
    return seen;
}

// Delete gives no result to test, so the row asks whether the device can still be used: first by
// the sound that existed before, then by a new sound made on the same handle.
Seen DeviceDeletedWithSounds(Host& h) {
    JorvelAudioDevice device = h.Audio();
    JorvelSound sound = h.Sound(device);
    h.api.Jorvel_AudioDevice_Delete(device);
    // The sound makes its buffer again: it reads its device.
    h.api.Jorvel_Sound_ResetBuffer(sound);
    h.Fill(sound);
    Seen seen;
    seen.intact = h.Plays(sound);
    JorvelSound another = h.api.Jorvel_Sound_New(device);
    if (another != nullptr) h.Fill(another);
    seen.nullResult = seen.noEffect = h.Plays(another);  // the device is still there
    h.api.Jorvel_Sound_Delete(another);
    h.api.Jorvel_Sound_Delete(sound);
    // Both sounds are deleted by now, so this Delete is a proper one and adds no message. Deleting
    // the device earlier would be refused again, giving "messages [201,201]" where Debug accepts
    // only "messages [201]".
    h.api.Jorvel_AudioDevice_Delete(device);
    return seen;
}

// The null-handle result of this export is 0, not kFail. The table expects "silent" from the
// release DLL, so it has to answer 0 as well, and only the message sets the debug DLL apart.
Seen InitializeTwice(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    const JorvelDeviceSettings settings = host::Settings(h.window.Handle(), 320, 240, true);
    Seen seen;
    seen.nullResult = seen.noEffect = h.api.Jorvel_GraphicsDevice_Initialize(device, h.d3d9, &settings) == 0;
    seen.intact = h.Frame(device);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// The second call repeats the arguments of the first exactly, so nothing but the repetition can be
// refused.
Seen InitializeGamepadTwice(Host& h) {
    JorvelGamepadManager manager = h.Manager();
    JorvelGamepad gamepad = h.Gamepad(manager);
    JorvelGamepadDeviceInfo info{};
    h.api.Jorvel_GamepadManager_GetDeviceInfo(manager, 0, &info);
    Seen seen;
    seen.nullResult = seen.noEffect =
        h.api.Jorvel_Gamepad_Initialize(gamepad, h.window.Handle(), manager, &info.instanceGuid) == kFail;
    JorvelGamepadState state{};
    seen.intact = h.api.Jorvel_Gamepad_GetState(gamepad, &state) >= 0;
    h.api.Jorvel_Gamepad_Delete(gamepad);
    h.api.Jorvel_GamepadManager_Delete(manager);
    return seen;
}

// After the refused Lock a single Unlock has to be enough, and the texture must then lock afresh.
// The release DLL needs only some failure here; kFail and an untouched record are asked of the
// debug DLL.
Seen LockTwice(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device);
    JorvelTextureLockResult locked{};
    h.api.Jorvel_Texture_Lock(texture, nullptr, &locked);
    const LockAttempt again = TryLock(h, texture);
    Seen seen;
    seen.nullResult = again.result == kFail && again.untouched;
    seen.noEffect = again.result < 0;
    seen.intact = h.api.Jorvel_Texture_Unlock(texture) == 0 && h.Lockable(texture);
    h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// The fresh texture was never locked. Both fields are tied to kFail, so an Unlock that reports
// success shows up as "wrong" in the release column even though the texture stays usable.
Seen UnlockWithoutLock(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device);
    Seen seen;
    seen.nullResult = seen.noEffect = h.api.Jorvel_Texture_Unlock(texture) == kFail;
    seen.intact = h.Lockable(texture);
    h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// Same device, same size and same pool as before, so the open lock is the only reason to refuse.
Seen ResetLockedTexture(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device);
    JorvelTextureLockResult locked{};
    h.api.Jorvel_Texture_Lock(texture, nullptr, &locked);
    const JorvelTextureSize size{16, 16};
    const JorvelHResult result = h.api.Jorvel_Texture_Reset(texture, device, &size, 0, kPoolManaged);
    Seen seen;
    seen.nullResult = seen.noEffect = result == kFail;
    // The lock the host holds is still the texture's own.
    seen.intact = h.api.Jorvel_Texture_Unlock(texture) == 0 && h.Lockable(texture);
    h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// Whether Delete did anything is found out indirectly. If the next texture got the same handle,
// the old one was freed; only if it did not is the old handle asked to unlock.
Seen DeleteLockedTexture(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device);
    JorvelTextureLockResult locked{};
    h.api.Jorvel_Texture_Lock(texture, nullptr, &locked);
    h.api.Jorvel_Texture_Delete(texture);
    JorvelTexture next = h.Texture(device);
    Seen seen;
    // Refused, the texture is still there, locked, and unlocks.
    seen.nullResult = seen.noEffect = next != texture && h.api.Jorvel_Texture_Unlock(texture) == 0;
    seen.intact = h.Lockable(next) && h.Frame(device);
    // The texture was unlocked while the fields above were set, so this Delete is allowed and
    // raises no second 304.
    if (next != texture) h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_Texture_Delete(next);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// SetTexture's result is not looked at, so the refusal itself shows only in the message. The
// texture is unlocked before the frame, and taken off the device before it is deleted.
Seen BindLockedTexture(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device);
    JorvelTextureLockResult locked{};
    h.api.Jorvel_Texture_Lock(texture, nullptr, &locked);
    h.api.Jorvel_GraphicsDevice_SetTexture(device, texture);
    Seen seen;
    seen.intact = h.api.Jorvel_Texture_Unlock(texture) == 0 && h.Frame(device);
    h.api.Jorvel_GraphicsDevice_SetTexture(device, nullptr);
    h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// One EndScene must close the scene, whichever way the second BeginScene was answered. Because
// that is all the host needs to go on, noEffect is true in either case and only the debug DLL is
// held to kFail.
Seen BeginSceneTwice(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    h.api.Jorvel_GraphicsDevice_BeginScene(device);
    Seen seen;
    seen.nullResult = h.api.Jorvel_GraphicsDevice_BeginScene(device) == kFail;
    seen.noEffect = true;
    seen.intact = h.api.Jorvel_GraphicsDevice_EndScene(device) == 0 && h.Frame(device);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

Seen EndSceneOutside(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    const JorvelHResult result = h.api.Jorvel_GraphicsDevice_EndScene(device);
    Seen seen;
    // The exact kFail is the debug DLL's refusal; any negative result counts as no effect, so a
    // failure code that comes from Direct3D itself is still "silent".
    seen.nullResult = result == kFail;
    seen.noEffect = result < 0;
    seen.intact = h.Frame(device);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// EndScene after the Present tells whether the scene is still open, as it must be if the Present
// was refused. A Present that succeeds here is rated "wrong", not "breaks", as long as the
// following frame works.
Seen PresentInScene(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    h.api.Jorvel_GraphicsDevice_BeginScene(device);
    const JorvelHResult result = h.api.Jorvel_GraphicsDevice_Present(device);
    Seen seen;
    seen.nullResult = result == kFail;
    seen.noEffect = result < 0;
    seen.intact = h.api.Jorvel_GraphicsDevice_EndScene(device) == 0 && h.Frame(device);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// The run itself is well formed, so the missing BeginScene is its only mistake. With no result
// looked at, a row like this is judged by its message and by the frame that follows.
Seen DrawOutsideScene(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    const gfx::Sprites run = Run(4);
    h.api.Jorvel_GraphicsDevice_DrawSpritePrimitives(device, run.vertices.data(), run.indices.data(), 0, 4);
    Seen seen;
    seen.intact = h.Frame(device);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// The mode is not set back before the frame, because its lasting effect on the device is what the
// row is after.
Seen StencilWithoutBuffer(Host& h) {
    JorvelGraphicsDevice device = h.Device(false);
    Seen seen;
    seen.nullResult = seen.noEffect =
        h.api.Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer) == kFail;
    // The next Clear would ask for a stencil buffer the device lacks.
    seen.intact = h.Frame(device);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

Seen ResetWithDefaultPoolTexture(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device, 16, kPoolDefault);
    const JorvelDeviceSettings settings = host::Settings(h.window.Handle(), 320, 240, true);
    const JorvelHResult result = h.api.Jorvel_GraphicsDevice_Reset(device, &settings);
    Seen seen;
    seen.nullResult = result == kFail;
    seen.noEffect = result < 0;
    // Direct3D 9 fails a Reset while default-pool resources exist and leaves the device unable to
    // draw until a Reset succeeds. TestCooperativeLevel reports that state, so it is asked before
    // a frame is tried. A refusal that comes before Direct3D's own Reset keeps it at 0.
    seen.intact = h.api.Jorvel_GraphicsDevice_TestCooperativeLevel(device) == 0 && h.Frame(device);
    h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

Seen SetDataPastBuffer(Host& h) {
    JorvelAudioDevice device = h.Audio();
    JorvelSound sound = h.Sound(device, 1024);
    // The source really holds 2048 bytes, so reading it is in order and only the 1024-byte target
    // is too short.
    std::vector<uint8_t> data(2048, 0x40);
    h.api.Jorvel_Sound_SetData(sound, 0, data.data(), 2048);
    Seen seen;
    seen.intact = h.Plays(sound) && h.api.Jorvel_Sound_SetVolume(sound, 0) == 0;
    h.api.Jorvel_Sound_Delete(sound);
    h.api.Jorvel_AudioDevice_Delete(device);
    return seen;
}

// Exactly one controller is attached, so index 1 is the first past the end. With the 0xAB filling,
// a record cleared to zeros counts as written, and nullResult becomes false; Debug checks that
// field and Release does not.
Seen DeviceInfoPastCount(Host& h) {
    JorvelGamepadManager manager = h.Manager();
    JorvelGamepadDeviceInfo info;
    std::memset(&info, 0xAB, sizeof info);
    h.api.Jorvel_GamepadManager_GetDeviceInfo(manager, 1, &info);
    Seen seen;
    seen.nullResult = AllBytesAre(&info, sizeof info, 0xAB);
    seen.noEffect = true;  // 536 zero bytes, as the release DLL documents
    seen.intact = h.api.Jorvel_GamepadManager_GetDeviceCount(manager) == 1;
    h.api.Jorvel_GamepadManager_Delete(manager);
    return seen;
}

Seen SpriteRunTooLong(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    // The host's arrays are as long as the run; past sprite 16383 its 16-bit
    // indices wrap to the first vertices.
    const gfx::Sprites run = Run(JORVEL_MAX_SPRITES + 64);
    h.api.Jorvel_GraphicsDevice_BeginScene(device);
    h.api.Jorvel_GraphicsDevice_DrawSpritePrimitives(device, run.vertices.data(), run.indices.data(), 0,
                                                     JORVEL_MAX_SPRITES + 64);
    Seen seen;
    seen.intact = h.api.Jorvel_GraphicsDevice_EndScene(device) == 0 && h.Frame(device);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// One sprite has vertices 0 to 3, so 60000 cannot belong to the run. It is drawn inside a scene
// because otherwise message 308 would come as well, and Debug accepts one message only.
Seen IndexOutsideRun(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    gfx::Sprites run = Run(1);
    run.indices[5] = 60000;  // far past the one sprite's four vertices
    h.api.Jorvel_GraphicsDevice_BeginScene(device);
    h.api.Jorvel_GraphicsDevice_DrawSpritePrimitives(device, run.vertices.data(), run.indices.data(), 0, 1);
    Seen seen;
    seen.intact = h.api.Jorvel_GraphicsDevice_EndScene(device) == 0 && h.Frame(device);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

Seen LockRectOutside(Host& h) {
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device);
    // Starts inside the 16 x 16 texture at 8, 8 and reaches past its edge, so a check of the first
    // corner alone would let it through.
    const JorvelRect outside{8, 8, 40, 40};
    const LockAttempt lock = TryLock(h, texture, &outside);
    Seen seen;
    seen.nullResult = lock.result == kFail && lock.untouched;
    seen.noEffect = lock.result < 0;
    if (lock.result == 0) h.api.Jorvel_Texture_Unlock(texture);
    seen.intact = h.Lockable(texture);
    h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// A texture Reset on its own device to a size no texture can have.
template <uint32_t Width, uint32_t Height>
Seen TextureSizeRefused(Host& h) {
    // The sizes are template parameters so that each size gives a function of the plain
    // RowFunction type, which has no room for further arguments. Passing the texture's own device
    // as `given` leaves the size, 0 x 0 or 1048576 x 16, as the only mistake.
    JorvelGraphicsDevice device = h.Device();
    JorvelTexture texture = h.Texture(device);
    const Seen seen = ResetRefused(h, device, texture, device, {Width, Height});
    h.api.Jorvel_Texture_Delete(texture);
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

// Only the channel count is wrong. The format is set before Fill, so a format that was accepted is
// the one the buffer would be made with, and a sound without a ready buffer shows it.
Seen SoundFormatZero(Host& h) {
    JorvelAudioDevice device = h.Audio();
    JorvelSound sound = h.api.Jorvel_Sound_New(device);
    const JorvelSoundFormat none{0, 44100, 16};
    h.api.Jorvel_Sound_SetFormat(sound, &none);
    h.Fill(sound);
    Seen seen;
    // Refused, the sound keeps its format and gets its buffer.
    seen.nullResult = seen.noEffect = h.Plays(sound);
    // A sound that took the format is left without a buffer, so the two questions have one answer
    // and the release DLL is rated "breaks".
    seen.intact = seen.noEffect;
    h.api.Jorvel_Sound_Delete(sound);
    h.api.Jorvel_AudioDevice_Delete(device);
    return seen;
}

Seen DeviceOnNonWindow(Host& h) {
    JorvelGraphicsDevice device = h.api.Jorvel_GraphicsDevice_New();
    const JorvelDeviceSettings settings = host::Settings(reinterpret_cast<HWND>(0x12345), 320, 240, true);
    const uint8_t created = h.api.Jorvel_GraphicsDevice_Initialize(device, h.d3d9, &settings);
    Seen seen;
    seen.nullResult = seen.noEffect = created == 0;
    // Refused before Direct3D was made: the device opens on a real window.
    const JorvelDeviceSettings real = host::Settings(h.window.Handle(), 320, 240, true);
    // A device that did open is not initialized again, as that would be the different mistake of
    // message 301. It counts as intact, which makes the row "wrong" rather than "breaks". After a
    // refusal the same handle must still open on the real window.
    seen.intact = created == 1 || h.api.Jorvel_GraphicsDevice_Initialize(device, h.d3d9, &real) == 1;
    h.api.Jorvel_GraphicsDevice_Delete(device);
    return seen;
}

Seen AudioOnNonWindow(Host& h) {
    JorvelAudioDevice device = h.api.Jorvel_AudioDevice_New();
    const JorvelHResult result = h.api.Jorvel_AudioDevice_Initialize(device, h.dsound, reinterpret_cast<HWND>(0x12345));
    Seen seen;
    // Any result but kFail counts as an effect here, other failure codes included. As with the
    // graphics device, the second Initialize is tried only when the first did not succeed.
    seen.nullResult = seen.noEffect = result == kFail;
    seen.intact = result == 0 || h.api.Jorvel_AudioDevice_Initialize(device, h.dsound, h.window.Handle()) == 0;
    h.api.Jorvel_AudioDevice_Delete(device);
    return seen;
}

// Two threads on one sound: volume on one, status on the other, each valid
// alone, until the debug DLL has caught them or the run's bound is reached.
struct SharedSound {
    // Lives on the stack of TwoThreadsOneSound, so that function may not return before the thread
    // has ended.
    host::Jorvel* api;
    JorvelSound sound;
    // Set once by the main thread; volatile, so that the loop reads it afresh on each turn.
    volatile LONG stop;
};

DWORD WINAPI StatusLoop(void* context) {
    auto* shared = static_cast<SharedSound*>(context);
    while (shared->stop == 0) shared->api->Jorvel_Sound_GetStatus(shared->sound);
    return 0;
}

// Reads the size under the lock, since the other thread's call may be adding a message at that
// moment.
size_t MessageCount() {
    EnterCriticalSection(&messageLock);
    const size_t count = messages.size();
    LeaveCriticalSection(&messageLock);
    return count;
}

Seen TwoThreadsOneSound(Host& h) {
    JorvelAudioDevice device = h.Audio();
    JorvelSound sound = h.Sound(device);
    SharedSound shared{&h.api, sound, 0};
    HANDLE other = CreateThread(nullptr, 0, StatusLoop, &shared, 0, nullptr);
    // Stops at the first message. The release DLL gets no callback, so there the count stays 0 and
    // all 200000 turns run. The volumes go from 0 to -99, each of them valid, so that the overlap
    // is the only mistake.
    for (int i = 0; i < 200000 && MessageCount() == 0; ++i) h.api.Jorvel_Sound_SetVolume(sound, -(i % 100));
    InterlockedExchange(&shared.stop, 1);
    // The thread has to be gone before the checks below: their calls would otherwise overlap with
    // it again, and it still reads `shared`.
    WaitForSingleObject(other, INFINITE);
    CloseHandle(other);
    Seen seen;
    seen.intact = h.api.Jorvel_Sound_SetVolume(sound, 0) == 0 && h.Plays(sound);
    h.api.Jorvel_Sound_Delete(sound);
    h.api.Jorvel_AudioDevice_Delete(device);
    return seen;
}

Seen PlatformFailure(Host& h) {
    JorvelGamepadManager manager = h.Manager();
    JorvelGamepad gamepad = h.api.Jorvel_Gamepad_New();
    const JorvelGuid nobody = {0x0BADF00D, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    const JorvelHResult result = h.api.Jorvel_Gamepad_Initialize(gamepad, h.window.Handle(), manager, &nobody);
    Seen seen;
    // The platform's own answer, in both DLLs.
    seen.nullResult = seen.noEffect = result == static_cast<JorvelHResult>(0x80040154u);
    seen.intact = h.api.Jorvel_GamepadManager_GetDeviceCount(manager) == 1;
    h.api.Jorvel_Gamepad_Delete(gamepad);
    h.api.Jorvel_GamepadManager_Delete(manager);
    return seen;
}

// The release columns hold the words that Release assigns, one per pointer size because the same
// mistake can end differently: a Sound passed as a Texture crashes on 32 bits and gives a wrong
// result on 64. The count is taken from the array, so a new row needs no other change, though
// inserting one shifts the ROW numbers after it.
const Row kRows[] = {
    {"forged handle", 101, "Jorvel_Sound_SetVolume", "crash", "crash", false, ForgedHandle},
    {"a Sound passed as a Texture", 104, "Jorvel_Texture_Lock", "crash", "wrong", false, OtherClassFirst},
    {"an AudioDevice passed as the GraphicsDevice of Texture_Reset", 104, "Jorvel_Texture_Reset", "breaks", "crash",
     false, OtherClassSecond},
    {"stale GraphicsDevice", 102, "Jorvel_GraphicsDevice_GetAvailableTextureMemorySize", "wrong", "wrong", false,
     StaleGraphicsDevice},
    {"stale Texture", 102, "Jorvel_Texture_Lock", "wrong", "wrong", false, StaleTexture},
    {"stale AudioDevice", 102, "Jorvel_Sound_New", "wrong", "wrong", false, StaleAudioDevice},
    {"stale Sound", 102, "Jorvel_Sound_SetVolume", "wrong", "wrong", false, StaleSound},
    {"stale GamepadManager", 102, "Jorvel_GamepadManager_GetDeviceCount", "wrong", "wrong", false, StaleManager},
    {"stale Gamepad", 102, "Jorvel_Gamepad_GetButtonCount", "wrong", "wrong", false, StaleGamepad},
    {"a second Delete of a Texture", 103, "Jorvel_Texture_Delete", "breaks", "breaks", false, DeleteTextureTwice},
    {"a second Delete of an AudioDevice", 103, "Jorvel_AudioDevice_Delete", "crash", "crash", false,
     DeleteAudioDeviceTwice},
    {"AudioDevice deleted while its sound lives", 201, "Jorvel_AudioDevice_Delete", "crash", "crash", false,
     DeviceDeletedWithSounds},
    {"GraphicsDevice Initialize twice", 301, "Jorvel_GraphicsDevice_Initialize", "silent", "silent", false,
     InitializeTwice},
    {"Gamepad Initialize twice", 301, "Jorvel_Gamepad_Initialize", "silent", "silent", false, InitializeGamepadTwice},
    {"Lock of a locked texture", 302, "Jorvel_Texture_Lock", "silent", "silent", false, LockTwice},
    {"Unlock without Lock", 303, "Jorvel_Texture_Unlock", "wrong", "wrong", false, UnlockWithoutLock},
    {"Reset of a locked texture", 304, "Jorvel_Texture_Reset", "wrong", "wrong", false, ResetLockedTexture},
    {"Delete of a locked texture", 304, "Jorvel_Texture_Delete", "wrong", "wrong", false, DeleteLockedTexture},
    {"SetTexture of a locked texture", 304, "Jorvel_GraphicsDevice_SetTexture", "silent", "silent", false,
     BindLockedTexture},
    {"BeginScene inside a scene", 305, "Jorvel_GraphicsDevice_BeginScene", "silent", "silent", false, BeginSceneTwice},
    {"EndScene outside a scene", 306, "Jorvel_GraphicsDevice_EndScene", "silent", "silent", false, EndSceneOutside},
    {"Present inside a scene", 307, "Jorvel_GraphicsDevice_Present", "wrong", "wrong", false, PresentInScene},
    {"sprite run outside a scene", 308, "Jorvel_GraphicsDevice_DrawSpritePrimitives", "silent", "silent", false,
     DrawOutsideScene},
    {"stencil layer on a device without stencil", 309, "Jorvel_GraphicsDevice_SetupStencil", "breaks", "breaks", false,
     StencilWithoutBuffer},
    {"device Reset with a default-pool texture", 310, "Jorvel_GraphicsDevice_Reset", "breaks", "breaks", false,
     ResetWithDefaultPoolTexture},
    {"SetData of more bytes than the buffer", 401, "Jorvel_Sound_SetData", "silent", "silent", false,
     SetDataPastBuffer},
    {"device info past the count", 402, "Jorvel_GamepadManager_GetDeviceInfo", "silent", "silent", false,
     DeviceInfoPastCount},
    {"sprite run past 16384 sprites", 403, "Jorvel_GraphicsDevice_DrawSpritePrimitives", "silent", "silent", false,
     SpriteRunTooLong},
    {"sprite index outside the run", 404, "Jorvel_GraphicsDevice_DrawSpritePrimitives", "silent", "silent", false,
     IndexOutsideRun},
    {"lock rectangle outside the texture", 405, "Jorvel_Texture_Lock", "wrong", "wrong", false, LockRectOutside},
    {"texture size 0 x 0", 406, "Jorvel_Texture_Reset", "breaks", "breaks", false, TextureSizeRefused<0, 0>},
    {"texture wider than the device allows", 406, "Jorvel_Texture_Reset", "breaks", "breaks", false,
     TextureSizeRefused<(1u << 20), 16>},
    {"sound format with 0 channels", 407, "Jorvel_Sound_SetFormat", "breaks", "breaks", false, SoundFormatZero},
    {"graphics device on a handle that is no window", 408, "Jorvel_GraphicsDevice_Initialize", "wrong", "wrong",
     false, DeviceOnNonWindow},
    {"audio device on a handle that is no window", 408, "Jorvel_AudioDevice_Initialize", "wrong", "wrong", false,
     AudioOnNonWindow},
    {"two threads on one sound", 501, "Jorvel_Sound_SetVolume|Jorvel_Sound_GetStatus", "silent", "silent", false,
     TwoThreadsOneSound},
    {"a platform failure: a GUID no controller has", 601, "Jorvel_Gamepad_Initialize", "silent", "silent", true,
     PlatformFailure},
};

// Runs one row here and prints what it saw, one line the table reads.
int RunRow(const Row& row, bool debug) {
    // Before the callback is registered and before the row runs; MessageCount enters the lock in
    // release runs as well.
    InitializeCriticalSection(&messageLock);
    // The path stays on the stack, not host::BesideHost's heap string: what
    // the release DLL does with a wrong object reads the heap beside it, so a
    // row's outcome depends on what this host allocated before.
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // Overwrites the file name after the last backslash, so "misuse_host.exe" becomes
    // "debug\JorvelApi.dll" or "JorvelApi.dll" in the same folder.
    std::strcpy(std::strrchr(path, '\\') + 1, debug ? "debug\\JorvelApi.dll" : "JorvelApi.dll");
    Host h(path);
    if (h.api.module == nullptr || !h.api.missing.empty()) Host::Fatal("JorvelApi.dll or an export is missing");
    // Only the debug DLL exports this function, so its presence tells the two apart. The checks
    // below stop a run in which the wrong DLL lies in a folder, since its verdict would be filed
    // under the other column.
    const auto setCallback =
        host::FindFunction<PFN_Jorvel_Debug_SetMessageCallback>(h.api.module, "Jorvel_Debug_SetMessageCallback");
    if (debug && setCallback == nullptr) Host::Fatal("the debug DLL lacks Jorvel_Debug_SetMessageCallback");
    if (!debug && setCallback != nullptr) Host::Fatal("the release DLL has a debug function");
    if (setCallback != nullptr) setCallback(OnMessage, nullptr);

    // Fields that a row does not set stay true, so a row whose export gives no result is judged by
    // the rest.
    const Seen seen = row.run(h);

    std::string ids;
    std::string names;
    bool namesCall = false;
    EnterCriticalSection(&messageLock);
    for (const Message& message : messages) {
        ids += (ids.empty() ? "" : ",") + std::to_string(message.id);
        // The right ID and the right export must come in the same message; a matching ID from
        // another call does not count.
        if (message.id == row.id && std::strstr(row.call, message.exportName.c_str()) != nullptr) namesCall = true;
        std::printf("message: %s\n", message.text.c_str());
    }
    LeaveCriticalSection(&messageLock);
    // This line is read back by Flag, Release and Debug. They depend on each name being followed
    // by one space and a digit, on the bracketed ID list, and on "; " appearing first in front of
    // the note.
    std::printf("seen: null-result %d, no-effect %d, intact %d, messages [%s], names the call %d%s%s\n",
                seen.nullResult ? 1 : 0, seen.noEffect ? 1 : 0, seen.intact ? 1 : 0, ids.c_str(), namesCall ? 1 : 0,
                seen.note.empty() ? "" : "; ", seen.note.c_str());
    std::fflush(stdout);
    // Zero whatever the row saw, because the verdict is in the text. Any other exit code makes the
    // table rate the row as a crash or as "no verdict".
    return 0;
}

// ---- The table: every row in child processes ----------------------------------------

struct Outcome {
    std::string kind;  // crash, hang, wrong, breaks, silent, refused, or what went wrong
    std::string detail;
    // Whether the kind is the one the row expects, which for the debug DLL means that every check
    // passed.
    bool ok = false;
};

// Runs `misuse_host.exe ROW DLL` and reads the line it printed.
bool RunChild(int row, const char* dll, DWORD& code, std::string& output) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    char file[MAX_PATH];
    // With 0 as the number, this call also creates the file, which reserves the name;
    // CREATE_ALWAYS below then opens it anew.
    GetTempFileNameA(folder, "mis", 0, file);
    // The child can write to the file only if the handle is inheritable and CreateProcess is told
    // to inherit, so both TRUEs are needed.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    // The quotes keep a path with spaces in one piece.
    std::string command = std::string("\"") + exe + "\" " + std::to_string(row) + " " + dll;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process{};
    const bool started =
        CreateProcessA(exe, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
    // The child has its own inherited handle. The parent's is closed here because the file was
    // opened without delete sharing, and an open handle would make DeleteFileA fail.
    CloseHandle(out);
    bool finished = false;
    if (started) {
        finished = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
        // TerminateProcess only starts the ending. The wait after it makes sure that the child is
        // gone and its file closed before the file is read and deleted.
        if (!finished) TerminateProcess(process.hProcess, 0xDEAD);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    output.clear();
    // Read after a crash or a hang as well, since the messages that came before it help to explain
    // the row.
    if (FILE* in = std::fopen(file, "rb")) {
        char chunk[4096];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) output.append(chunk, got);
        std::fclose(in);
    }
    DeleteFileA(file);
    return started && finished;
}

// Looks at the one character that follows the name and a space: in "no-effect 0, intact 1" it
// finds '0' for "no-effect" and '1' for "intact". A name that is absent counts as false.
bool Flag(const std::string& seen, const char* name) {
    const size_t at = seen.find(name);
    return at != std::string::npos && seen.compare(at + std::strlen(name) + 1, 1, "1") == 0;
}

std::string SeenLine(const std::string& output) {
    const size_t at = output.find("seen: ");
    if (at == std::string::npos) return "";
    // Without a line end, find gives npos, and the length becomes so large that substr takes all
    // that is left.
    return output.substr(at, output.find('\n', at) - at);
}

// Rates from worst to mildest, and the first match wins: a row that is neither intact nor without
// effect is "breaks", not "wrong". The null-result flag is not used, as only the debug DLL owes
// that result.
Outcome Release(const Row& row, int index) {
    DWORD code = 0;
    std::string output;
    Outcome outcome;
    if (!RunChild(index, "release", code, output)) {
        // Also the rating of a child that could not be started.
        outcome.kind = "hang";
    } else if (code >= 0xC0000000u) {
        // Exit codes from 0xC0000000 up are Windows error statuses such as 0xC0000005, an access
        // violation, which a process ends with when no one handles the exception.
        char text[64];
        std::snprintf(text, sizeof text, "exception 0x%08lx", static_cast<unsigned long>(code));
        outcome.kind = "crash";
        outcome.detail = text;
    } else {
        const std::string seen = SeenLine(output);
        if (seen.empty() || code != 0) {
            outcome.kind = "no verdict";
            outcome.detail = "exit " + std::to_string(code) + ": " + output;
        } else if (!Flag(seen, "intact")) {
            outcome.kind = "breaks";
        } else if (!Flag(seen, "no-effect")) {
            outcome.kind = "wrong";
        } else {
            outcome.kind = "silent";
        }
        // Only a remark: it does not change `kind` or `ok`, and a note from the row replaces it.
        if (!seen.empty() && seen.find("messages []") == std::string::npos) outcome.detail = "messages from a release DLL";
        const size_t note = seen.find("; ");
        if (note != std::string::npos) outcome.detail = seen.substr(note + 2);
    }
    const std::string expected = sizeof(void*) == 8 ? row.release64 : row.release32;
    // The bars around both sides make it a comparison of whole words: "|wrong|" is found in
    // "|crash|wrong|", while a part of a word is not.
    outcome.ok = ("|" + expected + "|").find("|" + outcome.kind + "|") != std::string::npos;
    return outcome;
}

// Stricter than Release: the right message, the right export, the null-handle result and intact
// objects must all come together. The no-effect flag is not asked for.
Outcome Debug(const Row& row, int index) {
    DWORD code = 0;
    std::string output;
    Outcome outcome;
    const bool finished = RunChild(index, "debug", code, output);
    const std::string seen = SeenLine(output);
    // The closing bracket makes this the whole list, so "messages [102,102]" does not match. A
    // row's setup and cleanup must therefore raise no message of their own.
    const std::string expected = "messages [" + std::to_string(row.id) + "]";
    if (!finished || code != 0 || seen.empty()) {
        outcome.kind = !finished ? "hang" : code >= 0xC0000000u ? "crash" : "no verdict";
        outcome.detail = "exit " + std::to_string(code) + ": " + output;
        return outcome;
    }
    // The thread row's loser may be either call, and the check may fire
    // more than once before the loop sees it.
    const bool rightMessages = row.id == 501 ? seen.find("messages [501") != std::string::npos
                                             : seen.find(expected) != std::string::npos;
    outcome.ok = rightMessages && Flag(seen, "names the call") && Flag(seen, "null-result") && Flag(seen, "intact");
    outcome.kind = outcome.ok ? (row.reportOnly ? "reported" : "refused") : "NOT REFUSED";
    if (!outcome.ok) outcome.detail = output;
    return outcome;
}

int RunTable() {
    const int rows = static_cast<int>(sizeof kRows / sizeof kRows[0]);
    std::printf("misuse table (%s): %d rows, each in its own process against the release and the debug DLL\n",
                sizeof(void*) == 8 ? "win64" : "win32", rows);
    std::printf("%-62s %4s  %-8s %-10s %s\n", "row", "ID", "release", "debug", "");
    int failed = 0;
    for (int i = 0; i < rows; ++i) {
        const Row& row = kRows[i];
        // Both DLLs are run before either result is judged, so a failure in one column does not
        // hide the other.
        const Outcome release = Release(row, i);
        const Outcome debug = Debug(row, i);
        const bool ok = release.ok && debug.ok;
        if (!ok) ++failed;
        std::printf("%-62s %4u  %-8s %-10s %s\n", row.name, row.id, release.kind.c_str(), debug.kind.c_str(),
                    ok ? "ok" : "FAIL");
        if (!release.ok)
            std::printf("    release: expected %s; %s\n", sizeof(void*) == 8 ? row.release64 : row.release32,
                        release.detail.c_str());
        else if (!release.detail.empty())
            std::printf("    release: %s\n", release.detail.c_str());
        if (!debug.ok) std::printf("    debug: %s\n", debug.detail.c_str());
        // Makes each finished row visible at once, since a hanging child can hold the next one up
        // for a minute.
        std::fflush(stdout);
    }
    std::printf("misuse table: %d of %d rows as expected\n", rows - failed, rows);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly two arguments mean the child's form that RunChild builds; any other count runs the
    // whole table.
    if (argc == 3) {
        const int row = std::atoi(argv[1]);
        const int rows = static_cast<int>(sizeof kRows / sizeof kRows[0]);
        if (row < 0 || row >= rows) return 2;
        return RunRow(kRows[row], std::strcmp(argv[2], "debug") == 0);
    }
    return RunTable();
}
