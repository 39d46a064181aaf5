// What the wrappers of all six classes share: New and Delete through the
// table, and the window check.
#pragma once

#include "debug/debug_layer.h"

namespace jorvel::debug {

// Enters a New's object in the table and gives the host its serial handle;
// the null handle when the library had no memory, or the table has none.
template <class Handle>
Handle Made(Class cls, const Export& exported, const void* caller, Handle real, void(JORVEL_CALL* destroy)(Handle),
            Entry** entry = nullptr) noexcept {
    if (entry != nullptr) *entry = nullptr;
    if (real == nullptr) return nullptr;
    const std::uintptr_t handle = Add(cls, real, exported, caller, entry);
    if (handle == 0) {
        destroy(real);
        return nullptr;
    }
    return reinterpret_cast<Handle>(handle);
}

// Delete: the handle checked and taken out of the table, then the library's
// own Delete on the object.
template <class Handle>
void Deleted(Class cls, const Export& exported, const void* caller, Handle handle, const char* argument,
             void(JORVEL_CALL* destroy)(Handle)) noexcept {
    Subject subject;
    subject.exported = &exported;
    subject.caller = caller;
    subject.argument = argument;
    subject.handle = reinterpret_cast<std::uintptr_t>(handle);
    subject.cls = cls;
    const Subject* previous = Current();
    SetCurrent(&subject);
    if (handle != nullptr) {
        const Lookup lookup = Remove(subject.handle, cls, exported);
        if (lookup.serial != 0) {
            subject.cls = lookup.actual;
            subject.serial = lookup.serial;
        }
        if (lookup.found == Found::Live) {
            destroy(static_cast<Handle>(lookup.entry->object));
            Free(lookup.entry);
        } else {
            Line what;
            std::uint32_t id = lookup.refusal;
            if (id == JORVEL_DEBUG_MESSAGE_DEVICE_HAS_SOUNDS) {
                const long sounds = lookup.sounds;
                what.Dec(static_cast<std::uint64_t>(sounds)).Add(sounds == 1 ? " sound" : " sounds");
                what.Add(" made on this device still live: delete them first, the device outlives its sounds");
            } else if (id == JORVEL_DEBUG_MESSAGE_LOCKED_TEXTURE_USED) {
                what.Add("the texture is locked: Unlock it before Delete");
            } else {
                id = Describe(lookup, cls, exported, what);
            }
            Report(id, subject, what);
        }
    }
    SetCurrent(previous);
}

// A window the host hands on: its check's message, or false when it is one.
bool NotAWindow(const Call& call, const void* window, const char* argument) noexcept;

}  // namespace jorvel::debug
