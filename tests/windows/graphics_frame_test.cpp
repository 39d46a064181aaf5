// Whole frames on Wine's real Direct3D 9, checked on the screen after Present.
#include "doctest_main.h"
#include "graphics_helpers.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// A white texture, so untextured sprites show their vertex colour.
struct WhiteTexture : gfx::Texture {
    // The whole 8 x 8 surface gets one texel value, so texture coordinates have no influence on
    // the result. Callers pass another texel to vary the alpha. The REQUIREs end the test case if
    // the texture cannot be made or filled.
    explicit WhiteTexture(JorvelGraphicsDevice device, uint32_t texel = kWhite) {
        REQUIRE(Reset(device, 8, 8, 0, gfx::kPoolManaged) == 0);
        REQUIRE(gfx::Fill(handle, JorvelRect{0, 0, 8, 8}, texel) == 0);
    }
};

TEST_CASE("a cleared frame has the clear colour") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    // The second colour goes through the same device, so a frame left over from the first would be
    // noticed. The red, green and blue bytes differ within each colour, which exposes swapped
    // channels.
    for (uint32_t color : {0xFF2060A0u, 0xFFE01008u}) {
        CHECK(api.Jorvel_GraphicsDevice_Clear(device.handle, color) == 0);
        CHECK(api.Jorvel_GraphicsDevice_BeginScene(device.handle) == 0);
        const gfx::Screen screen = gfx::PresentAndCapture(device);
        // The mask drops the alpha byte, since only red, green and blue are compared: 0xFF2060A0
        // becomes 0x2060A0.
        CHECK_PIXEL(screen, 20, 20, color & 0xFFFFFF);
        CHECK_PIXEL(screen, 160, 120, color & 0xFFFFFF);
        CHECK_PIXEL(screen, 300, 220, color & 0xFFFFFF);
    }
}

TEST_CASE("a textured sprite is texel times vertex colour, with texels written through Lock and its pitch") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    gfx::Texture texture;
    REQUIRE(texture.Reset(device.handle, 64, 64, 0, gfx::kPoolManaged) == 0);
    REQUIRE(gfx::Fill(texture.handle, JorvelRect{0, 0, 64, 64}, 0xFFFF8040) == 0);
    // A narrower lock than the surface: rows are a pitch apart, not 32 texels.
    REQUIRE(gfx::Fill(texture.handle, JorvelRect{32, 16, 64, 48}, 0xFF4080FF) == 0);

    gfx::Sprites sprites;
    // The vertex colour halves red and keeps green and blue: texel FF8040 becomes 808040, and
    // 4080FF becomes 2080FF because 0x40 * 0x80 / 0xFF is about 0x20.
    sprites.Add(0, 0, 256, 256, 0xFF80FFFF);  // 4 x 4 pixels per texel
    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF000000);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, texture.handle);
    device.Draw(sprites);
    const gfx::Screen screen = gfx::PresentAndCapture(device);

    // The sample points sit in the middle of a texel's 4 x 4 block, away from its edges: 34 / 4 is
    // 8.5. The inner lock ends at row 48, which is screen row 192, so the samples at 190 and 194
    // lie on either side of that edge.
    CHECK_PIXEL(screen, 34, 34, 0x808040u);    // texel (8, 8)
    CHECK_PIXEL(screen, 66, 130, 0x808040u);   // texel (16, 32): left of the inner lock
    CHECK_PIXEL(screen, 194, 34, 0x808040u);   // texel (48, 8): above it
    CHECK_PIXEL(screen, 194, 130, 0x2080FFu);  // texel (48, 32): inside it
    CHECK_PIXEL(screen, 250, 190, 0x2080FFu);  // texel (62, 47)
    CHECK_PIXEL(screen, 250, 194, 0x808040u);  // texel (62, 48): below it
    CHECK_PIXEL(screen, 290, 120, 0x000000u);  // outside the sprite
}

