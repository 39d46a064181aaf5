/* The debug header compiles as strict C on its own, in every standard from
 * C89 on, a host's callback has its callback type, and no two message IDs
 * are the same (a switch would not compile). */
#include "JorvelApiDebug.h"

/* The signature, calling convention included, must match JorvelDebugMessageCallback exactly,
   because it is assigned below without a cast. The void casts keep unused-parameter warnings
   quiet, as C89 has no unnamed parameters in definitions. */
static void JORVEL_CALL on_message(void* user, uint32_t id, const char* exportName, const char* text) {
    (void)user;
    (void)id;
    (void)exportName;
    (void)text;
}

/* A prototype ahead of the definition satisfies compilers that warn about external functions
   without one. */
int jorvel_debug_header_check(uint32_t id);
int jorvel_debug_header_check(uint32_t id) {
    JorvelDebugMessageCallback callback = on_message;
    /* Naming each function-pointer type is the test: it must be declared and accept a null
       constant. Nothing is called, so no export has to be linked. */
    PFN_Jorvel_Debug_SetMessageCallback set = 0;
    PFN_Jorvel_Debug_ReportLiveObjects report = 0;
    PFN_Jorvel_Debug_SetMessageAction action = 0;
    (void)callback;
    (void)set;
    (void)report;
    (void)action;
    /* C forbids equal case values and requires integer constant expressions, so both are checked
       at compile time. An ID is covered only if it is listed here; a new one needs its own case. */
    switch (id) {
        case JORVEL_DEBUG_MESSAGE_NOT_A_HANDLE:
        case JORVEL_DEBUG_MESSAGE_DELETED_HANDLE:
        case JORVEL_DEBUG_MESSAGE_DELETED_TWICE:
        case JORVEL_DEBUG_MESSAGE_WRONG_CLASS:
        case JORVEL_DEBUG_MESSAGE_DEVICE_HAS_SOUNDS:
        case JORVEL_DEBUG_MESSAGE_ALREADY_INITIALIZED:
        case JORVEL_DEBUG_MESSAGE_LOCKED_TWICE:
        case JORVEL_DEBUG_MESSAGE_NOT_LOCKED:
        case JORVEL_DEBUG_MESSAGE_LOCKED_TEXTURE_USED:
        case JORVEL_DEBUG_MESSAGE_SCENE_ALREADY_BEGUN:
        case JORVEL_DEBUG_MESSAGE_NO_SCENE:
        case JORVEL_DEBUG_MESSAGE_PRESENT_IN_SCENE:
        case JORVEL_DEBUG_MESSAGE_DRAW_OUTSIDE_SCENE:
        case JORVEL_DEBUG_MESSAGE_NO_STENCIL_BUFFER:
        case JORVEL_DEBUG_MESSAGE_DEFAULT_POOL_TEXTURES_LIVE:
        case JORVEL_DEBUG_MESSAGE_SOUND_DATA_PAST_BUFFER:
        case JORVEL_DEBUG_MESSAGE_DEVICE_INFO_INDEX:
        case JORVEL_DEBUG_MESSAGE_SPRITE_RUN_TOO_LONG:
        case JORVEL_DEBUG_MESSAGE_SPRITE_INDEX_OUTSIDE_RUN:
        case JORVEL_DEBUG_MESSAGE_LOCK_RECT_OUTSIDE:
        case JORVEL_DEBUG_MESSAGE_TEXTURE_SIZE:
        case JORVEL_DEBUG_MESSAGE_SOUND_FORMAT:
        case JORVEL_DEBUG_MESSAGE_NOT_A_WINDOW:
        case JORVEL_DEBUG_MESSAGE_CONCURRENT_CALLS:
            return 1; /* refused */
        case JORVEL_DEBUG_MESSAGE_PLATFORM_FAILURE:
        case JORVEL_DEBUG_MESSAGE_LIVE_OBJECTS:
        case JORVEL_DEBUG_MESSAGE_LIVE_OBJECT:
        case JORVEL_DEBUG_MESSAGE_REPEATED_MESSAGES:
            return 2; /* reported */
        default:
            /* Uses the action constants in arithmetic, so that they too must compile as values in
               strict C. */
            return (int)(JORVEL_DEBUG_ACTION_REPORT + JORVEL_DEBUG_ACTION_BREAK) - 1;
    }
}
