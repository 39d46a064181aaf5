/*
 * JorvelApi: a thin bridge from a host program to Direct3D 9, DirectSound 8
 * and DirectInput 8 on 32-bit Windows.
 *
 * ABI, in short:
 * - Every export is C linkage, __cdecl, with an undecorated name
 *   (Jorvel_<Class>_<Operation>); JORVEL_CALL marks the convention at each
 *   declaration.
 * - Objects are opaque handles from the New functions, freed by Delete.
 *   0 is the null handle; every function accepts it and returns the result
 *   listed for it, writing nothing.
 * - The library loads no module. The host loads d3d9.dll, dsound.dll and
 *   dinput8.dll and passes their module handles to the Initialize functions.
 * - Results: JorvelHResult is the platform's signed 32-bit HRESULT (negative
 *   means failure; JORVEL_E_FAIL is the library's own refusal). 8-bit booleans
 *   are returned as uint8_t (1 or 0). 8-bit arguments are declared uint8_t:
 *   only their low byte is read.
 * - Every record below is little-endian with 1-byte packing; its size and
 *   offsets are checked at compile time. Pointer-sized fields widen from 4 to
 *   8 bytes in the 64-bit DLL, so DeviceSettings and TextureLockResult grow by
 *   4 bytes there; every other record is the same in both.
 *
 * Valid C99 and C++.
 */
#ifndef JORVEL_API_H
#define JORVEL_API_H

#include <stddef.h>
#include <stdint.h>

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

#define JORVEL_S_OK ((JorvelHResult)0)
#define JORVEL_E_FAIL ((JorvelHResult)(-2147467259)) /* 0x80004005 */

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

typedef struct JorvelGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} JorvelGuid;

typedef struct JorvelRect { /* right and bottom are exclusive */
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} JorvelRect;

typedef struct JorvelPoint {
    int32_t x;
    int32_t y;
} JorvelPoint;

typedef struct JorvelMatrix { /* row-major */
    float m[4][4];
} JorvelMatrix;

typedef struct JorvelViewport {
    uint32_t x;
    uint32_t y;
    uint32_t width;
    uint32_t height;
    float minZ;
    float maxZ;
} JorvelViewport;

/* ---- Graphics records --------------------------------------------------- */

/* 13 bytes (17 in the 64-bit DLL). A host that declares it with 4-byte
 * alignment has 3 padding bytes after useStencil; the library never reads them. */
typedef struct DeviceSettings {
    JorvelWindow window;
    uint32_t backBufferWidth;
    uint32_t backBufferHeight;
    uint8_t useStencil; /* not 0: an automatic D24S8 depth-stencil buffer */
} DeviceSettings;

/* 10 bytes; the 32-bit fields are unaligned. */
typedef struct TextureCaps {
    uint8_t nonPowerOfTwo;
    uint8_t nonSquare;
    uint32_t maxWidth;
    uint32_t maxHeight;
} TextureCaps;

/* 24 bytes: the vertex format XYZ | DIFFUSE | TEX1 (0x142). Four per sprite;
 * sprite k owns vertices 4k..4k+3 and the six 16-bit indices 6k..6k+5, whose
 * values are absolute vertex numbers. */
typedef struct SpriteVertex {
    float x;
    float y;
    float z;
    JorvelColor diffuse;
    float u;
    float v;
} SpriteVertex;

/* 8 bytes. */
typedef struct TextureSize {
    uint32_t width;
    uint32_t height;
} TextureSize;

/* 8 bytes (12 in the 64-bit DLL): pointer first, then pitch (the reverse of
 * D3DLOCKED_RECT). Row r of the locked rectangle starts at bits + r * pitch. */
typedef struct TextureLockResult {
    void* bits;
    int32_t pitch;
} TextureLockResult;

/* ---- Audio records ------------------------------------------------------ */

/* 8 bytes; samplesPerSecond is unaligned at offset 2. */
typedef struct SoundFormat {
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint16_t bitsPerSample;
} SoundFormat;

