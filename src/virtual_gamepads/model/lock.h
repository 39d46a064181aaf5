// The module's one lock. Every model function that reads or writes shared
// state takes a `const Lock&`, so code that forgot to hold it does not
// compile. Lock is not recursive: only the shell's entry points take it, and
// nothing that calls back into the host runs while it is held.
#pragma once

namespace virtual_gamepads {

class Lock {
public:
    Lock() noexcept;
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

}  // namespace virtual_gamepads