TEST_CASE("alpha is texel alpha times vertex alpha, blended once enabled") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    WhiteTexture halfAlpha(device.handle, 0x80FFFFFF);
    WhiteTexture opaque(device.handle);

    gfx::Sprites sprites;
    sprites.Add(10, 10, 70, 70, 0xFFFF0000);     // half-alpha texel, opaque vertex
    sprites.Add(90, 10, 150, 70, 0x80FF0000);    // opaque texel, half-alpha vertex
    sprites.Add(170, 10, 230, 70, 0x80FF0000);   // both half: a quarter
    sprites.Add(10, 120, 70, 180, 0xFFFF0000);   // half-alpha texel, blending off

    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF0000FF);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, halfAlpha.handle);
    // Sprite 3 has to be drawn before the render states below switch blending on. Draw takes the
    // first sprite and a count, so the sprites are drawn in the order the states need and not in
    // the order they were added.
    device.Draw(sprites, 3, 1);
    api.Jorvel_GraphicsDevice_SetRenderState(device.handle, gfx::kAlphaBlendEnable, 1);
    api.Jorvel_GraphicsDevice_SetRenderState(device.handle, gfx::kSrcBlend, gfx::kBlendSrcAlpha);
    api.Jorvel_GraphicsDevice_SetRenderState(device.handle, gfx::kDestBlend, gfx::kBlendInvSrcAlpha);
    device.Draw(sprites, 0, 1);
    device.Draw(sprites, 2, 1);
    // Only sprite 1 uses the opaque texture; there the half alpha comes from the vertex alone.
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, opaque.handle);
    device.Draw(sprites, 1, 1);
    const gfx::Screen screen = gfx::PresentAndCapture(device);

    // Alpha 0x80 is about one half, so red over the blue background gives roughly equal parts of
    // each. Which of texel and vertex supplies the alpha makes no difference.
    CHECK_PIXEL(screen, 40, 40, 0x800080u);
    CHECK_PIXEL(screen, 120, 40, 0x800080u);
    // The alphas multiply: 0x80 * 0x80 / 0xFF is about 0x40. Red is then 0x40, and blue keeps 0xFF
    // - 0x40 = 0xBF.
    CHECK_PIXEL(screen, 200, 40, 0x4000BFu);
    // With blending off the texel's half alpha has no effect and the red is written in full.
    CHECK_PIXEL(screen, 40, 150, 0xFF0000u);
    CHECK_PIXEL(screen, 280, 40, 0x0000FFu);
}

TEST_CASE("world, view and projection transforms and the viewport place sprites") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    WhiteTexture white(device.handle);

    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF000000);  // the whole target, before the viewport
    // The viewport covers x 100 to 300 and y 60 to 210 on the screen.
    const JorvelViewport viewport{100, 60, 200, 150, 0.0f, 1.0f};
    api.Jorvel_GraphicsDevice_SetViewport(device.handle, &viewport);
    // The projection has the viewport's size, not the window's, so one sprite unit stays one pixel
    // and (0, 0) is the viewport's corner.
    const JorvelMatrix projection = gfx::PixelProjection(200, 150);
    const JorvelMatrix identity = gfx::Identity();
    const JorvelMatrix view = gfx::Translation(20, 10);
    const JorvelMatrix world = gfx::Translation(30, 40);
    api.Jorvel_GraphicsDevice_SetTransform(device.handle, JORVEL_TRANSFORM_PROJECTION, &projection);
    // An unknown code changes nothing: the projection above stays.
    api.Jorvel_GraphicsDevice_SetTransform(device.handle, 3, &identity);

    gfx::Sprites sprites;
    // In viewport units the visible area is 200 x 150, so this sprite sticks out by 50 on each
    // side and has to be clipped.
    sprites.Add(-50, -50, 250, 200, 0xFF00FF00);  // beyond the viewport on every side
    sprites.Add(0, 0, 40, 40, kWhite);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, white.handle);
    device.Draw(sprites, 0, 1);
    // View and world are set only after the green sprite, so they move the white one alone.
    api.Jorvel_GraphicsDevice_SetTransform(device.handle, JORVEL_TRANSFORM_VIEW, &view);
    api.Jorvel_GraphicsDevice_SetTransform(device.handle, JORVEL_TRANSFORM_WORLD, &world);
    device.Draw(sprites, 1, 1);
    const gfx::Screen screen = gfx::PresentAndCapture(device);

    // The white sprite: local (0, 0)-(40, 40) + view + world + viewport origin.
    CHECK_PIXEL(screen, 170, 130, 0xFFFFFFu);
    CHECK_PIXEL(screen, 153, 113, 0xFFFFFFu);
    CHECK_PIXEL(screen, 187, 147, 0xFFFFFFu);
    CHECK_PIXEL(screen, 146, 130, 0x00FF00u);
    CHECK_PIXEL(screen, 194, 130, 0x00FF00u);
    CHECK_PIXEL(screen, 170, 106, 0x00FF00u);
    CHECK_PIXEL(screen, 170, 154, 0x00FF00u);
    // The green sprite is cut to the viewport.
    CHECK_PIXEL(screen, 104, 64, 0x00FF00u);
    // Just inside the corner at (300, 210). The black samples that follow lie 5 pixels beyond each
    // of the four sides.
    CHECK_PIXEL(screen, 295, 205, 0x00FF00u);
    CHECK_PIXEL(screen, 95, 100, 0x000000u);
    CHECK_PIXEL(screen, 200, 55, 0x000000u);
    CHECK_PIXEL(screen, 305, 100, 0x000000u);
    CHECK_PIXEL(screen, 200, 215, 0x000000u);
}