/* ---- Input records ------------------------------------------------------ */

/* 536 bytes. The address of the record is the address of its instance GUID. */
typedef struct GamepadDeviceInfo {
    JorvelGuid instanceGuid;
    char instanceName[260]; /* NUL-terminated, system code page; all 260 bytes as listed */
    uint8_t reserved[260];  /* zero */
} GamepadDeviceInfo;

/* 24 bytes: X and Y in -1000..1000, then 16 button bytes. */
typedef struct GamepadState {
    int32_t x;
    int32_t y;
    uint8_t buttons[16];
} GamepadState;

#pragma pack(pop)

JORVEL_CHECK_SIZE(JorvelGuid, 16);
JORVEL_CHECK_OFFSET(JorvelGuid, data2, 4);
JORVEL_CHECK_OFFSET(JorvelGuid, data3, 6);
JORVEL_CHECK_OFFSET(JorvelGuid, data4, 8);
JORVEL_CHECK_SIZE(JorvelRect, 16);
JORVEL_CHECK_OFFSET(JorvelRect, top, 4);
JORVEL_CHECK_OFFSET(JorvelRect, right, 8);
JORVEL_CHECK_OFFSET(JorvelRect, bottom, 12);
JORVEL_CHECK_SIZE(JorvelPoint, 8);
JORVEL_CHECK_OFFSET(JorvelPoint, y, 4);
JORVEL_CHECK_SIZE(JorvelMatrix, 64);
JORVEL_CHECK_SIZE(JorvelViewport, 24);
JORVEL_CHECK_OFFSET(JorvelViewport, width, 8);
JORVEL_CHECK_OFFSET(JorvelViewport, minZ, 16);
JORVEL_CHECK_OFFSET(JorvelViewport, maxZ, 20);

JORVEL_STATIC_ASSERT(sizeof(void*) == 4 || sizeof(void*) == 8, pointer_size);
JORVEL_CHECK_SIZE(DeviceSettings, JORVEL_LAYOUT(13, 17));
JORVEL_CHECK_OFFSET(DeviceSettings, backBufferWidth, JORVEL_LAYOUT(4, 8));
JORVEL_CHECK_OFFSET(DeviceSettings, backBufferHeight, JORVEL_LAYOUT(8, 12));
JORVEL_CHECK_OFFSET(DeviceSettings, useStencil, JORVEL_LAYOUT(12, 16));
JORVEL_CHECK_SIZE(TextureCaps, 10);
JORVEL_CHECK_OFFSET(TextureCaps, nonSquare, 1);
JORVEL_CHECK_OFFSET(TextureCaps, maxWidth, 2);
JORVEL_CHECK_OFFSET(TextureCaps, maxHeight, 6);
JORVEL_CHECK_SIZE(SpriteVertex, 24);
JORVEL_CHECK_OFFSET(SpriteVertex, z, 8);
JORVEL_CHECK_OFFSET(SpriteVertex, diffuse, 12);
JORVEL_CHECK_OFFSET(SpriteVertex, u, 16);
JORVEL_CHECK_OFFSET(SpriteVertex, v, 20);
JORVEL_CHECK_SIZE(TextureSize, 8);
JORVEL_CHECK_OFFSET(TextureSize, height, 4);
JORVEL_CHECK_SIZE(TextureLockResult, JORVEL_LAYOUT(8, 12));
JORVEL_CHECK_OFFSET(TextureLockResult, pitch, JORVEL_LAYOUT(4, 8));
JORVEL_CHECK_SIZE(SoundFormat, 8);
JORVEL_CHECK_OFFSET(SoundFormat, samplesPerSecond, 2);
JORVEL_CHECK_OFFSET(SoundFormat, bitsPerSample, 6);
JORVEL_CHECK_SIZE(GamepadDeviceInfo, 536);
JORVEL_CHECK_OFFSET(GamepadDeviceInfo, instanceName, 16);
JORVEL_CHECK_OFFSET(GamepadDeviceInfo, reserved, 276);
JORVEL_CHECK_SIZE(GamepadState, 24);
JORVEL_CHECK_OFFSET(GamepadState, y, 4);
JORVEL_CHECK_OFFSET(GamepadState, buttons, 8);

