// Frame and pipeline-state operations of the graphics device.
#include "graphics_fixture.h"

#include <cstring>
#include <functional>

namespace {

using fakes::Call;
using fakes::JournalIs;
using ::testing::IsEmpty;

// Negative as an HRESULT, so it counts as a failure; the unsigned literal needs the cast to fit
// the signed type.
constexpr HRESULT kFailure = static_cast<HRESULT>(0x8876086Cu);  // D3DERR_INVALIDCALL
// Not negative, so it counts as success, yet it differs from S_OK. That shows whether an operation
// keeps the platform's code or replaces it.
constexpr HRESULT kPositive = 0x0876017B;                         // a success code other than 0

// Prints an address the way the journal does. A match therefore proves that the caller's own
// pointer was handed on, not a pointer to a copy.
std::string Pointer(const void* pointer) {
    return fakes::Arg(pointer);
}

// The device counts the layers set up since the last Clear. A Clear adds the stencil flag only
// when that count is above zero, and then sets it back to zero, so frames without layers never ask
// for a stencil clear.
TEST_F(GraphicsTest, ClearAddsTheStencilOnlyAfterALayerAndRestartsTheNumbering) {
    JorvelGraphicsDevice device = ReadyDevice();
    // Clear, NewLayer, Clear, Clear, NewLayer, NewLayer, Clear, then NewLayer:
    // the flags follow the layers, and numbering restarts at 1.
    EXPECT_EQ(Jorvel_GraphicsDevice_Clear(device, 0xFF102030), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_Clear(device, 0x00000000), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_Clear(device, 0x80FFFFFF), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_Clear(device, 1), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), S_OK);

    // The fourth printed value holds the flags: 1 clears the colour target, and 5 is 1 plus 4 for
    // the stencil. The second Clear follows a layer and gets 5, the third follows another Clear
    // and gets 1, and the fourth follows two layers and gets 5. The colours arrive unchanged.
    EXPECT_THAT(d3d.journal.Matching("device1.Clear"),
                JournalIs(Call("device1.Clear", 0, "null", 1, 0xFF102030u, 0, 0),
                          Call("device1.Clear", 0, "null", 5, 0u, 0, 0),
                          Call("device1.Clear", 0, "null", 1, 0x80FFFFFFu, 0, 0),
                          Call("device1.Clear", 0, "null", 5, 1u, 0, 0)));
    // State 57 receives the number of the layer. The four NewLayer calls give 1, then 1 and 2
    // after the clears, then 1 again after the last Clear. The filter leaves out the other states
    // that a layer may set.
    EXPECT_THAT(d3d.journal.Matching("device1.SetRenderState(57"),
                JournalIs(Call("device1.SetRenderState", 57, 1), Call("device1.SetRenderState", 57, 1),
                          Call("device1.SetRenderState", 57, 2), Call("device1.SetRenderState", 57, 1)));
}

// The count of layers goes back to zero whatever the platform answers. If it were kept on failure,
// each later Clear would ask for the stencil again and fail again, and the colour would never be
// cleared.
TEST_F(GraphicsTest, FailingClearStillEndsTheRunOfLayers) {
    // As on a device without a stencil buffer: the stencil clear fails.
    JorvelGraphicsDevice device = ReadyDevice(Settings(640, 480, 0));
    Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer);
    d3d.script.Queue("device1.Clear", kFailure);

    EXPECT_EQ(Jorvel_GraphicsDevice_Clear(device, 0), kFailure);
    EXPECT_EQ(Jorvel_GraphicsDevice_Clear(device, 0), S_OK);
    EXPECT_THAT(d3d.journal.Matching("device1.Clear"),
                JournalIs(Call("device1.Clear", 0, "null", 5, 0u, 0, 0), Call("device1.Clear", 0, "null", 1, 0u, 0, 0)));
}

// Resetting the device does not touch the count of layers, so the next Clear still uses flags 5.
// This is unlike the render states and the back buffer, which Reset sets up again.
TEST_F(GraphicsTest, ResetKeepsTheStencilLayer) {
    JorvelGraphicsDevice device = ReadyDevice();
    Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer);
    const JorvelDeviceSettings settings = Settings();
    ASSERT_EQ(Jorvel_GraphicsDevice_Reset(device, &settings), S_OK);
    Jorvel_GraphicsDevice_Clear(device, 0);
    EXPECT_THAT(d3d.journal.Matching("device1.Clear"), JournalIs(Call("device1.Clear", 0, "null", 5, 0u, 0, 0)));
}

