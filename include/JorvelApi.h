/*
 * JorvelApi: a thin bridge from a host program to Direct3D 9, DirectSound 8
 * and DirectInput 8 on Windows.
 *
 * ABI, in short:
 * - Every export is C linkage with an undecorated name
 *   (Jorvel_<Class>_<Operation>): __cdecl in the 32-bit DLL, the one x64
 *   convention in the 64-bit DLL; JORVEL_CALL marks the convention at each
 *   declaration. JORVEL_EXPORT_LIST names all of them once, and a
 *   PFN_<name> function-pointer type stands beside each for hosts that look
 *   the exports up with GetProcAddress.
 * - Objects are opaque handles from the New functions, freed by Delete in any
 *   state. 0 is the null handle; every other function accepts it, reads none
 *   of its other arguments, writes nothing and returns its null-handle result.
 *   The same result answers an object that lacks the platform object the
 *   operation needs (a device never initialised, a texture never reset, a
 *   sound without a buffer).
 * - The library loads no module. The host loads d3d9.dll, dsound.dll and
 *   dinput8.dll and passes their module handles to the Initialize functions.
 * - Threads: the library has none and takes no locks; make the calls on one
 *   object from one thread at a time.
 *
 * Result kinds, named at each declaration:
 *   unchanged            the platform's HRESULT exactly as it came, positive
 *                        success codes included; negative means failure
 *   success mapped to 0  any non-negative platform code becomes 0; a
 *                        negative code comes back unchanged
 *   0 on success         the library's own 0 when every step succeeded, else
 *                        the failing step's code
 *   8-bit boolean        uint8_t, 1 or 0
 *   32-bit boolean       uint32_t, 1 or 0
 *   value                a 32-bit count or platform value
 *   handle               a new handle, or the null handle when out of memory
 *   none                 no result
 * JorvelHResult is the platform's signed 32-bit HRESULT; JORVEL_E_FAIL
 * (0x80004005) is the library's own refusal. 8-bit arguments are declared
 * uint8_t: only their low byte is read.
 *
 * Pointer arguments: a record the library reads or writes may not be null
 * unless its declaration says what null means there; a null record it would
 * read or write makes the call return its null-handle result, write nothing
 * and change nothing. Array lengths cannot be checked: the host sizes them.
 *
 * Every record below is little-endian with 1-byte packing; its size and the
 * offset of every field are checked at compile time. The sizes in the
 * comments are those of the 32-bit DLL. Pointer-sized fields widen from 4 to
 * 8 bytes in the 64-bit DLL, so JorvelDeviceSettings (17 bytes) and
 * JorvelTextureLockResult (12) grow by 4 there; every other record is the same
 * in both.
 *
 * Names: every type is prefixed with Jorvel. The names of earlier versions
 * (DeviceSettings, SpriteVertex, StencilMode_Off, ...) remain as aliases;
 * define JORVEL_NO_SHORT_NAMES before including this header to leave them out.
 *
 * Valid C89 through C17 and C++98 through C++20.
 */
#ifndef JORVEL_API_H
#define JORVEL_API_H

#include <stddef.h>
#include <stdint.h>

#include "JorvelApiVersion.h" /* JORVEL_VERSION_MAJOR, _MINOR, _PATCH, _STRING */

#if defined(_WIN32)
#define JORVEL_CALL __cdecl
#elif defined(__i386__)
#define JORVEL_CALL __attribute__((cdecl))
#else
#define JORVEL_CALL
#endif

#if defined(_WIN32) && defined(JORVEL_BUILDING_DLL)
#define JORVEL_API __declspec(dllexport)
#elif defined(_WIN32) && !defined(JORVEL_STATIC)
#define JORVEL_API __declspec(dllimport)
#else
#define JORVEL_API
#endif

#ifdef __cplusplus
#define JORVEL_EXTERN_C extern "C"
#else
#define JORVEL_EXTERN_C
#endif

#define JORVEL_EXPORT JORVEL_EXTERN_C JORVEL_API

#if defined(__cplusplus) && __cplusplus >= 201103L
#define JORVEL_STATIC_ASSERT(condition, name) static_assert(condition, #name)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define JORVEL_STATIC_ASSERT(condition, name) _Static_assert(condition, #name)
#else
#define JORVEL_STATIC_ASSERT(condition, name) typedef char jorvel_static_assert_##name[(condition) ? 1 : -1]
#endif

#define JORVEL_CHECK_SIZE(type, size) JORVEL_STATIC_ASSERT(sizeof(type) == (size), type##_size)
#define JORVEL_CHECK_OFFSET(type, field, offset) \
    JORVEL_STATIC_ASSERT(offsetof(type, field) == (offset), type##_##field##_offset)

/* A record's figure in the 32-bit DLL and in the 64-bit DLL. */
#define JORVEL_LAYOUT(bytes32, bytes64) (sizeof(void*) == 8 ? (bytes64) : (bytes32))

/* ---- Result codes ------------------------------------------------------ */

typedef int32_t JorvelHResult;

/* Plain int literals, so that neither C nor C++ needs a cast: int is the
 * 32-bit JorvelHResult on every Windows compiler. */
#define JORVEL_S_OK 0
#define JORVEL_E_FAIL (-2147467259) /* 0x80004005 */

/* ---- Handles ----------------------------------------------------------- */

typedef struct JorvelGraphicsDevice_* JorvelGraphicsDevice;
typedef struct JorvelTexture_* JorvelTexture;
typedef struct JorvelAudioDevice_* JorvelAudioDevice;
typedef struct JorvelSound_* JorvelSound;
typedef struct JorvelGamepadManager_* JorvelGamepadManager;
typedef struct JorvelGamepad_* JorvelGamepad;

/* Platform handles the host passes in: HMODULE, HWND, HINSTANCE. */
typedef void* JorvelModule;
typedef void* JorvelWindow;
typedef void* JorvelInstance;

#pragma pack(push, 1)

/* ---- Platform records, handed to the platform unread --------------------
 * Layouts identical to the SDK's GUID, RECT, POINT, D3DMATRIX, D3DVIEWPORT9
 * and D3DCOLOR, for hosts without the SDK headers; a host with them may cast. */

typedef uint32_t JorvelColor; /* 0xAARRGGBB; bytes in memory: B, G, R, A */

/* 16 bytes: the platform's GUID. */
typedef struct JorvelGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} JorvelGuid;

