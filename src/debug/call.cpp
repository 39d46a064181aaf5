// One call's checks of its handles, and the words for what they found.
#include <cstring>

#include "debug/debug_layer.h"

namespace jorvel::debug {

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

Call::Call(const Export& exported, const void* caller, Class cls, const void* handle, const char* argument) noexcept {
    subject_.exported = &exported;
    subject_.caller = caller;
    subject_.argument = argument;
    subject_.handle = reinterpret_cast<std::uintptr_t>(handle);
    subject_.cls = cls;
    previous_ = Current();
    SetCurrent(&subject_);
    if (handle == nullptr) return;
    const Lookup lookup = Enter(subject_.handle, cls, exported);
    if (lookup.found == Found::Live) {
        entry_ = lookup.entry;
        subject_.serial = lookup.serial;
        return;
    }
    // A handle this DLL made names its object, deleted or not.
    if (lookup.serial != 0) {
        subject_.cls = lookup.actual;
        subject_.serial = lookup.serial;
    }
    Line what;
    Report(Describe(lookup, cls, exported, what), subject_, what);
}

Call::~Call() {
    for (Entry* borrowed : borrowed_)
        if (borrowed != nullptr) Return(*borrowed);
    if (entry_ != nullptr) Leave(*entry_);
    SetCurrent(previous_);
}

bool Call::Borrow(Class cls, const void* handle, const char* argument, Entry** entry) noexcept {
    *entry = nullptr;
    if (handle == nullptr) return true;
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    const Lookup lookup = debug::Borrow(value, cls, *subject_.exported);
    if (lookup.found == Found::Live) {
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
    what.Add(argument).Add(" ").Handle(value);
    if (lookup.serial != 0) what.Add(" (").Object(lookup.actual, lookup.serial).Add(")");
    what.Add(": ");
    Report(Describe(lookup, cls, *subject_.exported, what), subject_, what);
    return false;
}

void Call::Refuse(std::uint32_t id, const Line& what) const noexcept {
    Report(id, subject_, what);
}

NewCall::NewCall(const Export& exported, const void* caller) noexcept {
    subject_.exported = &exported;
    subject_.caller = caller;
    previous_ = Current();
    SetCurrent(&subject_);
}

NewCall::~NewCall() {
    SetCurrent(previous_);
}

}  // namespace jorvel::debug