// The frame operations that return an HRESULT, with the platform method each
// one calls and what it makes of a positive success code.
struct ResultCase {
    // The name without the device label; the test puts "device1." in front to form the script key.
    const char* method;
    std::function<HRESULT(JorvelGraphicsDevice)> call;
    // The platform's own code where it is passed through, or S_OK where success is flattened.
    HRESULT positiveBecomes;
};

// The null target makes SetRenderTarget bind the back buffer, so no texture is needed. It is the
// one entry that turns a positive code into S_OK.
std::vector<ResultCase> ResultCases() {
    return {
        {"Clear", [](JorvelGraphicsDevice d) { return Jorvel_GraphicsDevice_Clear(d, 0); }, kPositive},
        {"BeginScene", [](JorvelGraphicsDevice d) { return Jorvel_GraphicsDevice_BeginScene(d); }, kPositive},
        {"EndScene", [](JorvelGraphicsDevice d) { return Jorvel_GraphicsDevice_EndScene(d); }, kPositive},
        {"Present", [](JorvelGraphicsDevice d) { return Jorvel_GraphicsDevice_Present(d); }, kPositive},
        {"SetRenderTarget", [](JorvelGraphicsDevice d) { return Jorvel_GraphicsDevice_SetRenderTarget(d, nullptr); },
         S_OK},
    };
}

// Two results are queued for each method and three calls made. The first two calls use up the
// queue in order, and the third gets the fake's default, S_OK. No result is left over for the next
// method.
TEST_F(GraphicsTest, FrameResultsKeepOrMapThePlatformCode) {
    JorvelGraphicsDevice device = ReadyDevice();
    for (const ResultCase& c : ResultCases()) {
        SCOPED_TRACE(c.method);
        const std::string method = std::string("device1.") + c.method;
        d3d.script.Queue(method, kPositive);
        d3d.script.Queue(method, kFailure);
        EXPECT_EQ(c.call(device), c.positiveBecomes);
        EXPECT_EQ(c.call(device), kFailure);
        EXPECT_EQ(c.call(device), S_OK);
    }
}

// A null handle and a handle that was never initialized must act alike: E_FAIL from operations
// with a result, 0 for the memory size, and no platform call at all. The void operations have no
// result to check, so for them the empty journal is the only evidence.
TEST_F(GraphicsTest, FrameOperationsRefuseWithoutADevice) {
    JorvelGraphicsDevice empty = NewDevice();
    for (const ResultCase& c : ResultCases()) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(c.call(nullptr), E_FAIL);
        EXPECT_EQ(c.call(empty), E_FAIL);
    }
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(nullptr, JorvelStencilMode_NewLayer), E_FAIL);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(empty, JorvelStencilMode_NewLayer), E_FAIL);
    EXPECT_EQ(Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(nullptr), 0u);
    EXPECT_EQ(Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(empty), 0u);

    const D3DMATRIX matrix{};
    const D3DVIEWPORT9 viewport{};
    JorvelTexture texture = NewTexture();
    for (JorvelGraphicsDevice device : {JorvelGraphicsDevice{nullptr}, empty}) {
        Jorvel_GraphicsDevice_SetRenderState(device, 27, 1);
        Jorvel_GraphicsDevice_SetTexture(device, texture);
        Jorvel_GraphicsDevice_SetTransform(device, 0, reinterpret_cast<const JorvelMatrix*>(&matrix));
        Jorvel_GraphicsDevice_SetViewport(device, reinterpret_cast<const JorvelViewport*>(&viewport));
        Jorvel_GraphicsDevice_UpdateSurface(device, texture, nullptr, texture, nullptr);
        Jorvel_GraphicsDevice_UpdateTexture(device, texture, texture);
    }
    // Has to come before ReadyDevice, which clears the journal and would hide any stray call.
    EXPECT_THAT(Journal(), IsEmpty());
    // A stencil layer refused for want of a device opens nothing.
    JorvelGraphicsDevice ready = ReadyDevice();
    // Flags 1 rather than 5 shows that the refused NewLayer calls left no count behind that this
    // device could see.
    Jorvel_GraphicsDevice_Clear(ready, 0);
    EXPECT_THAT(d3d.journal.Matching("device1.Clear"), JournalIs(Call("device1.Clear", 0, "null", 1, 0u, 0, 0)));
}

// Four nulls mean the whole back buffer goes to the whole of the device's own window. The caller
// has no say in any of these arguments.
TEST_F(GraphicsTest, PresentAndScenePassTheFixedArguments) {
    JorvelGraphicsDevice device = ReadyDevice();
    Jorvel_GraphicsDevice_BeginScene(device);
    Jorvel_GraphicsDevice_EndScene(device);
    Jorvel_GraphicsDevice_Present(device);
    EXPECT_THAT(Journal(), JournalIs("device1.BeginScene()", "device1.EndScene()",
                                     "device1.Present(null, null, null, null)"));
}