/* 16 bytes: the platform's RECT; right and bottom are exclusive. */
typedef struct JorvelRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} JorvelRect;

/* 8 bytes: the platform's POINT. */
typedef struct JorvelPoint {
    int32_t x;
    int32_t y;
} JorvelPoint;

/* 64 bytes: the platform's D3DMATRIX, row-major; m[3][0..2] is the
 * translation of a row-vector transform. */
typedef struct JorvelMatrix {
    float m[4][4];
} JorvelMatrix;

/* 24 bytes: the platform's D3DVIEWPORT9, in pixels and depth 0..1. */
typedef struct JorvelViewport {
    uint32_t x;
    uint32_t y;
    uint32_t width;
    uint32_t height;
    float minZ;
    float maxZ;
} JorvelViewport;

/* ---- Graphics records --------------------------------------------------- */

/* 13 bytes (17 in the 64-bit DLL), read by Jorvel_GraphicsDevice_Initialize
 * and _Reset and never kept. A host that declares it with 4-byte alignment has 3 padding bytes
 * after useStencil; the library never reads them. */
typedef struct JorvelDeviceSettings {
    JorvelWindow window;       /* the focus window and the device window */
    uint32_t backBufferWidth;  /* pixels, passed on unchanged (0: the window's) */
    uint32_t backBufferHeight; /* pixels, passed on unchanged (0: the window's) */
    uint8_t useStencil;        /* not 0: an automatic D24S8 depth-stencil buffer */
} JorvelDeviceSettings;

/* 10 bytes, written by Jorvel_GraphicsDevice_GetTextureCaps; the 32-bit fields
 * are unaligned. */
typedef struct JorvelTextureCaps {
    uint8_t nonPowerOfTwo; /* 1: sizes need not be powers of two */
    uint8_t nonSquare;     /* 1: width and height may differ */
    uint32_t maxWidth;     /* texels */
    uint32_t maxHeight;    /* texels */
} JorvelTextureCaps;

/* 24 bytes: the vertex format XYZ | DIFFUSE | TEX1 (0x142). Four per sprite;
 * sprite k owns vertices 4k..4k+3 and the six 16-bit indices 6k..6k+5, whose
 * values are absolute vertex numbers: one index array laid out for the most
 * sprites serves every run. */
typedef struct JorvelSpriteVertex {
    float x; /* position, through the world, view and projection transforms */
    float y;
    float z;
    JorvelColor diffuse; /* multiplies the stage-0 texel, colour and alpha */
    float u;             /* stage-0 texture coordinates */
    float v;
} JorvelSpriteVertex;

/* 8 bytes, read by Jorvel_Texture_Reset. */
typedef struct JorvelTextureSize {
    uint32_t width;  /* texels */
    uint32_t height; /* texels */
} JorvelTextureSize;

/* 8 bytes (12 in the 64-bit DLL), written by Jorvel_Texture_Lock: pointer
 * first, then pitch (the reverse of D3DLOCKED_RECT). Texels are 32-bit 0xAARRGGBB; row r of the
 * locked rectangle starts at bits + r * pitch, and pitch may exceed the
 * rectangle's width * 4. */
typedef struct JorvelTextureLockResult {
    void* bits;    /* the locked rectangle's top-left texel */
    int32_t pitch; /* bytes from one row to the next */
} JorvelTextureLockResult;

/* ---- Audio records ------------------------------------------------------ */

/* 8 bytes, read by Jorvel_Sound_SetFormat; samplesPerSecond is unaligned at
 * offset 2. PCM; the platform judges the values when it creates the buffer. */
typedef struct JorvelSoundFormat {
    uint16_t channels;         /* interleaved channels; 2 after New */
    uint32_t samplesPerSecond; /* 44100 after New */
    uint16_t bitsPerSample;    /* one sample of one channel; 16 after New */
} JorvelSoundFormat;

/* ---- Input records ------------------------------------------------------ */

/* 536 bytes, written by Jorvel_GamepadManager_GetDeviceInfo. The address of
 * the record is the address of its instance GUID, the form
 * Jorvel_Gamepad_Initialize takes. */
typedef struct JorvelGamepadDeviceInfo {
    JorvelGuid instanceGuid;
    char instanceName[260]; /* NUL-terminated, system code page; all 260 bytes as listed */
    uint8_t reserved[260];  /* zero */
} JorvelGamepadDeviceInfo;

/* 24 bytes, written by Jorvel_Gamepad_GetState: the platform writes it
 * directly, in the data format the gamepad sets. */
