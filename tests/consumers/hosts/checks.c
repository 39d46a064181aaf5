/*
 * What a consumer must see through the DLL it linked: an object of every
 * class is made and deleted, and the library's own refusals come back as the
 * header states them. Needs no C runtime, since the MSVC-style host has none.
 */
#include "JorvelApi.h"
#include "checks.h"

#define CHECK(condition) \
    do { \
        if (!(condition)) return __LINE__; \
    } while (0)

static int all_bytes_are(const void* block, unsigned size, unsigned char value)
{
    const unsigned char* bytes = (const unsigned char*)block;
    unsigned i;
    for (i = 0; i < size; ++i)
        if (bytes[i] != value) return 0;
    return 1;
}

static void fill(void* block, unsigned size, unsigned char value)
{
    volatile unsigned char* bytes = (volatile unsigned char*)block;
    unsigned i;
    for (i = 0; i < size; ++i) bytes[i] = value;
}

int jorvel_consumer_checks(void)
{
    JorvelGraphicsDevice device = Jorvel_GraphicsDevice_New();
    JorvelTexture texture = Jorvel_Texture_New();
    JorvelAudioDevice audio = Jorvel_AudioDevice_New();
    JorvelSound sound = Jorvel_Sound_New(audio);
    JorvelGamepadManager manager = Jorvel_GamepadManager_New();
    JorvelGamepad gamepad = Jorvel_Gamepad_New();
    DeviceSettings settings = {0, 64, 64, 0};
    JorvelRect rect = {0, 0, 1, 1};
    TextureLockResult lock;
    GamepadDeviceInfo info;

    CHECK(device && texture && audio && sound && manager && gamepad);

    /* Null handles: the refusal, nothing written. */
    CHECK(Jorvel_GraphicsDevice_BeginScene(0) == JORVEL_E_FAIL);
    CHECK(Jorvel_Texture_Unlock(0) == JORVEL_E_FAIL);
    CHECK(Jorvel_AudioDevice_Initialize(0, 0, 0) == JORVEL_E_FAIL);
    CHECK(Jorvel_Sound_GetStatus(0) == 0);
    CHECK(Jorvel_GamepadManager_GetDeviceCount(0) == 0);
    CHECK(Jorvel_Gamepad_GetButtonCount(0) == 0);
    fill(&info, sizeof info, 0x5A);
    Jorvel_GamepadManager_GetDeviceInfo(0, 0, &info);
    CHECK(all_bytes_are(&info, sizeof info, 0x5A));

    /* No platform module: the library refuses before any platform call. */
    CHECK(Jorvel_GraphicsDevice_Initialize(device, 0, &settings) == 0);
    CHECK(Jorvel_AudioDevice_Initialize(audio, 0, 0) == JORVEL_E_FAIL);
    CHECK(Jorvel_GamepadManager_Initialize(manager, 0, 0) == JORVEL_E_FAIL);

    /* Objects without platform objects answer from their own state. */
    CHECK(Jorvel_Sound_IsBufferReady(sound) == 0);
    fill(&lock, sizeof lock, 0x5A);
    CHECK(Jorvel_Texture_Lock(texture, &rect, &lock) == JORVEL_E_FAIL);
    CHECK(all_bytes_are(&lock, sizeof lock, 0));
    CHECK(Jorvel_GamepadManager_GetDeviceCount(manager) == 0);
    fill(&info, sizeof info, 0x5A);
    Jorvel_GamepadManager_GetDeviceInfo(manager, 0, &info);
    CHECK(all_bytes_are(&info, sizeof info, 0));

    Jorvel_Gamepad_Delete(gamepad);
    Jorvel_GamepadManager_Delete(manager);
    Jorvel_Sound_Delete(sound);
    Jorvel_AudioDevice_Delete(audio);
    Jorvel_Texture_Delete(texture);
    Jorvel_GraphicsDevice_Delete(device);
    return 0;
}