TEST_F(GraphicsTest, StateSettersHandArgumentsOnUnread) {
    JorvelGraphicsDevice device = ReadyDevice();
    const D3DVIEWPORT9 viewport{10, 20, 300, 200, 0.0f, 1.0f};
    Jorvel_GraphicsDevice_SetRenderState(device, 27, 1);
    // Neither number is checked or limited: both extremes arrive as given, the second as an
    // unsigned value.
    Jorvel_GraphicsDevice_SetRenderState(device, 0x7FFFFFFF, 0xFFFFFFFF);
    Jorvel_GraphicsDevice_SetViewport(device, reinterpret_cast<const JorvelViewport*>(&viewport));
    EXPECT_THAT(Journal(), JournalIs(Call("device1.SetRenderState", 27, 1),
                                       Call("device1.SetRenderState", 0x7FFFFFFF, 0xFFFFFFFFu),
                                       Call("device1.SetViewport", Pointer(&viewport))));
}

TEST_F(GraphicsTest, ANullViewportOrMatrixNeverReachesThePlatform) {
    // The platform reads both records without testing the pointer.
    JorvelGraphicsDevice device = ReadyDevice();
    Jorvel_GraphicsDevice_SetViewport(device, nullptr);
    // Code 3 is not a valid transform and would be ignored anyway; the other three show that the
    // matrix is tested for valid codes as well.
    for (int32_t code : {JORVEL_TRANSFORM_WORLD, JORVEL_TRANSFORM_VIEW, JORVEL_TRANSFORM_PROJECTION, 3})
        Jorvel_GraphicsDevice_SetTransform(device, code, nullptr);
    EXPECT_THAT(Journal(), IsEmpty());
}

// The host codes 0, 1 and 2 become the platform's 256, 2 and 3 for world, view and projection.
// Platform numbers are not accepted in their place: 256 and 3 are ignored, and 2 means projection,
// not the platform's view. Seven calls therefore leave three journal lines.
TEST_F(GraphicsTest, SetTransformTranslatesTheThreeCodesAndIgnoresOthers) {
    JorvelGraphicsDevice device = ReadyDevice();
    const D3DMATRIX matrix{};
    const auto* host = reinterpret_cast<const JorvelMatrix*>(&matrix);
    for (int32_t code : {0, 1, 2, 3, -1, 256, INT32_MIN}) Jorvel_GraphicsDevice_SetTransform(device, code, host);
    EXPECT_THAT(Journal(), JournalIs(Call("device1.SetTransform", 256, Pointer(&matrix)),
                                     Call("device1.SetTransform", 2, Pointer(&matrix)),
                                     Call("device1.SetTransform", 3, Pointer(&matrix))));
}

// A texture without a platform object unbinds stage 0, just as a null handle does. It does not
// leave the previous texture bound.
TEST_F(GraphicsTest, SetTextureBindsTheTextureOrNothing) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture ready = ReadyTexture(device);
    JorvelTexture neverReset = NewTexture();
    Jorvel_GraphicsDevice_SetTexture(device, ready);
    Jorvel_GraphicsDevice_SetTexture(device, neverReset);
    Jorvel_GraphicsDevice_SetTexture(device, nullptr);
    EXPECT_THAT(Journal(), JournalIs("device1.SetTexture(0, texture1)", "device1.SetTexture(0, null)",
                                     "device1.SetTexture(0, null)"));
}

// The surface decides, not the handle or the texture object. A null handle, a texture never reset
// and one without a surface all select the back buffer and succeed, so drawing goes to the back
// buffer and not to the previous target.
TEST_F(GraphicsTest, SetRenderTargetFallsBackToTheBackBuffer) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture target = ReadyTexture(device, 64, 64, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
    JorvelTexture neverReset = NewTexture();
    // Texture held but no surface: its level fetch failed.
    JorvelTexture partial = NewTexture();
    // Platform textures are numbered as they are created. The target took number 1 and the handle
    // never reset took none, so the partial texture will be number 2. The failure must be queued
    // before its Reset, which makes the fetch.
    d3d.script.Queue("texture2.GetSurfaceLevel", kFailure);
    const JorvelTextureSize size{8, 8};
    ASSERT_EQ(Jorvel_Texture_Reset(partial, device, &size, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT), kFailure);
    d3d.journal.Clear();

    EXPECT_EQ(Jorvel_GraphicsDevice_SetRenderTarget(device, target), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetRenderTarget(device, neverReset), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetRenderTarget(device, partial), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetRenderTarget(device, nullptr), S_OK);
    EXPECT_THAT(Journal(), JournalIs("device1.SetRenderTarget(0, surface1)", "device1.SetRenderTarget(0, backbuffer1)",
                                     "device1.SetRenderTarget(0, backbuffer1)",
                                     "device1.SetRenderTarget(0, backbuffer1)"));
}