/* ---- Constants ------------------------------------------------------------ */

/* Transform codes of Jorvel_GraphicsDevice_SetTransform. */
#define JORVEL_TRANSFORM_WORLD 0
#define JORVEL_TRANSFORM_VIEW 1
#define JORVEL_TRANSFORM_PROJECTION 2

/* Modes of Jorvel_GraphicsDevice_SetupStencil. */
typedef enum StencilMode {
    StencilMode_NewLayer = 0,    /* open the next layer (1..255): drawing writes its number */
    StencilMode_InsideLayer = 1, /* draw only where the stencil holds the current layer */
    StencilMode_Off = 2          /* stencil test off */
} StencilMode;

/* The most sprites one run can address with 16-bit indices. */
#define JORVEL_MAX_SPRITES 16384

/* ---- GraphicsDevice ------------------------------------------------------ */

JORVEL_EXPORT JorvelGraphicsDevice JORVEL_CALL Jorvel_GraphicsDevice_New(void);
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_Delete(JorvelGraphicsDevice device);
/* 1 when a device was created on settings->window, else 0. */
JORVEL_EXPORT uint8_t JORVEL_CALL Jorvel_GraphicsDevice_Initialize(JorvelGraphicsDevice device,
                                                                   JorvelModule direct3D9,
                                                                   const DeviceSettings* settings);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Reset(JorvelGraphicsDevice device,
                                                                    const DeviceSettings* settings);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_TestCooperativeLevel(JorvelGraphicsDevice device);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_BeginScene(JorvelGraphicsDevice device);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_EndScene(JorvelGraphicsDevice device);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Present(JorvelGraphicsDevice device);
/* Also clears the stencil when a layer was opened since the last clear. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Clear(JorvelGraphicsDevice device, JorvelColor color);
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetRenderState(JorvelGraphicsDevice device, uint32_t state,
                                                                    uint32_t value);
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetTexture(JorvelGraphicsDevice device, JorvelTexture texture);
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetTransform(JorvelGraphicsDevice device, int32_t transform,
                                                                  const JorvelMatrix* matrix);
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_SetViewport(JorvelGraphicsDevice device,
                                                                 const JorvelViewport* viewport);
/* A null texture, or one without a surface, selects the back buffer. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_SetRenderTarget(JorvelGraphicsDevice device,
                                                                              JorvelTexture texture);
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_UpdateSurface(JorvelGraphicsDevice device, JorvelTexture source,
                                                                   const JorvelRect* sourceRect,
                                                                   JorvelTexture destination,
                                                                   const JorvelPoint* destinationPoint);
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_UpdateTexture(JorvelGraphicsDevice device, JorvelTexture source,
                                                                   JorvelTexture destination);
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(JorvelGraphicsDevice device);
JORVEL_EXPORT uint8_t JORVEL_CALL Jorvel_GraphicsDevice_GetTextureCaps(JorvelGraphicsDevice device,
                                                                       TextureCaps* caps);
/* Draws sprites firstSprite .. firstSprite + spriteCount - 1 in one platform
 * call. vertices and indices start at sprite 0; firstSprite + spriteCount must
 * not exceed JORVEL_MAX_SPRITES. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_DrawSpritePrimitives(JorvelGraphicsDevice device,
                                                                          const SpriteVertex* vertices,
                                                                          const uint16_t* indices,
                                                                          uint32_t firstSprite,
                                                                          uint32_t spriteCount);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_SetupStencil(JorvelGraphicsDevice device,
                                                                           uint8_t mode);

/* ---- Texture ------------------------------------------------------------- */

