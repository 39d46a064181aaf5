// The debug build's layer between the host and the library's own exports: a
// table of live objects, the checks each call makes before the library's own
// export runs, and the messages that report what a check found.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "JorvelApi.h"
#include "JorvelApiDebug.h"
#include "platform/win32.h"

// The host's return address: evaluated in the exported wrapper itself, whose
// caller is the host.
#define JORVEL_DEBUG_CALLER __builtin_return_address(0)

// Ties a wrapper to the public type of the export it stands for: a
// definition with another signature does not compile.
#define JORVEL_DEBUG_WRAPPER(suffix) \
    extern "C" std::remove_pointer_t<PFN_Jorvel_##suffix> JorvelDebug_##suffix;

namespace jorvel::debug {

enum class Class : std::uint8_t { None, GraphicsDevice, Texture, AudioDevice, Sound, GamepadManager, Gamepad };
constexpr std::uint8_t kClassCount = 7;

const char* ClassName(Class cls) noexcept;

// An export as the checks name it. A lifecycle export replaces or frees the
// platform objects of its first handle, so it cannot run while another
// thread's call borrows that object as a second handle.
struct Export {
    const char* name;
    bool lifecycle;
};

// One live object. The fields after the marker belong to one class each;
// those another object's call reads are atomic.
struct Entry {
    std::uintptr_t serial = 0;  // place in the order of creation, from 1; never repeats
    Class cls = Class::None;
    void* object = nullptr;            // the library's own object, as the release exports take it
    const void* madeFrom = nullptr;    // the host's return address in the New
    const Export* madeBy = nullptr;

    // The call that has this object as its first handle, and its thread.
    std::atomic<const Export*> inside{nullptr};
    std::atomic<DWORD> insideThread{0};
    // Calls that use this object as a second handle, and the latest of them.
    std::atomic<long> borrows{0};
    std::atomic<const Export*> borrower{nullptr};
    std::atomic<DWORD> borrowerThread{0};

