// Bad pointers on Wine's real Direct3D 9, DirectSound and DirectInput: every
// null record the library would read or write, a null matrix and viewport,
// and copies between textures that hold no platform object. Each call must
// come back with its refusal, and the host must live on to use the objects.
#include <cstring>

#include "doctest_main.h"
#include "graphics_helpers.h"
#include "stand_in_dinput.h"

namespace {

using host::kFail;

TEST_CASE("null records on the graphics device and textures are refused, and the objects still work") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;

    // Initialize without settings makes no Direct3D object: the same handle opens later.
    JorvelGraphicsDevice fresh = api.Jorvel_GraphicsDevice_New();
    CHECK(api.Jorvel_GraphicsDevice_Initialize(fresh, device.d3d9, nullptr) == 0);
    CHECK(api.Jorvel_GraphicsDevice_GetTextureCaps(fresh, nullptr) == 0);
    const JorvelDeviceSettings settings = host::Settings(device.window.Handle(), 320, 240, true);
    CHECK(api.Jorvel_GraphicsDevice_Initialize(fresh, device.d3d9, &settings) == 1);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(fresh) == 0);
    api.Jorvel_GraphicsDevice_Delete(fresh);

    // Reset without settings keeps the back buffer, so the render target can return to it.
    CHECK(api.Jorvel_GraphicsDevice_Reset(device.handle, nullptr) == kFail);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device.handle) == 0);
    CHECK(api.Jorvel_GraphicsDevice_SetRenderTarget(device.handle, nullptr) == 0);
    CHECK(api.Jorvel_GraphicsDevice_GetTextureCaps(device.handle, nullptr) == 0);

    // A null matrix or viewport changes nothing: the pixel projection stays.
    for (int32_t code : {JORVEL_TRANSFORM_WORLD, JORVEL_TRANSFORM_VIEW, JORVEL_TRANSFORM_PROJECTION})
        api.Jorvel_GraphicsDevice_SetTransform(device.handle, code, nullptr);
    api.Jorvel_GraphicsDevice_SetViewport(device.handle, nullptr);

    gfx::Texture texture;
    CHECK(api.Jorvel_Texture_Reset(texture.handle, device.handle, nullptr, 0, gfx::kPoolManaged) == kFail);
    REQUIRE(texture.Reset(device.handle, 16, 16, 0, gfx::kPoolManaged) == 0);
    const JorvelRect rect{0, 0, 16, 16};
    CHECK(api.Jorvel_Texture_Lock(texture.handle, &rect, nullptr) == kFail);
    CHECK(api.Jorvel_Texture_Lock(texture.handle, nullptr, nullptr) == kFail);
    // Nothing was left locked: a lock of the whole surface (null rectangle) goes through.
    JorvelTextureLockResult locked{};
    REQUIRE(api.Jorvel_Texture_Lock(texture.handle, nullptr, &locked) == 0);
    CHECK(locked.bits != nullptr);
    CHECK(locked.pitch >= 16 * 4);
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(locked.bits) + y * locked.pitch);
        for (int x = 0; x < 16; ++x) row[x] = 0xFF30A050;
    }
    CHECK(api.Jorvel_Texture_Unlock(texture.handle) == 0);
    // Reset with a device but no size empties the texture.
    CHECK(api.Jorvel_Texture_Reset(texture.handle, device.handle, nullptr, 0, gfx::kPoolManaged) == kFail);
    CHECK(api.Jorvel_Texture_Lock(texture.handle, nullptr, &locked) == kFail);
    REQUIRE(texture.Reset(device.handle, 16, 16, 0, gfx::kPoolManaged) == 0);
    REQUIRE(gfx::Fill(texture.handle, rect, 0xFF30A050) == 0);

    // The frame is drawn as if none of the above had happened.
    const gfx::Screen screen = gfx::DrawTextured(device, texture.handle, 64, 64);
    CHECK_PIXEL(screen, 32, 32, 0x30A050u);
    CHECK_PIXEL(screen, 200, 150, 0x000000u);
}

TEST_CASE("copies with a texture that was never made are skipped") {
    gfx::Device device(160, 120);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    gfx::Texture made;
    REQUIRE(made.Reset(device.handle, 16, 16, 0, gfx::kPoolSystemMem) == 0);
    gfx::Texture never;
    api.Jorvel_GraphicsDevice_UpdateSurface(device.handle, never.handle, nullptr, made.handle, nullptr);
    api.Jorvel_GraphicsDevice_UpdateSurface(device.handle, made.handle, nullptr, never.handle, nullptr);
    api.Jorvel_GraphicsDevice_UpdateTexture(device.handle, never.handle, made.handle);
    api.Jorvel_GraphicsDevice_UpdateTexture(device.handle, made.handle, never.handle);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device.handle) == 0);
}

