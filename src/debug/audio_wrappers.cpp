// AudioDevice and Sound as the debug DLL exports them. A sound keeps its
// device: the library's own Sound gets the device's real object, and the
// device counts its live sounds, so it cannot be deleted before them.
#include "audio/audio_device.h"
#include "audio/sound.h"
#include "debug/wrappers.h"

namespace debug = jorvel::debug;
using debug::Call;
using debug::Class;
using debug::Entry;
using debug::Export;
using debug::Line;
using debug::RealOf;

// ---- AudioDevice ------------------------------------------------------------------

JORVEL_DEBUG_WRAPPER(AudioDevice_New)
extern "C" JorvelAudioDevice JORVEL_CALL JorvelDebug_AudioDevice_New(void) {
    // The Export is static because its address outlives this call: the table entry keeps it as
    // madeBy, and a message may name it long after New has returned. It is no lifecycle export,
    // since no object exists yet that another call could be using.
    static constexpr Export self{"Jorvel_AudioDevice_New", false};
    return debug::Created(Class::AudioDevice, self, JORVEL_DEBUG_CALLER, Jorvel_AudioDevice_New,
                          Jorvel_AudioDevice_Delete);
}

JORVEL_DEBUG_WRAPPER(AudioDevice_Delete)
extern "C" void JORVEL_CALL JorvelDebug_AudioDevice_Delete(JorvelAudioDevice device) {
    // Marked lifecycle, so a Sound_New on another thread that still borrows this device keeps it
    // from being deleted. While sounds still count the device, Delete is refused with a message
    // that gives their number.
    static constexpr Export self{"Jorvel_AudioDevice_Delete", true};
    debug::Deleted(Class::AudioDevice, self, JORVEL_DEBUG_CALLER, device, "device", Jorvel_AudioDevice_Delete);
}

JORVEL_DEBUG_WRAPPER(AudioDevice_Initialize)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_AudioDevice_Initialize(JorvelAudioDevice device,
                                                                         JorvelModule directSound8,
                                                                         JorvelWindow window) {
    static constexpr Export self{"Jorvel_AudioDevice_Initialize", true};
    // Checks the handle and marks the device as in use by this thread until the function returns.
    // A null handle leaves Ok() false without any message; every other bad handle has been
    // reported by the time Ok() is asked.
    const Call call(self, JORVEL_DEBUG_CALLER, Class::AudioDevice, device, "device");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // An open DirectSound object is the sign of an earlier successful Initialize. This comes
    // before the look at the module and the window, so a repeated call gets this one message
    // whatever its other arguments are.
    if (call.Get<jorvel::AudioDevice>().GetDirectSound() != nullptr) {
        call.Refuse(JORVEL_DEBUG_MESSAGE_ALREADY_INITIALIZED,
                    Line().Add("the device is open already: Initialize succeeds once per object"));
        return JORVEL_E_FAIL;
    }
    // The order matters: NotAWindow sends its message itself, so it may run only once the module
    // is known to have the factory function. Without the factory the call goes on, and the library
    // gives its own answer about the module.
    if (debug::HasFactory(directSound8, jorvel::platform::kDirectSoundCreate8) &&
        debug::NotAWindow(call, window, "window"))
        return JORVEL_E_FAIL;
    // The host's handle is a number, not a pointer: the fifth object made, if an AudioDevice
    // (class 3), has 5 << 4 | 3 = 0x53. The library must get the real object from the entry
    // instead.
    return Jorvel_AudioDevice_Initialize(call.Real<JorvelAudioDevice>(), directSound8, window);
}

// ---- Sound ------------------------------------------------------------------------

JORVEL_DEBUG_WRAPPER(Sound_New)
extern "C" JorvelSound JORVEL_CALL JorvelDebug_Sound_New(JorvelAudioDevice device) {
    // The device is the sound's first argument, so the check names it the way
    // a call on the device would, with the New as the export.
    static constexpr Export self{"Jorvel_Sound_New", false};
    // With a null first handle the Call enters no object, and Ok() stays false, so it is not
    // asked. The Call serves as the thread's current one, for messages, and as the holder of the
    // borrowed device.
    Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, nullptr, nullptr);
    Entry* owner = nullptr;
    // A bad device has been reported when this returns false. A null device is let through with
    // owner still null. The borrow ends when call is destroyed, after the count below is raised,
    // so the device stays marked as in use throughout.
    if (!call.Borrow(Class::AudioDevice, device, "device", &owner)) return nullptr;
    Entry* made = nullptr;
    // The library's New is an argument of Made, so it runs first, inside the scope of call: a
    // platform failure it meets is reported about this export.
    const JorvelSound sound =
        debug::Made(Class::Sound, self, call.About().caller, Jorvel_Sound_New(RealOf<JorvelAudioDevice>(owner)),
                    Jorvel_Sound_Delete, &made);
    // Either can be null: made when no entry came of the New, owner when the host passed a null
    // device. Such a sound is tied to no device and counts on none.
    if (made != nullptr && owner != nullptr) {
        // The link is the serial and not the entry's address: serials never repeat, so an old link
        // cannot match a device made later.
        made->deviceSerial.store(owner->serial);
        owner->sounds.fetch_add(1);
    }
    return sound;
}

