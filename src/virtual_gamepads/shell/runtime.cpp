// The module's shared state and the pieces of runtime it provides itself, so
// that no exception or unwinding support is linked: the lock, the controller
// list, the Win32 desktop, and the handler of a pure virtual call.
#include <cstdlib>

#include "shell/shell.h"

namespace virtual_gamepads {
namespace {

SRWLOCK lock = SRWLOCK_INIT;
ControllerList controllers;

class Win32 final : public Desktop {
public:
    bool IsTopLevelWindow(HWND window) const noexcept override {
        return IsWindow(window) && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) == 0;
    }
    HWND ForegroundWindow() const noexcept override { return GetForegroundWindow(); }
};
const Win32 desktop;

}  // namespace

Lock::Lock() noexcept {
    AcquireSRWLockExclusive(&lock);
}

Lock::~Lock() {
    ReleaseSRWLockExclusive(&lock);
}

ControllerList& Controllers() noexcept {
    return controllers;
}

const Desktop& Win32Desktop() noexcept {
    return desktop;
}

}  // namespace virtual_gamepads

// Called only through a vtable of an abstract class, which no object of this
// module ever has; libsupc++'s own would bring the terminate machinery.
extern "C" void __cxa_pure_virtual() {
    std::abort();
}
