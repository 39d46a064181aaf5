/*
 * JorvelApiDebug.h: the debug build of JorvelApi.dll.
 *
 * bin/debug/JorvelApi.dll of the release archive is a drop-in for the
 * release DLL: the same file name, the same export directory name, the same
 * 54 exports with the same results for every valid call. It also keeps a
 * table of the live objects and checks each call before anything reaches
 * the platform or an object's memory. A call that breaks a rule is refused
 * with that function's null-handle result (JORVEL_E_FAIL, 0, nothing, or the
 * null handle for a New) and reported by one message; the host goes on.
 *
 * Handles from the debug DLL are serial numbers, not addresses: they never
 * repeat, so a deleted handle is never mistaken for an object made later.
 *
 * Messages: one line each, "JorvelApi[<id>] <export> <argument> <handle>
 * (<class> #<n>): <what is wrong> [from <module>+0x<offset>]", where #n is
 * the object's place in the order of creation and the module and offset are
 * the caller's return address. Each goes to OutputDebugStringA (a debugger's
 * output window, DebugView), and also to the host's callback when one is
 * set. The 10 first messages of one ID from one export and one caller are
 * shown; further ones are counted and their count is reported at unload.
 *
 * The three functions below exist only in the debug DLL. Look them up with
 * GetProcAddress, so that the same host runs against both DLLs:
 *
 *   HMODULE jorvel = GetModuleHandleA("JorvelApi.dll");
 *   PFN_Jorvel_Debug_SetMessageCallback setCallback = (PFN_Jorvel_Debug_SetMessageCallback)
 *       GetProcAddress(jorvel, "Jorvel_Debug_SetMessageCallback");
 *   if (setCallback != NULL) setCallback(OnJorvelMessage, myState);
 *
 * Message IDs (JORVEL_DEBUG_MESSAGE_<name>):
 *
 *   ID   name                       meaning
 *   101  NOT_A_HANDLE               a handle no New of this DLL returned (forged, garbage, another DLL's)
 *   102  DELETED_HANDLE             a handle whose object was deleted: stale
 *   103  DELETED_TWICE              Delete of a handle already deleted
 *   104  WRONG_CLASS                a handle of another class (a Sound where a Texture belongs)
 *   201  DEVICE_HAS_SOUNDS          AudioDevice Delete while sounds made on it live
 *   301  ALREADY_INITIALIZED        Initialize on an object that already holds its platform object
 *   302  LOCKED_TWICE               Texture Lock on a locked texture
 *   303  NOT_LOCKED                 Texture Unlock without a Lock
 *   304  LOCKED_TEXTURE_USED        Reset or Delete of a locked texture, or a device call using one
 *                                   (SetTexture, SetRenderTarget, UpdateSurface, UpdateTexture)
 *   305  SCENE_ALREADY_BEGUN        BeginScene inside a scene
 *   306  NO_SCENE                   EndScene outside a scene
 *   307  PRESENT_IN_SCENE           Present inside a scene
 *   308  DRAW_OUTSIDE_SCENE         a sprite run outside BeginScene .. EndScene
 *   309  NO_STENCIL_BUFFER          SetupStencil on a device made without useStencil
 *   310  DEFAULT_POOL_TEXTURES_LIVE GraphicsDevice Reset while default-pool textures made on it are not emptied
 *   401  SOUND_DATA_PAST_BUFFER     SetData with an offset at or past the buffer size, or more bytes than it holds
 *   402  DEVICE_INFO_INDEX          GetDeviceInfo with an index at or past the count
 *   403  SPRITE_RUN_TOO_LONG        firstSprite + spriteCount above JORVEL_MAX_SPRITES
 *   404  SPRITE_INDEX_OUTSIDE_RUN   an index value outside the run's own vertices
 *   405  LOCK_RECT_OUTSIDE          a lock rectangle that reaches outside the texture
 *   406  TEXTURE_SIZE               Texture Reset with a width or height of 0 or above the device's maximum
 *   407  SOUND_FORMAT               SetFormat with 0 channels, 0 samples per second or 0 bits per sample
 *   408  NOT_A_WINDOW               a window argument or settings->window that is not a window
 *   501  CONCURRENT_CALLS           two threads inside calls on one object at once; both calls named
 *   601  PLATFORM_FAILURE           a platform call failed: its method and code (not a refusal)
 *   701  LIVE_OBJECTS               the report of live objects: how many, by class
 *   702  LIVE_OBJECT                one live object of the report, in the order made, with its New's caller
 *   703  REPEATED_MESSAGES          at unload: a message that came more often than it was shown
 *
 * The 600s and 700s are reports: the call goes ahead (601 tells what the
 * platform answered; the result reaches the host unchanged). Every other
 * message refuses its call. TestCooperativeLevel's results are the device's
 * state, not failures: they are never reported.
 *
 * Threads: the checks keep the release DLL's rule (one thread at a time per
 * object) and report its breach; calls on different objects from different
 * threads are never flagged. The callback runs on the thread of the call
 * that broke the rule, and may call the library (a call on the object being
 * reported is refused as a concurrent one).
 */