JORVEL_DEBUG_WRAPPER(Sound_Delete)
extern "C" void JORVEL_CALL JorvelDebug_Sound_Delete(JorvelSound sound) {
    // The name must contain "_Delete": Describe searches for it to report a stale handle here as a
    // second Delete rather than as a use of a deleted object.
    static constexpr Export self{"Jorvel_Sound_Delete", true};
    debug::Deleted(Class::Sound, self, JORVEL_DEBUG_CALLER, sound, "sound", Jorvel_Sound_Delete);
}

JORVEL_DEBUG_WRAPPER(Sound_SetFormat)
extern "C" void JORVEL_CALL JorvelDebug_Sound_SetFormat(JorvelSound sound, const JorvelSoundFormat* format) {
    static constexpr Export self{"Jorvel_Sound_SetFormat", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return;
    // Only a format that is present is judged; a null one goes on to the library. One zero field
    // is enough to refuse: 2 channels at 44100 samples with 0 bits never reaches the library, and
    // the sound keeps the format it had.
    if (format != nullptr && (format->channels == 0 || format->samplesPerSecond == 0 || format->bitsPerSample == 0)) {
        Line what;
        what.Add("format of ").Dec(format->channels).Add(" channels, ").Dec(format->samplesPerSecond);
        what.Add(" samples per second, ").Dec(format->bitsPerSample).Add(" bits: no buffer can have it");
        call.Refuse(JORVEL_DEBUG_MESSAGE_SOUND_FORMAT, what);
        return;
    }
    Jorvel_Sound_SetFormat(call.Real<JorvelSound>(), format);
}

JORVEL_DEBUG_WRAPPER(Sound_SetBufferSize)
extern "C" void JORVEL_CALL JorvelDebug_Sound_SetBufferSize(JorvelSound sound, uint32_t size) {
    static constexpr Export self{"Jorvel_Sound_SetBufferSize", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return;
    // The size is not judged here. SetData reads it back from the object and measures uploads
    // against it as long as the sound has no buffer.
    Jorvel_Sound_SetBufferSize(call.Real<JorvelSound>(), size);
}

JORVEL_DEBUG_WRAPPER(Sound_SetKeepFocus)
extern "C" void JORVEL_CALL JorvelDebug_Sound_SetKeepFocus(JorvelSound sound, uint8_t keepFocus) {
    static constexpr Export self{"Jorvel_Sound_SetKeepFocus", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return;
    Jorvel_Sound_SetKeepFocus(call.Real<JorvelSound>(), keepFocus);
}

JORVEL_DEBUG_WRAPPER(Sound_IsBufferReady)
extern "C" uint32_t JORVEL_CALL JorvelDebug_Sound_IsBufferReady(JorvelSound sound) {
    static constexpr Export self{"Jorvel_Sound_IsBufferReady", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    // A refused handle answers 0, as there is no object to ask.
    if (!call.Ok()) return 0;
    return Jorvel_Sound_IsBufferReady(call.Real<JorvelSound>());
}

JORVEL_DEBUG_WRAPPER(Sound_SetData)
extern "C" void JORVEL_CALL JorvelDebug_Sound_SetData(JorvelSound sound, uint32_t offset, const void* data,
                                                       uint32_t size) {
    static constexpr Export self{"Jorvel_Sound_SetData", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return;
    Entry& state = call.State();
    const auto& object = call.Get<jorvel::Sound>();
    // Taken before the library runs, since SetData may make the buffer. The comparison after the
    // call needs the earlier state to tell a new buffer from an old one.
    const bool hadBuffer = object.GetBuffer() != nullptr;
    // Null data with a size is the library's own refusal; an empty upload at
    // 0 only makes the buffer.
    const bool refusedAnyway = data == nullptr && size != 0;
    const bool makesOnly = size == 0 && offset == 0;
    if (!refusedAnyway && !makesOnly) {
        // An existing buffer keeps the size it was made with, even if SetBufferSize was called
        // since. With a buffer made at 4000 bytes and a size later set to 8000, an offset of 5000
        // is still refused.
        const std::uint32_t bufferSize = hadBuffer ? state.madeBufferSize : object.GetBufferSize();
        // Offset and size are tested apart, not as a sum: 2000 bytes at offset 3000 of a 4000-byte
        // buffer pass, as a range in a circular DirectSound buffer can wrap to its start. An
        // offset equal to the size is already outside.
        if (offset >= bufferSize || size > bufferSize) {
            Line text;
            // The end is added in 64 bits, so an offset of 4294967295 with 2 bytes prints as
            // 4294967297 and does not wrap to 1.
            text.Add("bytes ").Dec(offset).Add(" .. ").Dec(std::uint64_t{offset} + size).Add(" of a buffer of ");
            text.Dec(bufferSize).Add(hadBuffer ? " bytes" : " bytes (the size set for the next buffer)");
            text.Add(offset >= bufferSize ? ": the offset is past its end" : ": more bytes than it holds");
            call.Refuse(JORVEL_DEBUG_MESSAGE_SOUND_DATA_PAST_BUFFER, text);
            return;
        }
    }
    Jorvel_Sound_SetData(call.Real<JorvelSound>(), offset, data, size);
    // Recorded only when this call made the buffer, as the object's size is then the buffer's own.
    // On later uploads it may already be the size meant for the next one.
    if (!hadBuffer && object.GetBuffer() != nullptr) state.madeBufferSize = object.GetBufferSize();
}

JORVEL_DEBUG_WRAPPER(Sound_ResetBuffer)
extern "C" void JORVEL_CALL JorvelDebug_Sound_ResetBuffer(JorvelSound sound) {
    static constexpr Export self{"Jorvel_Sound_ResetBuffer", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return;
    Jorvel_Sound_ResetBuffer(call.Real<JorvelSound>());
    // Forgets the size together with the buffer; the next SetData that makes a buffer records it
    // anew.
    call.State().madeBufferSize = 0;
}

JORVEL_DEBUG_WRAPPER(Sound_Play)
extern "C" void JORVEL_CALL JorvelDebug_Sound_Play(JorvelSound sound, uint8_t loop) {
    static constexpr Export self{"Jorvel_Sound_Play", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return;
    Jorvel_Sound_Play(call.Real<JorvelSound>(), loop);
}

JORVEL_DEBUG_WRAPPER(Sound_Stop)
extern "C" void JORVEL_CALL JorvelDebug_Sound_Stop(JorvelSound sound) {
    static constexpr Export self{"Jorvel_Sound_Stop", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return;
    Jorvel_Sound_Stop(call.Real<JorvelSound>());
}

JORVEL_DEBUG_WRAPPER(Sound_SetVolume)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_Sound_SetVolume(JorvelSound sound, int32_t volume) {
    static constexpr Export self{"Jorvel_Sound_SetVolume", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return JORVEL_E_FAIL;
    // The volume is passed on unjudged and the library's result returned as it is; JORVEL_E_FAIL
    // above stands for a refused handle.
    return Jorvel_Sound_SetVolume(call.Real<JorvelSound>(), volume);
}

JORVEL_DEBUG_WRAPPER(Sound_SetPan)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_Sound_SetPan(JorvelSound sound, int32_t pan) {
    static constexpr Export self{"Jorvel_Sound_SetPan", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return JORVEL_E_FAIL;
    return Jorvel_Sound_SetPan(call.Real<JorvelSound>(), pan);
}

JORVEL_DEBUG_WRAPPER(Sound_SetFrequency)
extern "C" JorvelHResult JORVEL_CALL JorvelDebug_Sound_SetFrequency(JorvelSound sound, uint32_t frequency) {
    static constexpr Export self{"Jorvel_Sound_SetFrequency", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return JORVEL_E_FAIL;
    return Jorvel_Sound_SetFrequency(call.Real<JorvelSound>(), frequency);
}

JORVEL_DEBUG_WRAPPER(Sound_SetBufferPosition)
extern "C" void JORVEL_CALL JorvelDebug_Sound_SetBufferPosition(JorvelSound sound, uint32_t position) {
    static constexpr Export self{"Jorvel_Sound_SetBufferPosition", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return;
    // Only the handle is checked; the position is the library's to judge.
    Jorvel_Sound_SetBufferPosition(call.Real<JorvelSound>(), position);
}

JORVEL_DEBUG_WRAPPER(Sound_GetBufferPosition)
extern "C" uint32_t JORVEL_CALL JorvelDebug_Sound_GetBufferPosition(JorvelSound sound) {
    static constexpr Export self{"Jorvel_Sound_GetBufferPosition", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    if (!call.Ok()) return 0;
    return Jorvel_Sound_GetBufferPosition(call.Real<JorvelSound>());
}

JORVEL_DEBUG_WRAPPER(Sound_GetStatus)
extern "C" uint32_t JORVEL_CALL JorvelDebug_Sound_GetStatus(JorvelSound sound) {
    static constexpr Export self{"Jorvel_Sound_GetStatus", false};
    const Call call(self, JORVEL_DEBUG_CALLER, Class::Sound, sound, "sound");
    // As with the other getters, a refused handle gives 0, and the message, where one is sent,
    // tells the reason.
    if (!call.Ok()) return 0;
    return Jorvel_Sound_GetStatus(call.Real<JorvelSound>());
}
