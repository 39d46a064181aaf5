// The platform's GUIDs this module compares against and hands out, defined
// here once rather than taken from an import library.
#include <windows.h>

#include <initguid.h>

#include <dinput.h>
