// The debug DLL's own functions, found with GetProcAddress, and its entry
// point: the thread slot at load, the live-object report at unload.
#include <type_traits>

#include "debug/debug_layer.h"

namespace debug = jorvel::debug;

extern "C" void JORVEL_CALL Jorvel_Debug_SetMessageCallback(JorvelDebugMessageCallback callback, void* user) {
    debug::SetCallback(callback, user);
}

extern "C" uint32_t JORVEL_CALL Jorvel_Debug_ReportLiveObjects(void) {
    return debug::ReportLive("Jorvel_Debug_ReportLiveObjects", "now", true);
}

extern "C" uint32_t JORVEL_CALL Jorvel_Debug_SetMessageAction(uint32_t action) {
    return debug::SetAction(action);
}

#define JORVEL_DEBUG_CHECK_TYPE(name) \
    static_assert(std::is_same_v<decltype(&name), PFN_##name>, #name " has the type its header gives");
JORVEL_DEBUG_EXPORT_LIST(JORVEL_DEBUG_CHECK_TYPE)
#undef JORVEL_DEBUG_CHECK_TYPE

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            return debug::InitializeThreadSlot() ? TRUE : FALSE;
        case DLL_PROCESS_DETACH:
            // At process exit the other threads are gone, perhaps inside the
            // host's callback: the report goes to the debugger alone.
            if (reserved != nullptr) {
                debug::ReportLiveAtExit();
                debug::ReportRepeats(false);
            } else {
                debug::ReportLive("JorvelApi.dll", "at unload", true);
                debug::ReportRepeats(true);
                debug::ReleaseTable();
                debug::FreeThreadSlot();
            }
            return TRUE;
        default:
            return TRUE;
    }
}