JORVEL_EXPORT JorvelTexture JORVEL_CALL Jorvel_Texture_New(void);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Texture_Delete(JorvelTexture texture);
/* (Re)creates one A8R8G8B8 level; a null device only empties the texture. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Reset(JorvelTexture texture, JorvelGraphicsDevice device,
                                                             const TextureSize* size, uint32_t usage, uint32_t pool);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Lock(JorvelTexture texture, const JorvelRect* rect,
                                                            TextureLockResult* result);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Texture_Unlock(JorvelTexture texture);

/* ---- AudioDevice --------------------------------------------------------- */

JORVEL_EXPORT JorvelAudioDevice JORVEL_CALL Jorvel_AudioDevice_New(void);
JORVEL_EXPORT void JORVEL_CALL Jorvel_AudioDevice_Delete(JorvelAudioDevice device);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_AudioDevice_Initialize(JorvelAudioDevice device,
                                                                      JorvelModule directSound8,
                                                                      JorvelWindow window);

/* ---- Sound --------------------------------------------------------------- */

/* The device must outlive the sound. */
JORVEL_EXPORT JorvelSound JORVEL_CALL Jorvel_Sound_New(JorvelAudioDevice device);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Delete(JorvelSound sound);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetFormat(JorvelSound sound, const SoundFormat* format);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetBufferSize(JorvelSound sound, uint32_t size);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetKeepFocus(JorvelSound sound, uint8_t keepFocus);
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_IsBufferReady(JorvelSound sound);
/* The first upload creates the platform buffer from the configuration then in
 * force; reads at most size bytes of data. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetData(JorvelSound sound, uint32_t offset, const void* data,
                                                    uint32_t size);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_ResetBuffer(JorvelSound sound);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Play(JorvelSound sound, uint8_t loop);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_Stop(JorvelSound sound);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetVolume(JorvelSound sound, int32_t volume);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetPan(JorvelSound sound, int32_t pan);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Sound_SetFrequency(JorvelSound sound, uint32_t frequency);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Sound_SetBufferPosition(JorvelSound sound, uint32_t position);
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_GetBufferPosition(JorvelSound sound);
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Sound_GetStatus(JorvelSound sound);

/* ---- GamepadManager ------------------------------------------------------ */

JORVEL_EXPORT JorvelGamepadManager JORVEL_CALL Jorvel_GamepadManager_New(void);
JORVEL_EXPORT void JORVEL_CALL Jorvel_GamepadManager_Delete(JorvelGamepadManager manager);
/* Lists the game controllers attached now; the list is never refreshed. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GamepadManager_Initialize(JorvelGamepadManager manager,
                                                                         JorvelModule directInput8,
                                                                         JorvelInstance instance);
JORVEL_EXPORT int32_t JORVEL_CALL Jorvel_GamepadManager_GetDeviceCount(JorvelGamepadManager manager);
/* An index out of range gives 536 zero bytes. */
JORVEL_EXPORT void JORVEL_CALL Jorvel_GamepadManager_GetDeviceInfo(JorvelGamepadManager manager, uint32_t index,
                                                                   GamepadDeviceInfo* info);

/* ---- Gamepad ------------------------------------------------------------- */

JORVEL_EXPORT JorvelGamepad JORVEL_CALL Jorvel_Gamepad_New(void);
JORVEL_EXPORT void JORVEL_CALL Jorvel_Gamepad_Delete(JorvelGamepad gamepad);
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Gamepad_Initialize(JorvelGamepad gamepad, JorvelWindow window,
                                                                  JorvelGamepadManager manager,
                                                                  const JorvelGuid* instanceGuid);
/* On failure the 24 bytes of state are zero. */
JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_Gamepad_GetState(JorvelGamepad gamepad, GamepadState* state);
JORVEL_EXPORT uint32_t JORVEL_CALL Jorvel_Gamepad_GetButtonCount(JorvelGamepad gamepad);

#endif /* JORVEL_API_H */
