// The entry point does no work: the library has no global state to set up.
#ifdef _WIN32
#include "platform/win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
#endif