typedef struct JorvelGamepadState {
    int32_t x;           /* X axis, -1000 .. 1000 */
    int32_t y;           /* Y axis, -1000 .. 1000 */
    uint8_t buttons[16]; /* high bit set while the button is pressed */
} JorvelGamepadState;

#pragma pack(pop)

JORVEL_CHECK_SIZE(JorvelGuid, 16);
JORVEL_CHECK_OFFSET(JorvelGuid, data1, 0);
JORVEL_CHECK_OFFSET(JorvelGuid, data2, 4);
JORVEL_CHECK_OFFSET(JorvelGuid, data3, 6);
JORVEL_CHECK_OFFSET(JorvelGuid, data4, 8);
JORVEL_CHECK_SIZE(JorvelRect, 16);
JORVEL_CHECK_OFFSET(JorvelRect, left, 0);
JORVEL_CHECK_OFFSET(JorvelRect, top, 4);
JORVEL_CHECK_OFFSET(JorvelRect, right, 8);
JORVEL_CHECK_OFFSET(JorvelRect, bottom, 12);
JORVEL_CHECK_SIZE(JorvelPoint, 8);
JORVEL_CHECK_OFFSET(JorvelPoint, x, 0);
JORVEL_CHECK_OFFSET(JorvelPoint, y, 4);
JORVEL_CHECK_SIZE(JorvelMatrix, 64);
JORVEL_CHECK_OFFSET(JorvelMatrix, m, 0);
JORVEL_CHECK_SIZE(JorvelViewport, 24);
JORVEL_CHECK_OFFSET(JorvelViewport, x, 0);
JORVEL_CHECK_OFFSET(JorvelViewport, y, 4);
JORVEL_CHECK_OFFSET(JorvelViewport, width, 8);
JORVEL_CHECK_OFFSET(JorvelViewport, height, 12);
JORVEL_CHECK_OFFSET(JorvelViewport, minZ, 16);
JORVEL_CHECK_OFFSET(JorvelViewport, maxZ, 20);

JORVEL_STATIC_ASSERT(sizeof(void*) == 4 || sizeof(void*) == 8, pointer_size);
JORVEL_CHECK_SIZE(JorvelDeviceSettings, JORVEL_LAYOUT(13, 17));
JORVEL_CHECK_OFFSET(JorvelDeviceSettings, window, 0);
JORVEL_CHECK_OFFSET(JorvelDeviceSettings, backBufferWidth, JORVEL_LAYOUT(4, 8));
JORVEL_CHECK_OFFSET(JorvelDeviceSettings, backBufferHeight, JORVEL_LAYOUT(8, 12));
JORVEL_CHECK_OFFSET(JorvelDeviceSettings, useStencil, JORVEL_LAYOUT(12, 16));
JORVEL_CHECK_SIZE(JorvelTextureCaps, 10);
JORVEL_CHECK_OFFSET(JorvelTextureCaps, nonPowerOfTwo, 0);
JORVEL_CHECK_OFFSET(JorvelTextureCaps, nonSquare, 1);
JORVEL_CHECK_OFFSET(JorvelTextureCaps, maxWidth, 2);
JORVEL_CHECK_OFFSET(JorvelTextureCaps, maxHeight, 6);
JORVEL_CHECK_SIZE(JorvelSpriteVertex, 24);
JORVEL_CHECK_OFFSET(JorvelSpriteVertex, x, 0);
JORVEL_CHECK_OFFSET(JorvelSpriteVertex, y, 4);
JORVEL_CHECK_OFFSET(JorvelSpriteVertex, z, 8);
JORVEL_CHECK_OFFSET(JorvelSpriteVertex, diffuse, 12);
JORVEL_CHECK_OFFSET(JorvelSpriteVertex, u, 16);
JORVEL_CHECK_OFFSET(JorvelSpriteVertex, v, 20);
JORVEL_CHECK_SIZE(JorvelTextureSize, 8);
JORVEL_CHECK_OFFSET(JorvelTextureSize, width, 0);
JORVEL_CHECK_OFFSET(JorvelTextureSize, height, 4);
JORVEL_CHECK_SIZE(JorvelTextureLockResult, JORVEL_LAYOUT(8, 12));
JORVEL_CHECK_OFFSET(JorvelTextureLockResult, bits, 0);
JORVEL_CHECK_OFFSET(JorvelTextureLockResult, pitch, JORVEL_LAYOUT(4, 8));
JORVEL_CHECK_SIZE(JorvelSoundFormat, 8);
JORVEL_CHECK_OFFSET(JorvelSoundFormat, channels, 0);
JORVEL_CHECK_OFFSET(JorvelSoundFormat, samplesPerSecond, 2);
JORVEL_CHECK_OFFSET(JorvelSoundFormat, bitsPerSample, 6);
JORVEL_CHECK_SIZE(JorvelGamepadDeviceInfo, 536);
JORVEL_CHECK_OFFSET(JorvelGamepadDeviceInfo, instanceGuid, 0);
JORVEL_CHECK_OFFSET(JorvelGamepadDeviceInfo, instanceName, 16);
JORVEL_CHECK_OFFSET(JorvelGamepadDeviceInfo, reserved, 276);
JORVEL_CHECK_SIZE(JorvelGamepadState, 24);
JORVEL_CHECK_OFFSET(JorvelGamepadState, x, 0);
JORVEL_CHECK_OFFSET(JorvelGamepadState, y, 4);
JORVEL_CHECK_OFFSET(JorvelGamepadState, buttons, 8);