    // GraphicsDevice
    bool inScene = false;
    bool stencil = false;
    std::atomic<std::uint32_t> maxTextureWidth{0};  // 0: not asked yet
    std::atomic<std::uint32_t> maxTextureHeight{0};
    // Texture
    std::atomic<bool> locked{false};
    std::atomic<std::uint32_t> pool{0};
    // Texture: the device of its last Reset; Sound: its device. 0 for none.
    std::atomic<std::uintptr_t> deviceSerial{0};
    // AudioDevice
    std::atomic<long> sounds{0};
    // Sound
    std::uint32_t madeBufferSize = 0;  // of the buffer the sound holds
};

// A handle from the debug DLL: the serial number above 4 bits of class, so
// that it is never 0 and never an address.
constexpr unsigned kClassBits = 4;
inline std::uintptr_t HandleValue(std::uintptr_t serial, Class cls) noexcept {
    return serial << kClassBits | static_cast<std::uintptr_t>(cls);
}

// ---- Messages ---------------------------------------------------------------

// A line being put together, cut short rather than overrun.
class Line {
public:
    Line& Add(const char* text) noexcept;
    Line& Dec(std::uint64_t value) noexcept;
    Line& Signed(std::int64_t value) noexcept;
    Line& Hex(std::uint64_t value, int digits = 1) noexcept;
    Line& Handle(std::uintptr_t value) noexcept;  // 0x.. in the width of a pointer
    Line& Object(Class cls, std::uintptr_t serial) noexcept;  // "Texture #5"
    Line& Address(const void* address) noexcept;  // module+0x..
    Line& Head(std::uint32_t id) noexcept;         // "JorvelApi[<id>] ", how every message starts
    const char* Text() const noexcept { return text_; }

private:
    char text_[640] = {};
    std::size_t length_ = 0;
};

// What a message is about: the export, the host's return address and, when
// there is one, the object (its argument name, handle value, class, serial).
struct Subject {
    const Export* exported = nullptr;
    const void* caller = nullptr;
    const char* argument = nullptr;
    std::uintptr_t handle = 0;
    Class cls = Class::None;
    std::uintptr_t serial = 0;
};

// Sends one message about `subject`: the rule broken or what the platform
// answered. Repeats from one export and caller beyond the 10th are counted.
void Report(std::uint32_t id, const Subject& subject, const Line& what) noexcept;
// Sends a report line as it is (live objects, repeats): never limited, never breaks.
void ReportLine(std::uint32_t id, const char* exportName, const char* text, bool callback) noexcept;
// The repeats that were counted rather than shown, one 703 line each.
void ReportRepeats(bool callback) noexcept;

void SetCallback(JorvelDebugMessageCallback callback, void* user) noexcept;
std::uint32_t SetAction(std::uint32_t action) noexcept;

// ---- The table of live objects ------------------------------------------------

enum class Found { Null, Live, NotAHandle, Deleted, WrongClass, Busy, Borrowed, Refused };

// What a look-up found: the entry when live, otherwise what the handle is.
struct Lookup {
    Found found = Found::Null;
    Entry* entry = nullptr;
    Class actual = Class::None;  // the class the handle was made for
    std::uintptr_t serial = 0;
    // Busy or Borrowed: the other thread's call.
    const Export* other = nullptr;
    DWORD otherThread = 0;
    std::uint32_t refusal = 0;  // Refused: the message ID of the rule
    long sounds = 0;            // Refused for its sounds: how many live
};

// Adds an object made by `madeBy`; its handle, or 0 when memory ran out.
std::uintptr_t Add(Class cls, void* object, const Export& madeBy, const void* caller, Entry** entry) noexcept;
// Looks the handle up as `expected` and, when live and free, marks this thread inside `exported` on it.
Lookup Enter(std::uintptr_t handle, Class expected, const Export& exported) noexcept;
void Leave(Entry& entry) noexcept;
// Looks a second handle up and counts this call as borrowing it.
Lookup Borrow(std::uintptr_t handle, Class expected, const Export& exported) noexcept;
void Return(Entry& entry) noexcept;
// Looks the handle up for Delete and, when nothing forbids it, takes the
// entry out of the table; the caller frees it with Free.
Lookup Remove(std::uintptr_t handle, Class expected, const Export& exported) noexcept;
void Free(Entry* entry) noexcept;

// The first live texture made on `deviceSerial` in the default pool that
// still holds its platform texture, or null.
Entry* FindDefaultPoolTexture(std::uintptr_t deviceSerial) noexcept;
// Sends the live-object report; the number of live objects.
std::uint32_t ReportLive(const char* exportName, const char* when, bool callback) noexcept;
// At process exit the table's lock may be held by a thread that is gone.
std::uint32_t ReportLiveAtExit() noexcept;
// At FreeLibrary: the table's own memory goes (the host's objects stay as they are).
void ReleaseTable() noexcept;

// ---- One call ----------------------------------------------------------------

// The thread's current call, for the platform failures its export meets.
void SetCurrent(const Subject* subject) noexcept;
const Subject* Current() noexcept;
bool InitializeThreadSlot() noexcept;
void FreeThreadSlot() noexcept;

// Makes a call the thread's current one for its lifetime, so that the
// platform failures its export meets are reported about it.
class CallScope {
public:
    CallScope(const Export& exported, const void* caller, Class cls = Class::None, const void* handle = nullptr,
              const char* argument = nullptr) noexcept;
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    Subject& About() noexcept { return subject_; }
    const Subject& About() const noexcept { return subject_; }
    // A handle this DLL made names its object, deleted or not.
    void Name(const Lookup& lookup) noexcept;

private:
    Subject subject_;
    const Subject* previous_ = nullptr;
};

// The host's call of one export with its first handle: checks the handle,
// marks the object as in use by this thread for the length of the call, and
// makes the call the thread's current one.
class Call {
public:
    Call(const Export& exported, const void* caller, Class cls, const void* handle, const char* argument) noexcept;
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // The handle is live, of the class, and no other call is inside it.
    bool Ok() const noexcept { return entry_ != nullptr; }
    Entry& State() const noexcept { return *entry_; }
    template <class Object>
    Object& Get() const noexcept {
        return *static_cast<Object*>(entry_->object);
    }
    template <class Handle>
    Handle Real() const noexcept {
        return static_cast<Handle>(entry_->object);
    }

    // A second handle, null allowed: its entry (null for the null handle) in
    // `entry`; false, with a message, when it cannot be used.
    bool Borrow(Class cls, const void* handle, const char* argument, Entry** entry) noexcept;
    // Refuses the call with one message about the first handle.
    void Refuse(std::uint32_t id, const Line& what) const noexcept;
    const Subject& About() const noexcept { return scope_.About(); }

private:
    CallScope scope_;
    Entry* entry_ = nullptr;
    Entry* borrowed_[2] = {nullptr, nullptr};
};

// Delete's check of its handle (the scope's subject): the entry taken out of
// the table, for the caller to destroy and Free; null, with a message, when
// the handle is not a live object or its state forbids Delete.
Entry* TakeForDelete(CallScope& scope, Class expected) noexcept;

// Describes what a failed look-up found, for the message that refuses it.
std::uint32_t Describe(const Lookup& lookup, Class expected, const Export& exported, Line& line) noexcept;

}  // namespace jorvel::debug