TEST_F(GraphicsTest, SetRenderTargetWithoutABackBufferPassesNull) {
    // Queued before ReadyDevice, because Initialize makes this call. The device then works without
    // a back buffer.
    d3d.script.Queue("device1.GetRenderTarget", kFailure);
    JorvelGraphicsDevice device = ReadyDevice();
    d3d.script.Queue("device1.SetRenderTarget", kFailure);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetRenderTarget(device, nullptr), kFailure);
    // With nothing to fall back to, null still goes to the platform, and the platform's failure
    // code is what the caller gets back.
    EXPECT_THAT(Journal(), JournalIs("device1.SetRenderTarget(0, null)"));
}

TEST_F(GraphicsTest, UpdateCopiesBetweenTheTexturesOnlyWhenBothAreGiven) {
    JorvelGraphicsDevice device = ReadyDevice();
    // The order of creation fixes the labels below: the source holds texture1 and surface1, the
    // destination texture2 and surface2. The pools match what Direct3D 9 asks of these copies,
    // from system memory to default.
    JorvelTexture source = ReadyTexture(device, 16, 16, 0, D3DPOOL_SYSTEMMEM);
    JorvelTexture destination = ReadyTexture(device, 16, 16, 0, D3DPOOL_DEFAULT);
    const RECT rect{1, 2, 3, 4};
    const POINT point{5, 6};
    const auto* hostRect = reinterpret_cast<const JorvelRect*>(&rect);
    const auto* hostPoint = reinterpret_cast<const JorvelPoint*>(&point);

    // UpdateSurface takes the surfaces and UpdateTexture the texture objects. Rectangle and point
    // go on as the same pointers, which the expected addresses confirm.
    Jorvel_GraphicsDevice_UpdateSurface(device, source, hostRect, destination, hostPoint);
    // Null rectangle and point keep their platform meaning: the whole surface, at the origin.
    Jorvel_GraphicsDevice_UpdateSurface(device, source, nullptr, destination, nullptr);
    Jorvel_GraphicsDevice_UpdateTexture(device, source, destination);
    // Either handle null: no call.
    Jorvel_GraphicsDevice_UpdateSurface(device, nullptr, hostRect, destination, hostPoint);
    Jorvel_GraphicsDevice_UpdateSurface(device, source, hostRect, nullptr, hostPoint);
    Jorvel_GraphicsDevice_UpdateTexture(device, nullptr, destination);
    Jorvel_GraphicsDevice_UpdateTexture(device, source, nullptr);

    EXPECT_THAT(Journal(), JournalIs(Call("device1.UpdateSurface", "surface1", Pointer(&rect), "surface2",
                                            Pointer(&point)),
                                       "device1.UpdateSurface(surface1, null, surface2, null)",
                                       "device1.UpdateTexture(texture1, texture2)"));
}

TEST_F(GraphicsTest, UpdateSkipsTexturesWithoutThePlatformObjectItWouldPass) {
    // Never reset; emptied on the device-loss road; a texture whose level
    // fetch failed (texture held, no surface). The platform dereferences
    // whatever it is given, so no call is made with a null object.
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture ready = ReadyTexture(device, 16, 16, 0, D3DPOOL_SYSTEMMEM);  // texture1, surface1
    JorvelTexture neverReset = NewTexture();
    JorvelTexture emptied = ReadyTexture(device, 16, 16, 0, D3DPOOL_DEFAULT);  // texture2, surface2
    const JorvelTextureSize size{16, 16};
    // Reset with a null device returns E_FAIL and leaves the handle without its texture and
    // surface.
    ASSERT_EQ(Jorvel_Texture_Reset(emptied, nullptr, &size, 0, D3DPOOL_DEFAULT), E_FAIL);
    JorvelTexture partial = NewTexture();  // texture3, no surface
    // Labels are not reused: texture2 is gone by now, yet the next texture created is still number
    // 3.
    d3d.script.Queue("texture3.GetSurfaceLevel", kFailure);
    ASSERT_EQ(Jorvel_Texture_Reset(partial, device, &size, 0, D3DPOOL_DEFAULT), kFailure);
    d3d.journal.Clear();

    // Each empty texture is tried as source, as destination and as both. These nine calls must
    // leave no line, since none of the three handles has a surface.
    for (JorvelTexture empty : {neverReset, emptied, partial}) {
        Jorvel_GraphicsDevice_UpdateSurface(device, empty, nullptr, ready, nullptr);
        Jorvel_GraphicsDevice_UpdateSurface(device, ready, nullptr, empty, nullptr);
        Jorvel_GraphicsDevice_UpdateSurface(device, empty, nullptr, empty, nullptr);
    }
    // The partial texture is left out here because UpdateTexture needs only the texture object,
    // and it has one.
    for (JorvelTexture empty : {neverReset, emptied}) {
        Jorvel_GraphicsDevice_UpdateTexture(device, empty, ready);
        Jorvel_GraphicsDevice_UpdateTexture(device, ready, empty);
    }
    // The partial texture still holds its texture object: UpdateTexture passes it.
    Jorvel_GraphicsDevice_UpdateTexture(device, ready, partial);
    EXPECT_THAT(Journal(), JournalIs("device1.UpdateTexture(texture1, texture3)"));
}