/* ---- Constants ------------------------------------------------------------ */

/* Transform codes of Jorvel_GraphicsDevice_SetTransform. */
#define JORVEL_TRANSFORM_WORLD 0
#define JORVEL_TRANSFORM_VIEW 1
#define JORVEL_TRANSFORM_PROJECTION 2

/* Modes of Jorvel_GraphicsDevice_SetupStencil. Layers are numbered 1..255
 * from the last stencil clear; opening the 256th clears the stencil and
 * starts again at 1. */
typedef enum JorvelStencilMode {
    JorvelStencilMode_NewLayer = 0,    /* open the next layer: drawing writes its number */
    JorvelStencilMode_InsideLayer = 1, /* draw only where the stencil holds the current layer */
    JorvelStencilMode_Off = 2          /* stencil test off; the numbering goes on */
} JorvelStencilMode;

/* The most sprites one run can address with 16-bit indices. */
#define JORVEL_MAX_SPRITES 16384

/* ---- GraphicsDevice ------------------------------------------------------ */

/* Creates an empty graphics device; no platform call.
 * Result: handle. */
JORVEL_EXPORT JorvelGraphicsDevice JORVEL_CALL Jorvel_GraphicsDevice_New(void);

/* Unbinds the stage-0 texture, releases the back buffer, the device and the
 * Direct3D object, and frees the object.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_Delete(JorvelGraphicsDevice device);

/* Finds Direct3DCreate9 in the host's d3d9.dll module and creates a windowed
 * device on settings->window (hardware, then mixed, then software vertex
 * processing), sets the default sprite state and keeps the back buffer.
 * Result: 8-bit boolean, 1 when a device was created. Null handle: 0.
 * Null direct3D9, or a module without Direct3DCreate9: 0, the call may be
 * repeated. Null settings: 0, nothing created.
 * Succeeds once per object: 0 once it holds a Direct3D object, also after all
 * three creation attempts failed (then only Delete is left). */
JORVEL_EXPORT uint8_t JORVEL_CALL Jorvel_GraphicsDevice_Initialize(JorvelGraphicsDevice device,
                                                                   JorvelModule direct3D9,
                                                                   const JorvelDeviceSettings* settings);

/* Releases the back buffer, resets the device with new settings and, when
 * that succeeds, sets the default state again and re-fetches the back buffer.
 * Default-pool textures must be emptied first (Jorvel_Texture_Reset with a
 * null device). The stencil layer number is kept.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
 * Null settings: JORVEL_E_FAIL, nothing changes. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Reset(JorvelGraphicsDevice device,
                                                                    const JorvelDeviceSettings* settings);

/* Tells whether the device can draw: D3DERR_DEVICELOST while it cannot,
 * D3DERR_DEVICENOTRESET when it waits for Reset.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_TestCooperativeLevel(JorvelGraphicsDevice device);

/* Opens a scene.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_BeginScene(JorvelGraphicsDevice device);

/* Closes the scene.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_EndScene(JorvelGraphicsDevice device);

/* Presents the whole back buffer in the whole window.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Present(JorvelGraphicsDevice device);

/* Clears the render target to color; also clears the stencil to 0 when a
 * layer was opened since the last clear, which restarts the layer numbers.
 * The depth buffer is never cleared.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Clear(JorvelGraphicsDevice device, JorvelColor color);

/* Sets a platform render state (a D3DRS_ number and its value), unchecked.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetRenderState(JorvelGraphicsDevice device, uint32_t state,
                                                                    uint32_t value);

/* Binds the texture to stage 0.
 * Result: none. Null handle: nothing.
 * Null texture, or one never reset or emptied: stage 0 is unbound. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetTexture(JorvelGraphicsDevice device, JorvelTexture texture);

/* Sets the world, view or projection matrix (JORVEL_TRANSFORM_*); any other
 * code does nothing.
 * Result: none. Null handle: nothing.
 * Null matrix: nothing, no platform call. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetTransform(JorvelGraphicsDevice device, int32_t transform,
                                                                  const JorvelMatrix* matrix);

/* Sets the viewport.
 * Result: none. Null handle: nothing.
 * Null viewport: nothing, no platform call. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetViewport(JorvelGraphicsDevice device,
                                                                 const JorvelViewport* viewport);

/* Makes the texture's surface render target 0; the texture must have been
 * reset with D3DUSAGE_RENDERTARGET in the default pool.
 * Result: HRESULT, success mapped to 0. Null handle: JORVEL_E_FAIL.
 * Null texture, or one never reset or emptied: the back buffer. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_SetRenderTarget(JorvelGraphicsDevice device,
                                                                              JorvelTexture texture);

/* Copies sourceRect of the source's surface (system memory) to
 * destinationPoint of the destination's surface (default pool).
 * Result: none. Null handle: nothing.
 * Null source or destination, or either never reset or emptied: nothing, no
 * platform call. Null sourceRect: the whole source. Null destinationPoint:
 * the destination's origin. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_UpdateSurface(JorvelGraphicsDevice device, JorvelTexture source,
                                                                   const JorvelRect* sourceRect,
                                                                   JorvelTexture destination,
                                                                   const JorvelPoint* destinationPoint);

/* Copies the source texture (system memory) to the destination (default pool).
 * Result: none. Null handle: nothing.
 * Null source or destination, or either never reset or emptied: nothing, no
 * platform call. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_UpdateTexture(JorvelGraphicsDevice device, JorvelTexture source,
                                                                   JorvelTexture destination);

/* The platform's estimate of the texture memory left, in bytes.
 * Result: value. Null handle: 0. */
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(JorvelGraphicsDevice device);