#ifndef JORVEL_API_DEBUG_H
#define JORVEL_API_DEBUG_H

#include "JorvelApi.h"

#define JORVEL_DEBUG_MESSAGE_NOT_A_HANDLE 101u
#define JORVEL_DEBUG_MESSAGE_DELETED_HANDLE 102u
#define JORVEL_DEBUG_MESSAGE_DELETED_TWICE 103u
#define JORVEL_DEBUG_MESSAGE_WRONG_CLASS 104u
#define JORVEL_DEBUG_MESSAGE_DEVICE_HAS_SOUNDS 201u
#define JORVEL_DEBUG_MESSAGE_ALREADY_INITIALIZED 301u
#define JORVEL_DEBUG_MESSAGE_LOCKED_TWICE 302u
#define JORVEL_DEBUG_MESSAGE_NOT_LOCKED 303u
#define JORVEL_DEBUG_MESSAGE_LOCKED_TEXTURE_USED 304u
#define JORVEL_DEBUG_MESSAGE_SCENE_ALREADY_BEGUN 305u
#define JORVEL_DEBUG_MESSAGE_NO_SCENE 306u
#define JORVEL_DEBUG_MESSAGE_PRESENT_IN_SCENE 307u
#define JORVEL_DEBUG_MESSAGE_DRAW_OUTSIDE_SCENE 308u
#define JORVEL_DEBUG_MESSAGE_NO_STENCIL_BUFFER 309u
#define JORVEL_DEBUG_MESSAGE_DEFAULT_POOL_TEXTURES_LIVE 310u
#define JORVEL_DEBUG_MESSAGE_SOUND_DATA_PAST_BUFFER 401u
#define JORVEL_DEBUG_MESSAGE_DEVICE_INFO_INDEX 402u
#define JORVEL_DEBUG_MESSAGE_SPRITE_RUN_TOO_LONG 403u
#define JORVEL_DEBUG_MESSAGE_SPRITE_INDEX_OUTSIDE_RUN 404u
#define JORVEL_DEBUG_MESSAGE_LOCK_RECT_OUTSIDE 405u
#define JORVEL_DEBUG_MESSAGE_TEXTURE_SIZE 406u
#define JORVEL_DEBUG_MESSAGE_SOUND_FORMAT 407u
#define JORVEL_DEBUG_MESSAGE_NOT_A_WINDOW 408u
#define JORVEL_DEBUG_MESSAGE_CONCURRENT_CALLS 501u
#define JORVEL_DEBUG_MESSAGE_PLATFORM_FAILURE 601u
#define JORVEL_DEBUG_MESSAGE_LIVE_OBJECTS 701u
#define JORVEL_DEBUG_MESSAGE_LIVE_OBJECT 702u
#define JORVEL_DEBUG_MESSAGE_REPEATED_MESSAGES 703u

/* What a message does, for Jorvel_Debug_SetMessageAction. */
#define JORVEL_DEBUG_ACTION_REPORT 0u /* report and go on (the default) */
#define JORVEL_DEBUG_ACTION_BREAK 1u  /* report, then DebugBreak when a debugger is attached; else go on */

/* Receives each message: its ID, the export it is about (the New that made
 * the object, for a live-object line) and the whole line, without a line
 * break. Both strings live until the callback returns. */
typedef void(JORVEL_CALL* JorvelDebugMessageCallback)(void* user, uint32_t messageId, const char* exportName,
                                                       const char* text);

/* void Jorvel_Debug_SetMessageCallback(JorvelDebugMessageCallback callback, void* user)
 * Sets the callback that receives every message beside OutputDebugStringA;
 * null turns it off. At unload the report goes to the callback only when the
 * DLL is freed with FreeLibrary, not at process exit. */
typedef void(JORVEL_CALL* PFN_Jorvel_Debug_SetMessageCallback)(JorvelDebugMessageCallback callback, void* user);

/* uint32_t Jorvel_Debug_ReportLiveObjects(void)
 * Sends the report of the live objects (701, then a 702 per object, in the
 * order made) through the same channels and returns how many are live; sends
 * nothing and returns 0 when none is. The same report comes at unload. */
typedef uint32_t(JORVEL_CALL* PFN_Jorvel_Debug_ReportLiveObjects)(void);

/* uint32_t Jorvel_Debug_SetMessageAction(uint32_t action)
 * Chooses what each later message does (JORVEL_DEBUG_ACTION_*) and returns
 * the action it replaces; an unknown action changes nothing. Reports (701 to
 * 703) never break. */
typedef uint32_t(JORVEL_CALL* PFN_Jorvel_Debug_SetMessageAction)(uint32_t action);

#define JORVEL_DEBUG_EXPORT_LIST(X)   \
    X(Jorvel_Debug_SetMessageCallback) \
    X(Jorvel_Debug_ReportLiveObjects)  \
    X(Jorvel_Debug_SetMessageAction)

#endif /* JORVEL_API_DEBUG_H */