// The extremes show that the value is neither limited nor rounded. A platform value of 0 looks the
// same to the caller as having no device.
TEST_F(GraphicsTest, AvailableTextureMemoryIsThePlatformValue) {
    JorvelGraphicsDevice device = ReadyDevice();
    for (UINT value : {0u, 12345678u, 0xFFFFFFFFu}) {
        d3d.availableTextureMemory = value;
        EXPECT_EQ(Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(device), value);
    }
}

// The platform flags state restrictions and the record states abilities, so each bit is inverted:
// POW2 set gives nonPowerOfTwo 0. The extra 0x1 in the last case shows that other bits have no
// influence.
TEST_F(GraphicsTest, TextureCapsFollowTheDeviceFlags) {
    struct Case {
        DWORD textureCaps;
        uint8_t nonPowerOfTwo, nonSquare;
    };
    const Case cases[] = {
        {0, 1, 1},
        {D3DPTEXTURECAPS_POW2, 0, 1},
        {D3DPTEXTURECAPS_SQUAREONLY, 1, 0},
        {D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY | 0x1, 0, 0},
    };
    JorvelGraphicsDevice device = ReadyDevice();
    // All eight bytes of the two sizes differ, so a swapped field, a shifted offset or a wrong
    // byte order shows up in the comparison.
    d3d.caps.MaxTextureWidth = 0x01020304;
    d3d.caps.MaxTextureHeight = 0xA0B0C0D0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textureCaps);
        d3d.caps.TextureCaps = c.textureCaps;
        // The record takes 10 bytes without padding: two flags, then two 4-byte sizes. The 2 spare
        // bytes must still hold 0xAB afterwards, which proves that nothing is written past the
        // end.
        unsigned char record[12];
        std::memset(record, 0xAB, sizeof record);
        EXPECT_EQ(Jorvel_GraphicsDevice_GetTextureCaps(device, reinterpret_cast<JorvelTextureCaps*>(record)), 1);
        // The sizes are laid out low byte first, so 0x01020304 appears as 04 03 02 01 directly
        // after the flags.
        const unsigned char expected[12] = {c.nonPowerOfTwo, c.nonSquare, 0x04, 0x03, 0x02, 0x01,
                                            0xD0, 0xC0, 0xB0, 0xA0, 0xAB, 0xAB};
        EXPECT_EQ(std::memcmp(record, expected, sizeof record), 0);
    }
}

// A null handle leaves the caller's record untouched, while a handle without a device, or one
// whose caps call fails, fills it with zeros. All three return 0, so the return value alone does
// not tell them apart.
TEST_F(GraphicsTest, TextureCapsRefusals) {
    JorvelGraphicsDevice empty = NewDevice();
    JorvelGraphicsDevice failing = ReadyDevice();
    // The empty handle never creates a platform device, so the failing one is device1. The single
    // queued failure is used up by the third case, the only one to reach the platform.
    d3d.script.Queue("device1.GetDeviceCaps", kFailure);
    struct Case {
        const char* name;
        JorvelGraphicsDevice device;
        unsigned char fill;  // what the 10 bytes hold afterwards
    };
    const Case cases[] = {{"null handle", nullptr, 0xAB}, {"no device", empty, 0}, {"caps fail", failing, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char record[10];
        std::memset(record, 0xAB, sizeof record);
        EXPECT_EQ(Jorvel_GraphicsDevice_GetTextureCaps(c.device, reinterpret_cast<JorvelTextureCaps*>(record)), 0);
        for (unsigned char byte : record) EXPECT_EQ(byte, c.fill);
    }
}

}  // namespace