/* Asks the device for its capabilities and fills caps; every call asks anew.
 * Result: 8-bit boolean, 1 when caps was filled. Null handle: 0, caps
 * untouched. Without a device, or when the platform refuses: 0, caps all zero.
 * Null caps: 0, nothing written. */
JORVEL_EXPORT uint8_t JORVEL_CALL Jorvel_GraphicsDevice_GetTextureCaps(JorvelGraphicsDevice device,
                                                                       JorvelTextureCaps* caps);

/* Draws sprites firstSprite .. firstSprite + spriteCount - 1 in one platform
 * call, straight from the host's arrays, which both start at sprite 0;
 * nothing is copied or kept. firstSprite + spriteCount must not exceed
 * JORVEL_MAX_SPRITES, and the arrays hold at least 4 (first + count) vertices
 * and 6 (first + count) indices: the library cannot check either.
 * Result: none. Null handle: nothing.
 * Null vertices or indices: nothing, no platform call. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_DrawSpritePrimitives(JorvelGraphicsDevice device,
                                                                          const JorvelSpriteVertex* vertices,
                                                                          const uint16_t* indices,
                                                                          uint32_t firstSprite,
                                                                          uint32_t spriteCount);

/* Sets the stencil states of a JorvelStencilMode (low byte of mode); any
 * other mode does nothing. The device needs settings->useStencil.
 * Result: HRESULT, 0 on success: 0 for every mode, or the platform's code
 * when the stencil clear of a 256th NewLayer fails. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_SetupStencil(JorvelGraphicsDevice device,
                                                                           uint8_t mode);

/* ---- Texture ------------------------------------------------------------- */

/* Creates an empty texture; no platform call.
 * Result: handle. */
JORVEL_EXPORT JorvelTexture JORVEL_CALL Jorvel_Texture_New(void);

/* Releases the surface and the texture and frees the object. A device that
 * still has it bound keeps its own reference until it binds another.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Texture_Delete(JorvelTexture texture);

/* Empties the texture, then creates one A8R8G8B8 level of size on the device
 * with usage (D3DUSAGE_DYNAMIC is dropped where the device lacks dynamic
 * textures) and pool (D3DPOOL_*), and keeps its level-0 surface.
 * Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, nothing released.
 * Null device, or one without a platform device: the texture is emptied, then
 * JORVEL_E_FAIL; this is how a host lets go of default-pool textures before
 * Jorvel_GraphicsDevice_Reset. Null size: emptied, then JORVEL_E_FAIL, as with
 * a null device. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Reset(JorvelTexture texture, JorvelGraphicsDevice device,
                                                             const JorvelTextureSize* size, uint32_t usage,
                                                             uint32_t pool);

/* Locks rect of the level-0 surface for reading and writing and reports where
 * its texels are; pair it with Jorvel_Texture_Unlock before drawing with,
 * resetting or deleting the texture.
 * Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, result untouched.
 * Otherwise result is zeroed first; an empty texture, or a rectangle with
 * right <= left or bottom <= top: JORVEL_E_FAIL, nothing locked.
 * Null rect: the whole surface. Null result: JORVEL_E_FAIL, nothing locked. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Lock(JorvelTexture texture, const JorvelRect* rect,
                                                            JorvelTextureLockResult* result);

/* Unlocks the level-0 surface.
 * Result: HRESULT, success mapped to 0. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Unlock(JorvelTexture texture);

/* ---- AudioDevice --------------------------------------------------------- */

/* Creates an unopened audio device; no platform call.
 * Result: handle. */
JORVEL_EXPORT JorvelAudioDevice JORVEL_CALL Jorvel_AudioDevice_New(void);

/* Releases the DirectSound object and frees the object; its sounds must be
 * deleted first.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_AudioDevice_Delete(JorvelAudioDevice device);

/* Finds DirectSoundCreate8 in the host's dsound.dll module, opens the default
 * playback device and sets priority cooperation on window (unchecked).
 * Result: HRESULT, success mapped to 0. Null handle: JORVEL_E_FAIL.
 * JORVEL_E_FAIL too once the device is open, and for a null directSound8 or
 * a module without DirectSoundCreate8; after those the call may be repeated. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_AudioDevice_Initialize(JorvelAudioDevice device,
                                                                      JorvelModule directSound8,
                                                                      JorvelWindow window);

/* ---- Sound --------------------------------------------------------------- */

/* Creates a sound without a buffer on device, with the format 2 channels,
 * 44100 samples per second, 16 bits, buffer size 0; no platform call. The
 * device must outlive the sound.
 * Result: handle.
 * Null device: allowed; such a sound never gets a buffer. */
JORVEL_EXPORT JorvelSound JORVEL_CALL Jorvel_Sound_New(JorvelAudioDevice device);

/* Stops and releases the buffer and frees the object.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Delete(JorvelSound sound);

/* Stores the format of the next buffer; an existing buffer keeps its own.
 * Result: none. Null handle: nothing.
 * Null format: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetFormat(JorvelSound sound, const JorvelSoundFormat* format);

/* Stores the size in bytes of the next buffer; 0 means no buffer.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetBufferSize(JorvelSound sound, uint32_t size);

/* Stores whether the next buffer keeps playing while another application has
 * the focus (DSBCAPS_GLOBALFOCUS); low byte only, not 0 for yes.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetKeepFocus(JorvelSound sound, uint8_t keepFocus);

/* Whether the sound has a device, a buffer and a buffer size other than 0.
 * Result: 32-bit boolean. Null handle: 0. */
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_IsBufferReady(JorvelSound sound);

