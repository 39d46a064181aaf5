// One call's checks of its handles, and the words for what they found.
#include <cstring>

#include "debug/debug_layer.h"

namespace jorvel::debug {

// Appends to whatever line already holds and returns the message ID that goes with the words.
// Null, Live and Refused add nothing and give 0, so a caller handles those before it comes here.
std::uint32_t Describe(const Lookup& lookup, Class expected, const Export& exported, Line& line) noexcept {
    switch (lookup.found) {
        case Found::NotAHandle:
            line.Add("no New of this DLL returned this handle (made up, or from another DLL)");
            return JORVEL_DEBUG_MESSAGE_NOT_A_HANDLE;
        case Found::WrongClass:
            line.Add("a ").Add(ClassName(lookup.actual)).Add(" where a ").Add(ClassName(expected)).Add(" belongs");
            return JORVEL_DEBUG_MESSAGE_WRONG_CLASS;
        case Found::Deleted:
            if (std::strstr(exported.name, "_Delete") != nullptr) {
                line.Add("deleted already: a second Delete");
                return JORVEL_DEBUG_MESSAGE_DELETED_TWICE;
            }
            line.Add("deleted already: the handle is stale");
            return JORVEL_DEBUG_MESSAGE_DELETED_HANDLE;
        case Found::Busy:
        case Found::Borrowed:
            line.Add(lookup.other != nullptr ? lookup.other->name : "another call");
            line.Add(lookup.found == Found::Busy ? " is inside this object on thread " : " uses this object on thread ");
            line.Dec(lookup.otherThread);
            line.Add(" while ").Add(exported.name).Add(" came on thread ").Dec(GetCurrentThreadId());
            // The same thread can meet its own unfinished call when the platform dispatches a
            // window message inside it and the host's handler calls back into the DLL.
            if (lookup.otherThread == GetCurrentThreadId()) line.Add(" (the same thread: from a message callback)");
            line.Add(": one object takes calls from one thread at a time");
            return JORVEL_DEBUG_MESSAGE_CONCURRENT_CALLS;
        case Found::Null:
        case Found::Live:
        case Found::Refused:
            break;
    }
    return 0;
}

// Calls can nest on one thread, so the former current call is kept and put back by the destructor.
// The thread slot points into this object, which must therefore stay where it was made.
CallScope::CallScope(const Export& exported, const void* caller, Class cls, const void* handle,
                     const char* argument) noexcept {
    subject_.exported = &exported;
    subject_.caller = caller;
    subject_.argument = argument;
    subject_.handle = reinterpret_cast<std::uintptr_t>(handle);
    subject_.cls = cls;
    previous_ = Current();
    SetCurrent(&subject_);
}

CallScope::~CallScope() {
    SetCurrent(previous_);
}

// A serial of 0 means the handle is not one of this DLL's, and the subject keeps the expected
// class. Otherwise the class the handle was really made for replaces it.
void CallScope::Name(const Lookup& lookup) noexcept {
    if (lookup.serial == 0) return;
    subject_.cls = lookup.actual;
    subject_.serial = lookup.serial;
}

// Only a live, free object sets entry_, which is what Ok() tests. A null handle stops before the
// look-up, without a message.
Call::Call(const Export& exported, const void* caller, Class cls, const void* handle, const char* argument) noexcept
    : scope_(exported, caller, cls, handle, argument) {
    if (handle == nullptr) return;
    const Lookup lookup = Enter(scope_.About().handle, cls, exported);
    scope_.Name(lookup);
    if (lookup.found == Found::Live) {
        entry_ = lookup.entry;
        return;
    }
    Line what;
    Report(Describe(lookup, cls, exported, what), scope_.About(), what);
}

// Undoes just what succeeded: borrowed entries are returned, then the first object is left. The
// scope is a member, so it ends after this body and the call is still current here.
Call::~Call() {
    for (Entry* borrowed : borrowed_)
        if (borrowed != nullptr) Return(*borrowed);
    if (entry_ != nullptr) Leave(*entry_);
}

bool Call::Borrow(Class cls, const void* handle, const char* argument, Entry** entry) noexcept {
    *entry = nullptr;
    if (handle == nullptr) return true;
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    const Subject& subject = scope_.About();
    const Lookup lookup = debug::Borrow(value, cls, *subject.exported);
    if (lookup.found == Found::Live) {
        // Takes the first free slot, so that the destructor returns the entry. There are two
        // slots, as many as a texture copy needs.
        for (Entry*& slot : borrowed_) {
            if (slot == nullptr) {
                slot = lookup.entry;
                break;
            }
        }
        *entry = lookup.entry;
        return true;
    }
    Line what;
    // The subject describes the first handle, so the text itself must name this argument, its
    // value and, if known, its object.
    what.Add(argument).Add(" ").Handle(value);
    if (lookup.serial != 0) what.Add(" (").Object(lookup.actual, lookup.serial).Add(")");
    what.Add(": ");
    Report(Describe(lookup, cls, *subject.exported, what), subject, what);
    return false;
}

void Call::Refuse(std::uint32_t id, const Line& what) const noexcept {
    Report(id, scope_.About(), what);
}

Entry* TakeForDelete(CallScope& scope, Class expected) noexcept {
    const Subject& subject = scope.About();
    const Lookup lookup = Remove(subject.handle, expected, *subject.exported);
    scope.Name(lookup);
    if (lookup.found == Found::Live) return lookup.entry;
    Line what;
    std::uint32_t id = lookup.refusal;
    // The refusal ID is set when a live object's state forbids Delete. Other failures leave it 0,
    // reach the last branch and are worded by Describe.
    if (id == JORVEL_DEBUG_MESSAGE_DEVICE_HAS_SOUNDS) {
        const long sounds = lookup.sounds;
        what.Dec(static_cast<std::uint64_t>(sounds)).Add(sounds == 1 ? " sound" : " sounds");
        what.Add(" made on this device still live: delete them first, the device outlives its sounds");
    } else if (id == JORVEL_DEBUG_MESSAGE_LOCKED_TEXTURE_USED) {
        what.Add("the texture is locked: Unlock it before Delete");
    } else {
        id = Describe(lookup, expected, *subject.exported, what);
    }
    Report(id, subject, what);
    return nullptr;
}

}  // namespace jorvel::debug
