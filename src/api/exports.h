// The one pattern behind every export: turn the handle into its object, answer
// the null handle with the function's fixed result and run one operation.
// Every operation is noexcept, so no exception can cross into the host; the
// helpers refuse any other operation at compile time. Each helper runs under
// a FloatingPointGuard, so no export leaves the host's floating-point
// environment changed or has the platform take the host's unmasked exceptions.
#pragma once

#include <new>
#include <utility>

#include "JorvelApi.h"
#include "api/fp_guard.h"

namespace jorvel {
class GraphicsDevice;
class Texture;
class AudioDevice;
class Sound;
class GamepadManager;
class Gamepad;
}  // namespace jorvel

namespace jorvel::api {

template <class Handle>
struct ObjectOf;

#define JORVEL_BIND_HANDLE(Handle, Class)          \
    template <>                                    \
    struct ObjectOf<Handle> {                      \
        using type = Class;                        \
    };                                             \
    inline Handle ToHandle(Class* object) noexcept { \
        return reinterpret_cast<Handle>(object);   \
    }

JORVEL_BIND_HANDLE(JorvelGraphicsDevice, GraphicsDevice)
JORVEL_BIND_HANDLE(JorvelTexture, Texture)
JORVEL_BIND_HANDLE(JorvelAudioDevice, AudioDevice)
JORVEL_BIND_HANDLE(JorvelSound, Sound)
JORVEL_BIND_HANDLE(JorvelGamepadManager, GamepadManager)
JORVEL_BIND_HANDLE(JorvelGamepad, Gamepad)

#undef JORVEL_BIND_HANDLE

template <class Handle>
typename ObjectOf<Handle>::type* ToObject(Handle handle) noexcept {
    return reinterpret_cast<typename ObjectOf<Handle>::type*>(handle);
}

// New: one object from the heap, or the null handle when there is no memory.
template <class Class>
auto New() noexcept {
    FloatingPointGuard guard;
    return ToHandle(new (std::nothrow) Class());
}

// Delete: the destructor through its virtual slot, then the memory.
template <class Handle>
void Delete(Handle handle) noexcept {
    FloatingPointGuard guard;
    delete ToObject(handle);
}

// Runs `operation` on the object, or returns `onNull` for the null handle.
template <class Handle, class Result, class Operation>
Result Call(Handle handle, Result onNull, Operation&& operation) noexcept {
    using Object = typename ObjectOf<Handle>::type;
    static_assert(noexcept(std::declval<Operation&>()(std::declval<Object&>())),
                  "an export runs only operations that cannot throw");
    auto* object = ToObject(handle);
    if (object == nullptr) return onNull;
    FloatingPointGuard guard;
    return static_cast<Result>(operation(*object));
}

// The same for operations that return nothing.
template <class Handle, class Operation>
void Call(Handle handle, Operation&& operation) noexcept {
    using Object = typename ObjectOf<Handle>::type;
    static_assert(noexcept(std::declval<Operation&>()(std::declval<Object&>())),
                  "an export runs only operations that cannot throw");
    auto* object = ToObject(handle);
    if (object == nullptr) return;
    FloatingPointGuard guard;
    operation(*object);
}

// An 8-bit boolean result.
inline uint8_t Bool8(bool value) noexcept {
    return value ? 1 : 0;
}

}  // namespace jorvel::api