/* Creates the buffer when there is none, from the format, size and focus then
 * in force (on an opened device, with a size other than 0), then copies size
 * bytes of data to offset; a span past the buffer's end goes on at its start.
 * Reads at most size bytes. Nothing is reported: Jorvel_Sound_IsBufferReady
 * tells whether a buffer exists.
 * Result: none. Null handle: nothing.
 * Null data with size > 0: nothing, no buffer created. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetData(JorvelSound sound, uint32_t offset, const void* data,
                                                    uint32_t size);

/* Stops and releases the buffer; the next Jorvel_Sound_SetData creates one
 * from the configuration then in force.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_ResetBuffer(JorvelSound sound);

/* Plays the buffer from its play position, looping when the low byte of loop
 * is not 0.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Play(JorvelSound sound, uint8_t loop);

/* Stops the buffer; the play position stays where it was.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Stop(JorvelSound sound);

/* Sets the volume in hundredths of a decibel, -10000 (silent) to 0 (full).
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetVolume(JorvelSound sound, int32_t volume);

/* Sets the pan, -10000 (left only) to 10000 (right only), 0 centred.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetPan(JorvelSound sound, int32_t pan);

/* Sets the playback rate in samples per second; 0 restores the format's.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetFrequency(JorvelSound sound, uint32_t frequency);

/* Moves the play position to a byte offset in the buffer.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetBufferPosition(JorvelSound sound, uint32_t position);

/* The play position, in bytes from the buffer's start.
 * Result: value, 0 when the platform refuses. Null handle: 0. */
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_GetBufferPosition(JorvelSound sound);

/* The platform's status flags (DSBSTATUS_PLAYING 0x1, DSBSTATUS_LOOPING 0x4,
 * DSBSTATUS_BUFFERLOST 0x2, ...).
 * Result: value, 0 when the platform refuses. Null handle: 0. */
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_GetStatus(JorvelSound sound);

/* ---- GamepadManager ------------------------------------------------------ */

/* Creates a manager with an empty list; no platform call.
 * Result: handle. */
JORVEL_EXPORT JorvelGamepadManager JORVEL_CALL Jorvel_GamepadManager_New(void);

/* Releases the DirectInput object and frees the list and the object. Gamepads
 * opened through it stay usable.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GamepadManager_Delete(JorvelGamepadManager manager);

/* Finds DirectInput8Create in the host's dinput8.dll module, creates the ANSI
 * DirectInput 8 object and lists the game controllers attached now, in the
 * platform's order; the list is never refreshed.
 * Result: HRESULT, unchanged (that of the listing). Null handle: JORVEL_E_FAIL.
 * JORVEL_E_FAIL too once initialised, and for a null directInput8 or instance
 * or a module without DirectInput8Create; after those the call may be
 * repeated. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GamepadManager_Initialize(JorvelGamepadManager manager,
                                                                         JorvelModule directInput8,
                                                                         JorvelInstance instance);

/* The number of controllers listed.
 * Result: value (signed). Null handle: 0. */
JORVEL_EXPORT int32_t JORVEL_CALL Jorvel_GamepadManager_GetDeviceCount(JorvelGamepadManager manager);

/* Copies the listed record at index into info; an index at or past the count
 * gives 536 zero bytes.
 * Result: none. Null handle: nothing, info untouched.
 * Null info: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GamepadManager_GetDeviceInfo(JorvelGamepadManager manager, uint32_t index,
                                                                   JorvelGamepadDeviceInfo* info);

/* ---- Gamepad ------------------------------------------------------------- */

/* Creates an unbound gamepad; no platform call.
 * Result: handle. */
JORVEL_EXPORT JorvelGamepad JORVEL_CALL Jorvel_Gamepad_New(void);

/* Unacquires and releases the controller and frees the object.
 * Result: none. Null handle: nothing. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Gamepad_Delete(JorvelGamepad gamepad);

/* Opens the controller instanceGuid through an initialised manager, which is
 * used only during the call: sets the gamepad data format, the range
 * -1000..1000 on every absolute axis, reads the capabilities and sets
 * non-exclusive foreground cooperation on window.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
 * JORVEL_E_FAIL too once a controller is held (also after a failure past its
 * creation: delete such a gamepad), for a null manager or one without
 * DirectInput, and for a null instanceGuid, with no platform call. A non-null
 * instanceGuid and window go to the platform unread. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Gamepad_Initialize(JorvelGamepad gamepad, JorvelWindow window,
                                                                  JorvelGamepadManager manager,
                                                                  const JorvelGuid* instanceGuid);

/* Acquires the controller, polls it when it needs polling and reads its state
 * into state.
 * Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL, state untouched.
 * Without a controller, or when the platform fails: the failure
 * (JORVEL_E_FAIL without one) and 24 zero bytes.
 * Null state: JORVEL_E_FAIL, no platform call. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Gamepad_GetState(JorvelGamepad gamepad, JorvelGamepadState* state);

/* The number of buttons the controller reports, which may exceed 16; 0
 * before its capabilities were read.
 * Result: value. Null handle: 0. */
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Gamepad_GetButtonCount(JorvelGamepad gamepad);

/* ---- The export list ------------------------------------------------------
 * Every export once, in the order of the declarations above: X(name) for each.
 * The build checks it against the declarations, the .def file and the DLL. */

