// Textures on Wine's real Direct3D 9: render targets, copies between pools and
// the device-loss road.
#include "doctest_main.h"
#include "graphics_helpers.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
using host::kFail;

// Two halves of different colours, in clip space so that any target size fits.
gfx::Sprites ClipHalves(JorvelColor left, JorvelColor right) {
    gfx::Sprites sprites;
    sprites.Add(-1, 1, 0, -1, left);
    sprites.Add(0, 1, 1, -1, right);
    return sprites;
}

TEST_CASE("drawing into a render-target texture, then drawing that texture to the back buffer") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    gfx::Texture white;
    REQUIRE(white.Reset(device.handle, 8, 8, 0, gfx::kPoolManaged) == 0);
    REQUIRE(gfx::Fill(white.handle, JorvelRect{0, 0, 8, 8}, kWhite) == 0);
    gfx::Texture target;
    REQUIRE(target.Reset(device.handle, 128, 128, gfx::kUsageRenderTarget, gfx::kPoolDefault) == 0);

    // Into the texture: identity transforms, clip-space halves.
    const JorvelMatrix identity = gfx::Identity();
    api.Jorvel_GraphicsDevice_SetTransform(device.handle, JORVEL_TRANSFORM_PROJECTION, &identity);
    CHECK(api.Jorvel_GraphicsDevice_SetRenderTarget(device.handle, target.handle) == 0);
    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFFFF00FF);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, white.handle);
    const gfx::Sprites halves = ClipHalves(0xFF00FF00, 0xFF00FF00);
    device.Draw(halves, 0, 1);  // the left half only
    api.Jorvel_GraphicsDevice_EndScene(device.handle);

    // Back to the back buffer, then the texture onto it.
    CHECK(api.Jorvel_GraphicsDevice_SetRenderTarget(device.handle, nullptr) == 0);
    device.PixelState();
    const gfx::Screen screen = gfx::DrawTextured(device, target.handle, 256, 128);

    CHECK_PIXEL(screen, 40, 60, 0x00FF00u);
    CHECK_PIXEL(screen, 120, 60, 0x00FF00u);
    CHECK_PIXEL(screen, 136, 60, 0xFF00FFu);
    CHECK_PIXEL(screen, 220, 100, 0xFF00FFu);
    CHECK_PIXEL(screen, 280, 60, 0x000000u);
    CHECK_PIXEL(screen, 60, 200, 0x000000u);
}

TEST_CASE_FIXTURE(gfx::UploadedHalves, "UpdateTexture copies a system-memory texture into a default-pool one") {
    gfx::CheckHalves(device, texture);
}

TEST_CASE_FIXTURE(gfx::UploadedHalves, "UpdateSurface copies a rectangle to a point") {
    // The left half of the source over the right half of the destination.
    const JorvelRect from{0, 0, 16, 32};
    const JorvelPoint to{16, 0};
    device.api.Jorvel_GraphicsDevice_UpdateSurface(device.handle, staging.handle, &from, texture.handle, &to);

    const gfx::Screen screen = gfx::DrawTextured(device, texture.handle, 128, 128);
    CHECK_PIXEL(screen, 30, 64, 0x20C0E0u);
    CHECK_PIXEL(screen, 98, 64, 0x20C0E0u);
}

TEST_CASE_FIXTURE(gfx::UploadedHalves,
                  "the device-loss road: empty the default-pool textures, Reset to a new size, re-create, draw") {
    auto& api = device.api;
    gfx::CheckHalves(device, texture);

    // The platform refuses a reset while a default-pool texture lives.
    const JorvelDeviceSettings larger = device.ResizeWindow(400, 300);
    CHECK(api.Jorvel_GraphicsDevice_Reset(device.handle, &larger) < 0);

    CHECK(texture.Reset(nullptr, 32, 32, 0, gfx::kPoolDefault) == kFail);
    CHECK(api.Jorvel_GraphicsDevice_Reset(device.handle, &larger) == 0);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device.handle) == 0);
    device.Resized(400, 300);

    // The system-memory texture survived; the default-pool one is made again.
    // UpdateTexture copies only what changed in the source since the last
    // copy, so the host locks the source again (which marks it changed).
    REQUIRE(texture.Reset(device.handle, 32, 32, 0, gfx::kPoolDefault) == 0);
    REQUIRE(gfx::Fill(staging.handle, JorvelRect{0, 0, 16, 32}, 0xFF20C0E0) == 0);
    REQUIRE(gfx::Fill(staging.handle, JorvelRect{16, 0, 32, 32}, 0xFFE0A020) == 0);
    api.Jorvel_GraphicsDevice_UpdateTexture(device.handle, staging.handle, texture.handle);
    gfx::CheckHalves(device, texture);
    {
        // The whole new back buffer is drawn to.
        api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF3060C0);
        api.Jorvel_GraphicsDevice_BeginScene(device.handle);
        const gfx::Screen screen = gfx::PresentAndCapture(device);
        CHECK_PIXEL(screen, 390, 290, 0x3060C0u);
    }
}

TEST_CASE("Lock refuses an empty rectangle itself and passes the platform's refusals on") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    gfx::Texture texture;
    REQUIRE(texture.Reset(device.handle, 16, 16, 0, gfx::kPoolManaged) == 0);
    JorvelTextureLockResult locked{reinterpret_cast<void*>(1), 7};
    const JorvelRect empty{4, 4, 4, 8};
    CHECK(api.Jorvel_Texture_Lock(texture.handle, &empty, &locked) == kFail);
    CHECK(locked.bits == nullptr);
    CHECK(locked.pitch == 0);

    const JorvelRect whole{0, 0, 16, 16};
    REQUIRE(api.Jorvel_Texture_Lock(texture.handle, &whole, &locked) == 0);
    CHECK(locked.bits != nullptr);
    CHECK(locked.pitch >= 64);
    JorvelTextureLockResult again{reinterpret_cast<void*>(1), 7};
    CHECK(api.Jorvel_Texture_Lock(texture.handle, &whole, &again) < 0);  // already locked
    CHECK(again.bits == nullptr);
    CHECK(again.pitch == 0);
    CHECK(api.Jorvel_Texture_Unlock(texture.handle) == 0);
}

}  // namespace