TEST_CASE_FIXTURE(gfx::UploadedHalves, "the device-loss road with copies to and from the emptied textures") {
    auto& api = device.api;
    gfx::CheckHalves(device, texture);

    // The default-pool texture is emptied for the reset; a host that copies
    // into it, or out of it, before re-creating it gets no copy and no crash.
    CHECK(texture.Reset(nullptr, 32, 32, 0, gfx::kPoolDefault) == kFail);
    const JorvelRect from{0, 0, 16, 32};
    const JorvelPoint to{16, 0};
    api.Jorvel_GraphicsDevice_UpdateTexture(device.handle, staging.handle, texture.handle);
    api.Jorvel_GraphicsDevice_UpdateTexture(device.handle, texture.handle, staging.handle);
    api.Jorvel_GraphicsDevice_UpdateSurface(device.handle, staging.handle, &from, texture.handle, &to);
    api.Jorvel_GraphicsDevice_UpdateSurface(device.handle, texture.handle, nullptr, staging.handle, nullptr);
    api.Jorvel_GraphicsDevice_UpdateTexture(device.handle, texture.handle, texture.handle);

    const JorvelDeviceSettings larger = device.ResizeWindow(400, 300);
    REQUIRE(api.Jorvel_GraphicsDevice_Reset(device.handle, &larger) == 0);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device.handle) == 0);
    device.Resized(400, 300);

    // The staging texture is emptied too: copies from it are skipped as well.
    CHECK(staging.Reset(nullptr, 32, 32, 0, gfx::kPoolSystemMem) == kFail);
    REQUIRE(texture.Reset(device.handle, 32, 32, 0, gfx::kPoolDefault) == 0);
    api.Jorvel_GraphicsDevice_UpdateTexture(device.handle, staging.handle, texture.handle);
    api.Jorvel_GraphicsDevice_UpdateSurface(device.handle, staging.handle, nullptr, texture.handle, nullptr);

    // Made again, both copy and draw as before the loss.
    gfx::UploadHalves(device, staging, texture);
    gfx::CheckHalves(device, texture);
}

TEST_CASE("null records on sounds are refused before a buffer is made") {
    host::Jorvel& api = host::Api();
    HMODULE dsound = host::LoadModule("dsound.dll");
    REQUIRE(dsound != nullptr);
    host::Window window{160, 120, "JorvelApi sound test"};
    JorvelAudioDevice audio = api.Jorvel_AudioDevice_New();
    REQUIRE(api.Jorvel_AudioDevice_Initialize(audio, dsound, window.Handle()) == 0);
    JorvelSound sound = api.Jorvel_Sound_New(audio);
    REQUIRE(sound != nullptr);

    api.Jorvel_Sound_SetFormat(sound, nullptr);
    api.Jorvel_Sound_SetBufferSize(sound, 4096);
    api.Jorvel_Sound_SetData(sound, 0, nullptr, 4096);
    CHECK(api.Jorvel_Sound_IsBufferReady(sound) == 0);

    // The default format is still in force and the buffer is made by a real upload.
    std::vector<uint8_t> silence(4096, 0);
    api.Jorvel_Sound_SetData(sound, 0, silence.data(), static_cast<uint32_t>(silence.size()));
    CHECK(api.Jorvel_Sound_IsBufferReady(sound) == 1);
    api.Jorvel_Sound_SetData(sound, 0, nullptr, 16);
    api.Jorvel_Sound_Play(sound, 0);
    CHECK(api.Jorvel_Sound_SetVolume(sound, 0) == 0);
    api.Jorvel_Sound_Stop(sound);

    api.Jorvel_Sound_Delete(sound);
    api.Jorvel_AudioDevice_Delete(audio);
}

TEST_CASE("null records on the controller list and on gamepads are refused") {
    host::Jorvel& api = host::Api();
    HMODULE dinput8 = host::LoadModule("dinput8.dll");
    REQUIRE(dinput8 != nullptr);
    host::Window window{160, 120, "JorvelApi gamepad test"};
    HINSTANCE instance = GetModuleHandleA(nullptr);

    // Wine's DirectInput: whatever it lists, a listed index and one past the end.
    JorvelGamepadManager manager = api.Jorvel_GamepadManager_New();
    REQUIRE(api.Jorvel_GamepadManager_Initialize(manager, dinput8, instance) == 0);
    const int32_t count = api.Jorvel_GamepadManager_GetDeviceCount(manager);
    api.Jorvel_GamepadManager_GetDeviceInfo(manager, 0, nullptr);
    api.Jorvel_GamepadManager_GetDeviceInfo(manager, static_cast<uint32_t>(count), nullptr);
    JorvelGamepad empty = api.Jorvel_Gamepad_New();
    CHECK(api.Jorvel_Gamepad_GetState(empty, nullptr) == kFail);
    // A null GUID is not handed on (the platform would answer E_POINTER).
    CHECK(api.Jorvel_Gamepad_Initialize(empty, window.Handle(), manager, nullptr) == kFail);
    api.Jorvel_Gamepad_Delete(empty);
    api.Jorvel_GamepadManager_Delete(manager);

    // A gamepad with its device, on the stand-in module: not even Acquire is called.
    stand_in::Module standIn;
    REQUIRE(standIn.handle != nullptr);
    manager = api.Jorvel_GamepadManager_New();
    REQUIRE(api.Jorvel_GamepadManager_Initialize(manager, standIn.handle, instance) == 0);
    REQUIRE(api.Jorvel_GamepadManager_GetDeviceCount(manager) == 2);
    api.Jorvel_GamepadManager_GetDeviceInfo(manager, 1, nullptr);
    JorvelGamepad gamepad = api.Jorvel_Gamepad_New();
    JorvelGuid guid;
    std::memcpy(&guid, &stand_in::kPadOne, sizeof guid);
    // A null GUID: refused before any platform call, and the gamepad still opens.
    standIn.clear();
    CHECK(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, nullptr) == kFail);
    CHECK(standIn.Lines().empty());
    REQUIRE(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &guid) == 0);
    standIn.clear();
    CHECK(api.Jorvel_Gamepad_GetState(gamepad, nullptr) == kFail);
    CHECK(standIn.Lines().empty());
    JorvelGamepadState state{};
    CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == 0);
    api.Jorvel_Gamepad_Delete(gamepad);
    api.Jorvel_GamepadManager_Delete(manager);
}

}  // namespace