TEST_CASE("stencil layers limit later runs, two layers in one frame, and Clear empties the stencil") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    WhiteTexture white(device.handle);

    gfx::Sprites sprites;
    sprites.Add(20, 20, 120, 120, 0xFFFF0000);    // 0: layer 1's shape
    sprites.Add(0, 0, 320, 240, 0xFF0000FF);      // 1: everywhere, blue
    sprites.Add(180, 20, 300, 120, 0xFF00FF00);   // 2: layer 2's shape
    sprites.Add(0, 0, 320, 240, 0xFFFFFF00);      // 3: everywhere, yellow
    sprites.Add(20, 160, 300, 220, kWhite);       // 4: with the stencil off
    sprites.Add(0, 0, 320, 240, 0xFFFF00FF);      // 5: everywhere, magenta

    // A host that pushes the mode as a whole 32-bit value: only its low byte
    // counts, so 0x101 is InsideLayer and 0x100 is NewLayer.
    using WideSetupStencil = JorvelHResult(JORVEL_CALL*)(JorvelGraphicsDevice, uint32_t);
    // Going through void (*)() keeps compilers from warning about a cast between mismatched
    // function types. The call then passes all 32 bits of the mode, which the declared type would
    // not allow.
    const auto setupStencilWide = reinterpret_cast<WideSetupStencil>(
        reinterpret_cast<void (*)()>(api.Jorvel_GraphicsDevice_SetupStencil));

    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF000000);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, white.handle);
    // Drawing under NewLayer both shows the sprite and marks its shape in the stencil, so sprite 0
    // limits the inside run that follows.
    CHECK(api.Jorvel_GraphicsDevice_SetupStencil(device.handle, JorvelStencilMode_NewLayer) == 0);
    device.Draw(sprites, 0, 1);
    CHECK(setupStencilWide(device.handle, 0x101) == 0);
    // Blue covers the full screen but may land only inside sprite 0's square, x and y from 20 to
    // 120.
    device.Draw(sprites, 1, 1);
    CHECK(setupStencilWide(device.handle, 0x100) == 0);
    device.Draw(sprites, 2, 1);
    CHECK(api.Jorvel_GraphicsDevice_SetupStencil(device.handle, JorvelStencilMode_InsideLayer) == 0);
    // Yellow is limited to the second layer. If it also passed in the first, the sample at (70,
    // 70) would turn from blue to yellow.
    device.Draw(sprites, 3, 1);
    CHECK(api.Jorvel_GraphicsDevice_SetupStencil(device.handle, JorvelStencilMode_Off) == 0);
    device.Draw(sprites, 4, 1);
    const gfx::Screen first = gfx::PresentAndCapture(device);

    CHECK_PIXEL(first, 70, 70, 0x0000FFu);    // layer 1, drawn over by its inside run
    CHECK_PIXEL(first, 240, 70, 0xFFFF00u);   // layer 2
    // x = 150 lies between the first shape's right edge at 120 and the second's left edge at 180.
    CHECK_PIXEL(first, 150, 70, 0x000000u);   // between the layers: untouched
    CHECK_PIXEL(first, 160, 140, 0x000000u);
    CHECK_PIXEL(first, 70, 190, 0xFFFFFFu);   // stencil off: drawn
    // Outside the white strip, which ends at x 300 and y 220, so neither full-screen sprite may
    // have leaked through to here.
    CHECK_PIXEL(first, 310, 230, 0x000000u);

    // The next Clear empties the stencil: inside "layer 0" is everywhere.
    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF000000);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    CHECK(api.Jorvel_GraphicsDevice_SetupStencil(device.handle, JorvelStencilMode_InsideLayer) == 0);
    // The white texture is still bound from the first frame. The three samples cover both old
    // layers and the gap between them, so marks left in the stencil would make at least one of
    // them miss the magenta.
    device.Draw(sprites, 5, 1);
    CHECK(api.Jorvel_GraphicsDevice_SetupStencil(device.handle, JorvelStencilMode_Off) == 0);
    const gfx::Screen second = gfx::PresentAndCapture(device);
    CHECK_PIXEL(second, 70, 70, 0xFF00FFu);
    CHECK_PIXEL(second, 240, 70, 0xFF00FFu);
    CHECK_PIXEL(second, 150, 70, 0xFF00FFu);
}

