// Messages: one line each, to OutputDebugStringA and to the host's callback,
// with repeats from one place counted once 10 were shown; and the symbolic
// names of the platform's failure codes.
#include <cstring>

#include "debug/debug_layer.h"
#include "debug/platform_result.h"
#include "platform/direct3d9.h"
#include "platform/directinput8.h"
#include "platform/directsound8.h"

namespace jorvel::debug {
namespace {

// The closing words of the last shown message in Report spell out this number as text, so a change
// here needs one there too. ReportRepeats prints the constant itself.
constexpr std::uint32_t kShownRepeats = 10;

// Held exclusively while Report counts and while SetCallback writes the pair below, and shared
// while Emit copies that pair. It is not recursive, so no path may call Emit while holding it.
SRWLOCK messageLock = SRWLOCK_INIT;
JorvelDebugMessageCallback callback = nullptr;
void* callbackUser = nullptr;
// Atomic because Report reads it after the lock has been released.
std::atomic<std::uint32_t> action{JORVEL_DEBUG_ACTION_REPORT};

// How often each message came, by ID, export and caller. A full table counts
// nothing more: every further message is then shown.
struct Repeat {
    std::uint32_t id;
    // Compared by address and still read by ReportRepeats long after the call, so an Export has to
    // live as long as the program, as the wrappers' static ones do.
    const Export* exported;
    const void* caller;
    // Zero marks a free slot. The table has static storage and so starts out all free.
    std::uint32_t count;
};
constexpr std::size_t kRepeatSlots = 1024;
Repeat repeats[kRepeatSlots];

// The count of this message so far, this one included; under messageLock.
std::uint32_t Count(std::uint32_t id, const Export* exported, const void* caller) noexcept {
    // The export is left out of the hash; messages that differ only in it start at the same slot
    // and are told apart by the probing. For caller 4096 and ID 5, 4096 * 31 + 5 = 126981, and the
    // remainder by 1024 is slot 5.
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(caller) * 31u + id) % kRepeatSlots;
    for (std::size_t probe = 0; probe < kRepeatSlots; ++probe, slot = (slot + 1) % kRepeatSlots) {
        Repeat& repeat = repeats[slot];
        // Entries are never removed, so the first free slot proves that this message has no entry
        // further on.
        if (repeat.count == 0) {
            repeat = Repeat{id, exported, caller, 1};
            return 1;
        }
        if (repeat.id == id && repeat.exported == exported && repeat.caller == caller) return ++repeat.count;
    }
    return 1;
}

void Emit(std::uint32_t id, const char* exportName, const char* text, bool toCallback) noexcept {
    // A Line's text is shorter than the Line itself, so it fits whole. A longer text can come in
    // through ReportLine; it is cut for the debugger's copy, while the callback still gets all of
    // it.
    char line[sizeof(Line) + 2];
    std::size_t length = std::strlen(text);
    if (length > sizeof line - 2) length = sizeof line - 2;
    std::memcpy(line, text, length);
    line[length] = '\n';
    line[length + 1] = '\0';
    OutputDebugStringA(line);
    if (!toCallback) return;
    // Receiver and user are copied under one lock so that they belong together. The lock is
    // released before the call, so a receiver may call SetCallback or cause another message
    // without a deadlock.
    AcquireSRWLockShared(&messageLock);
    const JorvelDebugMessageCallback receiver = callback;
    void* const user = callbackUser;
    ReleaseSRWLockShared(&messageLock);
    if (receiver != nullptr) receiver(user, id, exportName, text);
}

struct Code {
    HRESULT value;
    const char* name;
};
// The # operator takes the name unexpanded, so E_FAIL yields the text "E_FAIL" and not its number.
// The cast brings every constant to the signed type that the table compares with.
#define JORVEL_CODE(name) {static_cast<HRESULT>(name), #name}

const Code kDirect3DCodes[] = {
    JORVEL_CODE(D3DERR_INVALIDCALL),        JORVEL_CODE(D3DERR_NOTAVAILABLE),
    JORVEL_CODE(D3DERR_OUTOFVIDEOMEMORY),   JORVEL_CODE(D3DERR_DEVICELOST),
    JORVEL_CODE(D3DERR_DEVICENOTRESET),     JORVEL_CODE(D3DERR_DRIVERINTERNALERROR),
    JORVEL_CODE(D3DERR_INVALIDDEVICE),      JORVEL_CODE(D3DERR_DRIVERINVALIDCALL),
    JORVEL_CODE(D3DERR_WASSTILLDRAWING),    JORVEL_CODE(D3DERR_NOTFOUND),
    JORVEL_CODE(D3DERR_MOREDATA),           JORVEL_CODE(D3DERR_WRONGTEXTUREFORMAT),
    JORVEL_CODE(D3DERR_UNSUPPORTEDCOLOROPERATION), JORVEL_CODE(D3DERR_UNSUPPORTEDCOLORARG),
    JORVEL_CODE(D3DERR_UNSUPPORTEDALPHAOPERATION), JORVEL_CODE(D3DERR_UNSUPPORTEDALPHAARG),
    JORVEL_CODE(D3DERR_TOOMANYOPERATIONS),  JORVEL_CODE(D3DERR_CONFLICTINGTEXTUREFILTER),
    JORVEL_CODE(D3DERR_UNSUPPORTEDFACTORVALUE), JORVEL_CODE(D3DERR_CONFLICTINGRENDERSTATE),
    JORVEL_CODE(D3DERR_UNSUPPORTEDTEXTUREFILTER), JORVEL_CODE(D3DERR_CONFLICTINGTEXTUREPALETTE),
};

const Code kDirectSoundCodes[] = {
    JORVEL_CODE(DSERR_ALLOCATED),        JORVEL_CODE(DSERR_CONTROLUNAVAIL),   JORVEL_CODE(DSERR_INVALIDPARAM),
    JORVEL_CODE(DSERR_INVALIDCALL),      JORVEL_CODE(DSERR_GENERIC),          JORVEL_CODE(DSERR_PRIOLEVELNEEDED),
    JORVEL_CODE(DSERR_OUTOFMEMORY),      JORVEL_CODE(DSERR_BADFORMAT),        JORVEL_CODE(DSERR_UNSUPPORTED),
    JORVEL_CODE(DSERR_NODRIVER),         JORVEL_CODE(DSERR_ALREADYINITIALIZED), JORVEL_CODE(DSERR_NOAGGREGATION),
    JORVEL_CODE(DSERR_BUFFERLOST),       JORVEL_CODE(DSERR_OTHERAPPHASPRIO),  JORVEL_CODE(DSERR_UNINITIALIZED),
    JORVEL_CODE(DSERR_NOINTERFACE),      JORVEL_CODE(DSERR_ACCESSDENIED),     JORVEL_CODE(DSERR_BUFFERTOOSMALL),
    JORVEL_CODE(DSERR_DS8_REQUIRED),     JORVEL_CODE(DSERR_SENDLOOP),         JORVEL_CODE(DSERR_BADSENDBUFFERGUID),
    JORVEL_CODE(DSERR_OBJECTNOTFOUND),   JORVEL_CODE(DSERR_FXUNAVAILABLE),
};

// Where two names share a value, the one a gamepad host meets is first.
const Code kDirectInputCodes[] = {
    JORVEL_CODE(DIERR_DEVICENOTREG),     JORVEL_CODE(DIERR_NOTFOUND),         JORVEL_CODE(DIERR_INVALIDPARAM),
    JORVEL_CODE(DIERR_NOINTERFACE),      JORVEL_CODE(DIERR_GENERIC),          JORVEL_CODE(DIERR_OUTOFMEMORY),
    JORVEL_CODE(DIERR_UNSUPPORTED),      JORVEL_CODE(DIERR_NOTINITIALIZED),   JORVEL_CODE(DIERR_ALREADYINITIALIZED),
    JORVEL_CODE(DIERR_NOAGGREGATION),    JORVEL_CODE(DIERR_OTHERAPPHASPRIO),  JORVEL_CODE(DIERR_INPUTLOST),
    JORVEL_CODE(DIERR_ACQUIRED),         JORVEL_CODE(DIERR_NOTACQUIRED),      JORVEL_CODE(DIERR_INSUFFICIENTPRIVS),
    JORVEL_CODE(DIERR_DEVICEFULL),       JORVEL_CODE(DIERR_MOREDATA),         JORVEL_CODE(DIERR_NOTDOWNLOADED),
    JORVEL_CODE(DIERR_HASEFFECTS),       JORVEL_CODE(DIERR_NOTEXCLUSIVEACQUIRED), JORVEL_CODE(DIERR_INCOMPLETEEFFECT),
    JORVEL_CODE(DIERR_NOTBUFFERED),      JORVEL_CODE(DIERR_EFFECTPLAYING),    JORVEL_CODE(DIERR_UNPLUGGED),
    JORVEL_CODE(DIERR_REPORTFULL),       JORVEL_CODE(DIERR_MAPFILEFAIL),      JORVEL_CODE(DIERR_OLDDIRECTINPUTVERSION),
    JORVEL_CODE(DIERR_BETADIRECTINPUTVERSION), JORVEL_CODE(DIERR_BADDRIVERVER),
};

// The fallback for every subsystem, and the one table for methods whose prefix is not recognized.
const Code kCommonCodes[] = {
    JORVEL_CODE(E_FAIL),        JORVEL_CODE(E_INVALIDARG), JORVEL_CODE(E_OUTOFMEMORY),          JORVEL_CODE(E_NOTIMPL),
    JORVEL_CODE(E_NOINTERFACE), JORVEL_CODE(E_POINTER),    JORVEL_CODE(E_ACCESSDENIED),         JORVEL_CODE(E_PENDING),
    JORVEL_CODE(E_UNEXPECTED),  JORVEL_CODE(E_ABORT),      JORVEL_CODE(E_HANDLE),               JORVEL_CODE(CLASS_E_NOAGGREGATION),
    JORVEL_CODE(REGDB_E_CLASSNOTREG),
};
#undef JORVEL_CODE

// Returns the first match, so the order within a table decides which name wins for a shared value.
// N is deduced, so a table can grow without a count to keep up.
template <std::size_t N>
const char* Find(const Code (&codes)[N], HRESULT value) noexcept {
    for (const Code& code : codes)
        if (code.value == value) return code.name;
    return nullptr;
}

bool StartsWith(const char* text, const char* prefix) noexcept {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The SDK's name of a failure code, looked up in the tables of the method's
// own subsystem first.
const char* CodeName(const char* method, HRESULT value) noexcept {
    const char* name = nullptr;
    // The same value can get different names: 0x80004005 is DSERR_GENERIC from a DirectSound
    // method, but from a Direct3D one it is not in the first table and becomes E_FAIL.
    if (StartsWith(method, "IDirect3D") || StartsWith(method, "Direct3D"))
        name = Find(kDirect3DCodes, value);
    else if (StartsWith(method, "IDirectSound") || StartsWith(method, "DirectSound"))
        name = Find(kDirectSoundCodes, value);
    else if (StartsWith(method, "IDirectInput") || StartsWith(method, "DirectInput"))
        name = Find(kDirectInputCodes, value);
    // Still null when this table lacks the value too; ReportPlatformFailure then prints the number
    // alone.
    if (name == nullptr) name = Find(kCommonCodes, value);
    return name;
}

// A failure met outside any export's call (the library's own start-up, say).
constexpr Export kNoExport{"JorvelApi", false};

const Subject& CurrentOrNone() noexcept {
    // The null argument and zero serial make Report leave out those parts. With no caller to tell
    // them apart, all such failures share one count per ID, whatever method failed.
    static const Subject none{&kNoExport, nullptr, nullptr, 0, Class::None, 0};
    const Subject* current = Current();
    return current != nullptr ? *current : none;
}

}  // namespace

const char* ClassName(Class cls) noexcept {
    switch (cls) {
        case Class::GraphicsDevice: return "GraphicsDevice";
        case Class::Texture: return "Texture";
        case Class::AudioDevice: return "AudioDevice";
        case Class::Sound: return "Sound";
        case Class::GamepadManager: return "GamepadManager";
        case Class::Gamepad: return "Gamepad";
        case Class::None: break;
    }
    // Reached for None and for any value without a case, so the result is never null and can go
    // straight into Add.
    return "object";
}

// Text that doesn't fit is cut silently, and one byte is kept for the terminator. Once the buffer
// is full, further calls change nothing, so chains need no length checks.
Line& Line::Add(const char* text) noexcept {
    while (*text != '\0' && length_ + 1 < sizeof text_) text_[length_++] = *text++;
    text_[length_] = '\0';
    return *this;
}

Line& Line::Dec(std::uint64_t value) noexcept {
    char digits[24];
    int count = 0;
    // The digits come out lowest first, 405 as 5, 0, 4, and are turned round below. The loop runs
    // at least once so that 0 prints as "0". The largest value has 20 digits, which fits.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char text[24];
    for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
    text[count] = '\0';
    return Add(text);
}

Line& Line::Signed(std::int64_t value) noexcept {
    if (value < 0) Add("-");
    // Subtracting from zero as unsigned gives the magnitude even for the lowest value, whose
    // negation would overflow as signed.
    return Dec(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
}

// The second argument is a minimum width, not a limit: 0x2a with 8 gives 0x0000002a, and a longer
// value keeps all its digits. It must not exceed 16, the size of the reversed buffer.
Line& Line::Hex(std::uint64_t value, int digits) noexcept {
    char text[24] = {'0', 'x'};
    int count = 0;
    char reversed[16];
    do {
        reversed[count++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0 || count < digits);
    for (int i = 0; i < count; ++i) text[2 + i] = reversed[count - 1 - i];
    text[2 + count] = '\0';
    return Add(text);
}

Line& Line::Handle(std::uintptr_t value) noexcept {
    // Two digits a byte, so handles print at one width: 8 digits in a 32-bit process, 16 in a
    // 64-bit one.
    return Hex(value, static_cast<int>(sizeof value * 2));
}

Line& Line::Object(Class cls, std::uintptr_t serial) noexcept {
    return Add(ClassName(cls)).Add(" #").Dec(serial);
}

// Gives module name and offset, such as game.exe+0x1a2b, which stays the same wherever the module
// is loaded. The unchanged-refcount flag means there is no module reference to release. The lookup
// has to succeed before the path is asked for, since a null module would name the process's own
// executable.
Line& Line::Address(const void* address) noexcept {
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    if (address != nullptr &&
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(address), &module) &&
        GetModuleFileNameA(module, path, sizeof path) != 0) {
        const char* name = path;
        for (const char* c = path; *c != '\0'; ++c)
            if (*c == '\\' || *c == '/') name = c + 1;
        return Add(name).Add("+").Hex(reinterpret_cast<std::uintptr_t>(address) -
                                      reinterpret_cast<std::uintptr_t>(module));
    }
    // For null, or an address in no loaded module, the bare number is all there is.
    return Hex(reinterpret_cast<std::uintptr_t>(address));
}

Line& Line::Head(std::uint32_t id) noexcept {
    return Add("JorvelApi[").Dec(id).Add("] ");
}

void Report(std::uint32_t id, const Subject& subject, const Line& what) noexcept {
    // The lock covers the counting alone. Emit takes it again, so holding it until then would
    // deadlock.
    AcquireSRWLockExclusive(&messageLock);
    // The text is not part of the key: two different platform failures met in one export from one
    // caller share a count.
    const std::uint32_t count = Count(id, subject.exported, subject.caller);
    ReleaseSRWLockExclusive(&messageLock);
    // From the 11th time on a message is only counted. It also no longer reaches the break below.
    if (count > kShownRepeats) return;

    Line line;
    line.Head(id).Add(subject.exported->name);
    if (subject.argument != nullptr) line.Add(" ").Add(subject.argument).Add(" ").Handle(subject.handle);
    if (subject.serial != 0) line.Add(" (").Object(subject.cls, subject.serial).Add(")");
    line.Add(": ").Add(what.Text()).Add(" [from ").Address(subject.caller).Add("]");
    if (count == kShownRepeats) line.Add(" (10th time from here: further ones are counted, not shown)");
    Emit(id, subject.exported->name, line.Text(), true);
    // Comes after Emit, so the message is already out when the debugger stops. Without a debugger,
    // DebugBreak would raise an exception that normally ends the process.
    if (action.load() == JORVEL_DEBUG_ACTION_BREAK && IsDebuggerPresent()) DebugBreak();
}

void ReportLine(std::uint32_t id, const char* exportName, const char* text, bool toCallback) noexcept {
    // Skips both the counting and the break action, so such a line is shown however often it
    // comes.
    Emit(id, exportName, text, toCallback);
}

void ReportRepeats(bool toCallback) noexcept {
    for (const Repeat& repeat : repeats) {
        // A count of exactly 10 is passed over, because all of those were shown. A count of 25
        // gives "came 25 times; 10 were shown".
        if (repeat.count <= kShownRepeats) continue;
        Line line;
        line.Head(JORVEL_DEBUG_MESSAGE_REPEATED_MESSAGES).Add(repeat.exported->name);
        line.Add(": message ").Dec(repeat.id).Add(" from ").Address(repeat.caller).Add(" came ").Dec(repeat.count);
        line.Add(" times; ").Dec(kShownRepeats).Add(" were shown");
        // Goes through Emit and not Report, so the summaries don't enter the table being walked.
        // The counts stay as they are, and a second call lists them again.
        Emit(JORVEL_DEBUG_MESSAGE_REPEATED_MESSAGES, repeat.exported->name, line.Text(), toCallback);
    }
}

void SetCallback(JorvelDebugMessageCallback receiver, void* user) noexcept {
    AcquireSRWLockExclusive(&messageLock);
    callback = receiver;
    // Removing the receiver drops its user pointer too, so none is kept without a receiver.
    callbackUser = receiver != nullptr ? user : nullptr;
    ReleaseSRWLockExclusive(&messageLock);
}

std::uint32_t SetAction(std::uint32_t chosen) noexcept {
    // An unknown value changes nothing and returns the action in force; a known one returns the
    // action it replaced.
    if (chosen != JORVEL_DEBUG_ACTION_REPORT && chosen != JORVEL_DEBUG_ACTION_BREAK) return action.load();
    return action.exchange(chosen);
}

void ReportPlatformFailure(const char* method, HRESULT result) noexcept {
    Line what;
    what.Add(method).Add(" failed: ");
    const char* name = CodeName(method, result);
    if (name != nullptr) what.Add(name).Add(" (");
    // HRESULT is signed, so without the cast a failure would be widened with its sign and print as
    // 0xffffffff80004005 instead of 0x80004005.
    what.Hex(static_cast<std::uint32_t>(result), 8);
    if (name != nullptr) what.Add(")");
    Report(JORVEL_DEBUG_MESSAGE_PLATFORM_FAILURE, CurrentOrNone(), what);
}

void ReportPlatformNull(const char* method) noexcept {
    Line what;
    what.Add(method).Add(" failed: it returned null");
    // Uses the same ID as a failure with a code, so both kinds add to one count for the same
    // export and caller.
    Report(JORVEL_DEBUG_MESSAGE_PLATFORM_FAILURE, CurrentOrNone(), what);
}

}  // namespace jorvel::debug