#define JORVEL_EXPORT_LIST(X)                            \
    X(Jorvel_GraphicsDevice_New)                         \
    X(Jorvel_GraphicsDevice_Delete)                      \
    X(Jorvel_GraphicsDevice_Initialize)                  \
    X(Jorvel_GraphicsDevice_Reset)                       \
    X(Jorvel_GraphicsDevice_TestCooperativeLevel)        \
    X(Jorvel_GraphicsDevice_BeginScene)                  \
    X(Jorvel_GraphicsDevice_EndScene)                    \
    X(Jorvel_GraphicsDevice_Present)                     \
    X(Jorvel_GraphicsDevice_Clear)                       \
    X(Jorvel_GraphicsDevice_SetRenderState)              \
    X(Jorvel_GraphicsDevice_SetTexture)                  \
    X(Jorvel_GraphicsDevice_SetTransform)                \
    X(Jorvel_GraphicsDevice_SetViewport)                 \
    X(Jorvel_GraphicsDevice_SetRenderTarget)             \
    X(Jorvel_GraphicsDevice_UpdateSurface)               \
    X(Jorvel_GraphicsDevice_UpdateTexture)               \
    X(Jorvel_GraphicsDevice_GetAvailableTextureMemorySize) \
    X(Jorvel_GraphicsDevice_GetTextureCaps)              \
    X(Jorvel_GraphicsDevice_DrawSpritePrimitives)        \
    X(Jorvel_GraphicsDevice_SetupStencil)                \
    X(Jorvel_Texture_New)                                \
    X(Jorvel_Texture_Delete)                             \
    X(Jorvel_Texture_Reset)                              \
    X(Jorvel_Texture_Lock)                               \
    X(Jorvel_Texture_Unlock)                             \
    X(Jorvel_AudioDevice_New)                            \
    X(Jorvel_AudioDevice_Delete)                         \
    X(Jorvel_AudioDevice_Initialize)                     \
    X(Jorvel_Sound_New)                                  \
    X(Jorvel_Sound_Delete)                               \
    X(Jorvel_Sound_SetFormat)                            \
    X(Jorvel_Sound_SetBufferSize)                        \
    X(Jorvel_Sound_SetKeepFocus)                         \
    X(Jorvel_Sound_IsBufferReady)                        \
    X(Jorvel_Sound_SetData)                              \
    X(Jorvel_Sound_ResetBuffer)                          \
    X(Jorvel_Sound_Play)                                 \
    X(Jorvel_Sound_Stop)                                 \
    X(Jorvel_Sound_SetVolume)                            \
    X(Jorvel_Sound_SetPan)                               \
    X(Jorvel_Sound_SetFrequency)                         \
    X(Jorvel_Sound_SetBufferPosition)                    \
    X(Jorvel_Sound_GetBufferPosition)                    \
    X(Jorvel_Sound_GetStatus)                            \
    X(Jorvel_GamepadManager_New)                         \
    X(Jorvel_GamepadManager_Delete)                      \
    X(Jorvel_GamepadManager_Initialize)                  \
    X(Jorvel_GamepadManager_GetDeviceCount)              \
    X(Jorvel_GamepadManager_GetDeviceInfo)               \
    X(Jorvel_Gamepad_New)                                \
    X(Jorvel_Gamepad_Delete)                             \
    X(Jorvel_Gamepad_Initialize)                         \
    X(Jorvel_Gamepad_GetState)                           \
    X(Jorvel_Gamepad_GetButtonCount)

/* ---- Function-pointer types ----------------------------------------------
 * PFN_<export>: the type of each export, for hosts that load JorvelApi.dll
 * with LoadLibrary and look the exports up with GetProcAddress. */

typedef JorvelGraphicsDevice(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_New)(void);
typedef void(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_Delete)(JorvelGraphicsDevice device);
typedef uint8_t(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_Initialize)(JorvelGraphicsDevice device,
                                                                    JorvelModule direct3D9,
                                                                    const JorvelDeviceSettings* settings);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_Reset)(JorvelGraphicsDevice device,
                                                                     const JorvelDeviceSettings* settings);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_TestCooperativeLevel)(JorvelGraphicsDevice device);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_BeginScene)(JorvelGraphicsDevice device);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_EndScene)(JorvelGraphicsDevice device);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_Present)(JorvelGraphicsDevice device);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_Clear)(JorvelGraphicsDevice device, JorvelColor color);
typedef void(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_SetRenderState)(JorvelGraphicsDevice device, uint32_t state,
                                                                     uint32_t value);
typedef void(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_SetTexture)(JorvelGraphicsDevice device, JorvelTexture texture);
typedef void(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_SetTransform)(JorvelGraphicsDevice device, int32_t transform,
                                                                   const JorvelMatrix* matrix);
typedef void(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_SetViewport)(JorvelGraphicsDevice device,
                                                                  const JorvelViewport* viewport);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_SetRenderTarget)(JorvelGraphicsDevice device,
                                                                               JorvelTexture texture);
typedef void(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_UpdateSurface)(JorvelGraphicsDevice device, JorvelTexture source,
                                                                    const JorvelRect* sourceRect,
                                                                    JorvelTexture destination,
                                                                    const JorvelPoint* destinationPoint);
typedef void(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_UpdateTexture)(JorvelGraphicsDevice device, JorvelTexture source,
                                                                    JorvelTexture destination);
