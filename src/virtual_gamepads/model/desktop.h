// The window system as a device object needs it: which windows may take a
// cooperative level, and which one is in the foreground. The shell answers
// from Win32; the unit tests script it.
#pragma once

#include "model/platform.h"

namespace virtual_gamepads {

class Desktop {
public:
    // A window that exists and is not a child window.
    virtual bool IsTopLevelWindow(HWND window) const noexcept = 0;
    virtual HWND ForegroundWindow() const noexcept = 0;

protected:
    ~Desktop() = default;
};

}  // namespace virtual_gamepads
