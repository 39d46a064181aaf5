// What the wrappers of all six classes share: New and Delete through the
// table, and the window check.
#pragma once

#include "debug/debug_layer.h"
#include "platform/module.h"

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

// The library's own object of a borrowed handle, null for the null handle.
template <class Handle>
Handle RealOf(const Entry* entry) noexcept {
    return entry != nullptr ? static_cast<Handle>(entry->object) : nullptr;
}

// A New without arguments: the library's own New as the thread's current
// call, its object entered in the table.
template <class Handle>
Handle Created(Class cls, const Export& exported, const void* caller, Handle(JORVEL_CALL* make)(),
               void(JORVEL_CALL* destroy)(Handle)) noexcept {
    const CallScope scope(exported, caller);
    return Made(cls, exported, caller, make(), destroy);
}

// Delete: the handle checked and taken out of the table, then the library's
// own Delete on the object.
template <class Handle>
void Deleted(Class cls, const Export& exported, const void* caller, Handle handle, const char* argument,
             void(JORVEL_CALL* destroy)(Handle)) noexcept {
    if (handle == nullptr) return;
    CallScope scope(exported, caller, cls, handle, argument);
    Entry* entry = TakeForDelete(scope, cls);
    if (entry == nullptr) return;
    destroy(static_cast<Handle>(entry->object));
    Free(entry);
}

// A window the host hands on: its check's message, or false when it is one.
bool NotAWindow(const Call& call, const void* window, const char* argument) noexcept;

// Whether the platform would get the window at all: the module the host
// handed in has the factory the library looks up.
inline bool HasFactory(JorvelModule module, const char* factory) noexcept {
    return module != nullptr && platform::FindEntryPoint(static_cast<HMODULE>(module), factory) != nullptr;
}

}  // namespace jorvel::debug