typedef uint32_t(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_GetAvailableTextureMemorySize)(JorvelGraphicsDevice device);
typedef uint8_t(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_GetTextureCaps)(JorvelGraphicsDevice device,
                                                                        JorvelTextureCaps* caps);
typedef void(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_DrawSpritePrimitives)(JorvelGraphicsDevice device,
                                                                           const JorvelSpriteVertex* vertices,
                                                                           const uint16_t* indices,
                                                                           uint32_t firstSprite,
                                                                           uint32_t spriteCount);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GraphicsDevice_SetupStencil)(JorvelGraphicsDevice device, uint8_t mode);
typedef JorvelTexture(JORVEL_CALL* PFN_Jorvel_Texture_New)(void);
typedef void(JORVEL_CALL* PFN_Jorvel_Texture_Delete)(JorvelTexture texture);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_Texture_Reset)(JorvelTexture texture, JorvelGraphicsDevice device,
                                                              const JorvelTextureSize* size, uint32_t usage,
                                                              uint32_t pool);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_Texture_Lock)(JorvelTexture texture, const JorvelRect* rect,
                                                             JorvelTextureLockResult* result);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_Texture_Unlock)(JorvelTexture texture);
typedef JorvelAudioDevice(JORVEL_CALL* PFN_Jorvel_AudioDevice_New)(void);
typedef void(JORVEL_CALL* PFN_Jorvel_AudioDevice_Delete)(JorvelAudioDevice device);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_AudioDevice_Initialize)(JorvelAudioDevice device,
                                                                       JorvelModule directSound8,
                                                                       JorvelWindow window);
typedef JorvelSound(JORVEL_CALL* PFN_Jorvel_Sound_New)(JorvelAudioDevice device);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_Delete)(JorvelSound sound);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_SetFormat)(JorvelSound sound, const JorvelSoundFormat* format);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_SetBufferSize)(JorvelSound sound, uint32_t size);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_SetKeepFocus)(JorvelSound sound, uint8_t keepFocus);
typedef uint32_t(JORVEL_CALL* PFN_Jorvel_Sound_IsBufferReady)(JorvelSound sound);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_SetData)(JorvelSound sound, uint32_t offset, const void* data,
                                                     uint32_t size);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_ResetBuffer)(JorvelSound sound);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_Play)(JorvelSound sound, uint8_t loop);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_Stop)(JorvelSound sound);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_Sound_SetVolume)(JorvelSound sound, int32_t volume);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_Sound_SetPan)(JorvelSound sound, int32_t pan);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_Sound_SetFrequency)(JorvelSound sound, uint32_t frequency);
typedef void(JORVEL_CALL* PFN_Jorvel_Sound_SetBufferPosition)(JorvelSound sound, uint32_t position);
typedef uint32_t(JORVEL_CALL* PFN_Jorvel_Sound_GetBufferPosition)(JorvelSound sound);
typedef uint32_t(JORVEL_CALL* PFN_Jorvel_Sound_GetStatus)(JorvelSound sound);
typedef JorvelGamepadManager(JORVEL_CALL* PFN_Jorvel_GamepadManager_New)(void);
typedef void(JORVEL_CALL* PFN_Jorvel_GamepadManager_Delete)(JorvelGamepadManager manager);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_GamepadManager_Initialize)(JorvelGamepadManager manager,
                                                                          JorvelModule directInput8,
                                                                          JorvelInstance instance);
typedef int32_t(JORVEL_CALL* PFN_Jorvel_GamepadManager_GetDeviceCount)(JorvelGamepadManager manager);
typedef void(JORVEL_CALL* PFN_Jorvel_GamepadManager_GetDeviceInfo)(JorvelGamepadManager manager, uint32_t index,
                                                                    JorvelGamepadDeviceInfo* info);
typedef JorvelGamepad(JORVEL_CALL* PFN_Jorvel_Gamepad_New)(void);
typedef void(JORVEL_CALL* PFN_Jorvel_Gamepad_Delete)(JorvelGamepad gamepad);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_Gamepad_Initialize)(JorvelGamepad gamepad, JorvelWindow window,
                                                                   JorvelGamepadManager manager,
                                                                   const JorvelGuid* instanceGuid);
typedef JorvelHResult(JORVEL_CALL* PFN_Jorvel_Gamepad_GetState)(JorvelGamepad gamepad, JorvelGamepadState* state);
typedef uint32_t(JORVEL_CALL* PFN_Jorvel_Gamepad_GetButtonCount)(JorvelGamepad gamepad);

/* ---- Short names ----------------------------------------------------------
 * The unprefixed names of earlier versions, for hosts written against them.
 * Define JORVEL_NO_SHORT_NAMES to leave them out. */

#ifndef JORVEL_NO_SHORT_NAMES
typedef JorvelDeviceSettings DeviceSettings;
typedef JorvelTextureCaps TextureCaps;
typedef JorvelSpriteVertex SpriteVertex;
typedef JorvelTextureSize TextureSize;
typedef JorvelTextureLockResult TextureLockResult;
typedef JorvelSoundFormat SoundFormat;
typedef JorvelGamepadDeviceInfo GamepadDeviceInfo;
typedef JorvelGamepadState GamepadState;
typedef JorvelStencilMode StencilMode;
#define StencilMode_NewLayer JorvelStencilMode_NewLayer
#define StencilMode_InsideLayer JorvelStencilMode_InsideLayer
#define StencilMode_Off JorvelStencilMode_Off
#endif

#endif /* JORVEL_API_H */