TEST_CASE("a run of 16384 sprites, the largest, shows its first and last sprites") {
    gfx::Device device(512, 512);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    WhiteTexture white(device.handle);

    gfx::Sprites sprites;  // a 128 x 128 grid of 4 x 4 pixel cells
    // k % 128 is the column and k / 128 the row. The last sprite, k = 16383, is in column 127 and
    // row 127, and spans 508 to 512 both ways. It is green, the first is red and the rest are
    // blue.
    for (uint32_t k = 0; k < JORVEL_MAX_SPRITES; ++k) {
        const float x = static_cast<float>(k % 128) * 4;
        const float y = static_cast<float>(k / 128) * 4;
        const JorvelColor color = k == 0 ? 0xFFFF0000 : k == JORVEL_MAX_SPRITES - 1 ? 0xFF00FF00 : 0xFF0000FF;
        sprites.Add(x, y, x + 4, y + 4, color);
    }
    REQUIRE(sprites.vertices.back().x == 512.0f);
    // 16384 sprites of 4 vertices use 65536 vertices, so the last index is 65535, the highest a
    // 16-bit index can hold. One more sprite would not fit.
    REQUIRE(sprites.indices.back() == 65535);

    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF000000);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    api.Jorvel_GraphicsDevice_SetTexture(device.handle, white.handle);
    device.Draw(sprites, 0, JORVEL_MAX_SPRITES);
    const gfx::Screen whole = gfx::PresentAndCapture(device);
    CHECK_PIXEL(whole, 2, 2, 0xFF0000u);
    CHECK_PIXEL(whole, 509, 509, 0x00FF00u);
    // Sprite 1, the direct neighbour of the red one. The sample at (257, 255) is column 64, row
    // 63, which is sprite 8128, near the middle of the run.
    CHECK_PIXEL(whole, 6, 2, 0x0000FFu);
    CHECK_PIXEL(whole, 257, 255, 0x0000FFu);
    CHECK_PIXEL(whole, 505, 509, 0x0000FFu);

    // A run that starts late draws only its own sprites.
    api.Jorvel_GraphicsDevice_Clear(device.handle, 0xFF000000);
    api.Jorvel_GraphicsDevice_BeginScene(device.handle);
    // Sprites 16382 and 16383 only: one blue cell from x 504 to 508 and the green one after it.
    // The texture is still bound from the frame before.
    device.Draw(sprites, JORVEL_MAX_SPRITES - 2, 2);
    const gfx::Screen tail = gfx::PresentAndCapture(device);
    CHECK_PIXEL(tail, 509, 509, 0x00FF00u);
    CHECK_PIXEL(tail, 505, 509, 0x0000FFu);
    // Column 125 is sprite 16381, just before the run, so the clear colour must show. The sample
    // at (2, 2) checks the same for sprite 0.
    CHECK_PIXEL(tail, 501, 509, 0x000000u);
    CHECK_PIXEL(tail, 2, 2, 0x000000u);
}

TEST_CASE("the device answers its queries") {
    gfx::Device device(320, 240);
    REQUIRE(device.handle != nullptr);
    auto& api = device.api;
    JorvelTextureCaps caps;
    // The filler makes an unwritten flag fail the checks below, since 0xAB is greater than 1.
    std::memset(&caps, 0xAB, sizeof caps);
    // Success is 1 here, as with Initialize, and not the 0 of the calls that return a result code.
    CHECK(api.Jorvel_GraphicsDevice_GetTextureCaps(device.handle, &caps) == 1);
    CHECK(caps.nonPowerOfTwo <= 1);
    CHECK(caps.nonSquare <= 1);
    // A lower bound and not an exact size, because the real limit depends on the graphics adapter.
    // The memory size is only checked for being non-zero for the same reason.
    CHECK(caps.maxWidth >= 2048);
    CHECK(caps.maxHeight >= 2048);
    CHECK(api.Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(device.handle) > 0);
}

}  // namespace
