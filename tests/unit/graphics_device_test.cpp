// Opening, resetting and deleting a graphics device.
#include "graphics_fixture.h"

#include <cstring>

namespace {

using fakes::Call;
using fakes::JournalIs;
using ::testing::IsEmpty;

// The cast is needed because the value does not fit a signed 32-bit HRESULT. It comes out
// negative, which is how an HRESULT marks failure.
constexpr HRESULT kFailure = static_cast<HRESULT>(0x8876086Cu);  // D3DERR_INVALIDCALL
// The sign bit is clear, so a test for a negative code accepts this value while a comparison with
// S_OK would reject it. The tests use it to tell those two checks apart.
constexpr HRESULT kPositive = 0x0876017B;                         // a success code other than 0

// Writes the window the way the journal prints a pointer argument. The number repeats the one in
// GraphicsTest::Window(), so the two must change together.
std::string WindowArg() {
    return fakes::Arg(static_cast<const void*>(reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1234))));
}

// The whole journal is compared, so order counts: factory, device, default states, then back
// buffer. 0x46 is the first of the three creation flags that the fallback test below walks
// through.
TEST_F(GraphicsTest, InitializeCreatesTheDeviceSetsTheDefaultStateAndFetchesTheBackBuffer) {
    JorvelGraphicsDevice device = NewDevice();
    const JorvelDeviceSettings settings = Settings();

    EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), 1);

    EXPECT_THAT(Journal(), JournalIs(Concat<std::string>({
                             {Call("Direct3DCreate9", 32), Call("d3d1.CreateDevice", 0, 1, WindowArg(), 0x46)},
                             DefaultStateCalls(),
                             {Call("device1.GetRenderTarget", 0)},
                         })));
}

// CreateDevice and Reset must receive the same parameters, so each case runs both and checks the
// two records in one loop. The 255 case shows that a nonzero useStencil other than 1 also turns
// the depth-stencil on, and the 0 x 0 case that sizes are handed on without a minimum.
TEST_F(GraphicsTest, PresentationParametersFollowTheSettings) {
    struct Case {
        uint32_t width, height;
        uint8_t useStencil;
        BOOL autoDepthStencil;
        D3DFORMAT depthStencilFormat;
    };
    const Case cases[] = {
        {640, 480, 0, FALSE, D3DFMT_UNKNOWN},
        {800, 600, 1, TRUE, D3DFMT_D24S8},
        {1, 2, 255, TRUE, D3DFMT_D24S8},
        {0, 0, 0, FALSE, D3DFMT_UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " stencil " << int(c.useStencil));
        // Records of earlier cases would otherwise stay, and the count of 2 below would fail from
        // the second case on.
        d3d.presentations.clear();
        JorvelGraphicsDevice device = NewDevice();
        const JorvelDeviceSettings settings = Settings(c.width, c.height, c.useStencil);
        ASSERT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), 1);
        ASSERT_EQ(Jorvel_GraphicsDevice_Reset(device, &settings), 0);

        ASSERT_EQ(d3d.presentations.size(), 2u);  // CreateDevice, then Reset: the same record
        for (const D3DPRESENT_PARAMETERS& p : d3d.presentations) {
            EXPECT_EQ(p.BackBufferWidth, c.width);
            EXPECT_EQ(p.BackBufferHeight, c.height);
            // Direct3D 9 takes an unknown back buffer format only for a windowed device, so this
            // value depends on Windowed staying TRUE.
            EXPECT_EQ(p.BackBufferFormat, D3DFMT_UNKNOWN);
            EXPECT_EQ(p.BackBufferCount, 1u);
            EXPECT_EQ(p.MultiSampleType, D3DMULTISAMPLE_NONE);
            EXPECT_EQ(p.MultiSampleQuality, 0u);
            EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
            EXPECT_EQ(p.hDeviceWindow, reinterpret_cast<HWND>(Window()));
            EXPECT_EQ(p.Windowed, TRUE);
            EXPECT_EQ(p.EnableAutoDepthStencil, c.autoDepthStencil);
            EXPECT_EQ(p.AutoDepthStencilFormat, c.depthStencilFormat);
            EXPECT_EQ(p.Flags, 0u);
            EXPECT_EQ(p.FullScreen_RefreshRateInHz, 0u);
            EXPECT_EQ(p.PresentationInterval, 0u);
        }
    }
}

TEST_F(GraphicsTest, SettingsPaddingIsNeverRead) {
    // A host record with natural alignment: 3 bytes of garbage after useStencil.
    struct alignas(4) PaddedSettings {
        JorvelDeviceSettings settings;
        uint8_t padding[3];
    } padded;
    // The fill has to come before the settings are assigned, or it would overwrite them. If
    // useStencil were read as a 4-byte little-endian value it would give 0xABABAB00 instead of 0,
    // and the depth-stencil would be switched on.
    std::memset(&padded, 0xAB, sizeof padded);
    padded.settings = Settings(320, 240, 0);
    JorvelGraphicsDevice device = NewDevice();
    ASSERT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &padded.settings), 1);
    EXPECT_EQ(d3d.presentations.at(0).EnableAutoDepthStencil, FALSE);
}

// Each case queues one result per expected attempt. {kFailure, S_OK} stops after the second
// attempt, and a positive code on the third counts as success just as S_OK does.
TEST_F(GraphicsTest, CreationFallsBackFromHardwareToMixedToSoftware) {
    struct Case {
        std::vector<HRESULT> results;  // of the attempts made
        uint8_t initialized;
    };
    const Case cases[] = {
        {{kFailure, S_OK}, 1},
        {{kFailure, kFailure, kPositive}, 1},
        {{kFailure, kFailure, kFailure}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.results.size() << " attempts");
        d3d.journal.Clear();
        d3d.creationFlags.clear();
        // Label numbering starts again, so the factory and device of each case are once more d3d1
        // and device1, the names used by the script and the expected calls.
        d3d.labelsUsed.clear();
        for (HRESULT result : c.results) d3d.script.Queue("d3d1.CreateDevice", result);
        JorvelGraphicsDevice device = NewDevice();
        const JorvelDeviceSettings settings = Settings();

        EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), c.initialized);

        const std::vector<DWORD> flags = {0x46, 0x86, 0x26};
        // The expected flags are the first results.size() entries: two results give {0x46, 0x86}.
        // The three values share 0x06 and differ only in the vertex processing bit.
        EXPECT_EQ(d3d.creationFlags, std::vector<DWORD>(flags.begin(), flags.begin() + c.results.size()));
        const auto defaults = d3d.journal.Matching("device1.Set");
        EXPECT_EQ(defaults, c.initialized ? DefaultStateCalls() : std::vector<std::string>{});
        // Deleting here, not in TearDown, keeps two live objects from sharing a label once the
        // next case restarts the numbering.
        Delete(device);
    }
}

TEST_F(GraphicsTest, AfterAllAttemptsFailOnlyDeleteDoesAnything) {
    // Always, unlike Queue, is not used up, so all three attempts fail and a further attempt would
    // fail too.
    d3d.script.Always("d3d1.CreateDevice", kFailure);
    JorvelGraphicsDevice device = NewDevice();
    const JorvelDeviceSettings settings = Settings();
    ASSERT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), 0);
    d3d.journal.Clear();

    // The handle still holds its factory object, so this call is refused before it reaches the
    // platform. That differs from a handle that never got a factory, which can be initialized
    // again.
    EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), 0);
    EXPECT_EQ(Jorvel_GraphicsDevice_Reset(device, &settings), E_FAIL);
    EXPECT_EQ(Jorvel_GraphicsDevice_TestCooperativeLevel(device), E_FAIL);
    EXPECT_THAT(Journal(), IsEmpty());

    Delete(device);
    EXPECT_THAT(Journal(), JournalIs("d3d1.Release()"));
}

// As long as no factory object was obtained, the handle stays as new: Reset refuses, and a later
// Initialize with a working module succeeds. Only the third case reaches the factory function, so
// only it leaves a journal line.
TEST_F(GraphicsTest, InitializeWithoutAFactoryLeavesTheDeviceEmptyAndRetryable) {
    const JorvelDeviceSettings settings = Settings();
    struct Case {
        const char* name;
        JorvelModule module;
        bool factoryReturnsNull;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"null module", nullptr, false, {}},
        {"module without the factory", fakes::ModuleWithoutFactories(), false, {}},
        {"factory returns null", fakes::FakeModule(), true, {Call("Direct3DCreate9", 32)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d3d.journal.Clear();
        d3d.labelsUsed.clear();
        d3d.factoryReturnsNull = c.factoryReturnsNull;
        JorvelGraphicsDevice device = NewDevice();

        EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, c.module, &settings), 0);
        EXPECT_THAT(Journal(), JournalIs(c.journal));
        EXPECT_EQ(Jorvel_GraphicsDevice_Reset(device, &settings), E_FAIL);

        // Must be switched back before the retry, or the third case would fail again.
        d3d.factoryReturnsNull = false;
        EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), 1);
        Delete(device);
    }
}

// Reading the null settings would crash the test. The two calls stop at different points, at the
// module and at the factory's null result, so the settings may be read only after the factory
// object exists.
TEST_F(GraphicsTest, InitializeThatStopsEarlyDoesNotReadTheSettings) {
    JorvelGraphicsDevice device = NewDevice();
    EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, nullptr, nullptr), 0);
    d3d.factoryReturnsNull = true;
    EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), nullptr), 0);
}

TEST_F(GraphicsTest, SecondInitializeMakesNoPlatformCall) {
    JorvelGraphicsDevice device = ReadyDevice();
    // Differs from the default settings and is still ignored: a live device is not reopened or
    // resized by Initialize.
    const JorvelDeviceSettings other = Settings(100, 100, 0);

    EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &other), 0);
    EXPECT_THAT(Journal(), IsEmpty());
    EXPECT_EQ(Jorvel_GraphicsDevice_TestCooperativeLevel(device), S_OK);  // the first device still answers
}

TEST_F(GraphicsTest, FailedBackBufferFetchStillInitializes) {
    // Queued before the device exists, since Initialize itself makes the GetRenderTarget call. The
    // failure costs only the back buffer, not the device.
    d3d.script.Queue("device1.GetRenderTarget", kFailure);
    JorvelGraphicsDevice device = NewDevice();
    const JorvelDeviceSettings settings = Settings();
    EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), 1);
    d3d.journal.Clear();

    Delete(device);  // no back buffer to release
    EXPECT_THAT(Journal(), JournalIs("device1.SetTexture(0, null)", "device1.Release()", "d3d1.Release()"));
}

// Texture stage 0 is unbound while the device is still alive, and then the objects go child before
// parent: back buffer, device, factory.
TEST_F(GraphicsTest, DeleteReleasesInOrder) {
    JorvelGraphicsDevice device = ReadyDevice();
    Delete(device);
    EXPECT_THAT(Journal(), JournalIs("device1.SetTexture(0, null)", "backbuffer1.Release()", "device1.Release()",
                                     "d3d1.Release()"));
}

// Direct3D 9 refuses a reset while the back buffer is still referenced, so the release comes
// first. A reset also drops the device's states, which is why the defaults are set again before
// the new back buffer is fetched. A positive code takes this success path too.
TEST_F(GraphicsTest, ResetReleasesTheBackBufferFirstThenRestoresStateAndReturnsTheCodeUnchanged) {
    JorvelGraphicsDevice device = ReadyDevice();
    d3d.script.Queue("device1.Reset", kPositive);
    const JorvelDeviceSettings settings = Settings(1024, 768, 0);

    EXPECT_EQ(Jorvel_GraphicsDevice_Reset(device, &settings), kPositive);

    EXPECT_THAT(Journal(), JournalIs(Concat<std::string>({
                             {"backbuffer1.Release()", "device1.Reset()"},
                             DefaultStateCalls(),
                             {Call("device1.GetRenderTarget", 0)},
                         })));
    EXPECT_EQ(d3d.presentations.back().BackBufferWidth, 1024u);
    EXPECT_EQ(d3d.presentations.back().EnableAutoDepthStencil, FALSE);
    d3d.journal.Clear();
    Delete(device);
    // The buffer released now is number 2, the one fetched after the reset; number 1 went before
    // it.
    EXPECT_EQ(d3d.journal.Matching("backbuffer"), std::vector<std::string>{"backbuffer2.Release()"});
}

TEST_F(GraphicsTest, FailedResetLeavesNoBackBufferAndCanBeRetried) {
    JorvelGraphicsDevice device = ReadyDevice();
    d3d.script.Queue("device1.Reset", D3DERR_DEVICELOST);
    const JorvelDeviceSettings settings = Settings();

    EXPECT_EQ(Jorvel_GraphicsDevice_Reset(device, &settings), D3DERR_DEVICELOST);
    // The journal ends at the failing Reset: no default states and no back buffer fetch follow a
    // failure.
    EXPECT_THAT(Journal(), JournalIs("backbuffer1.Release()", "device1.Reset()"));

    d3d.journal.Clear();
    EXPECT_EQ(Jorvel_GraphicsDevice_Reset(device, &settings), S_OK);
    EXPECT_EQ(Journal().front(), "device1.Reset()");  // nothing left to release
    EXPECT_EQ(Journal().back(), "device1.GetRenderTarget(0)");
}

TEST_F(GraphicsTest, ResetOnAFreshDeviceMakesNoPlatformCall) {
    JorvelGraphicsDevice device = NewDevice();
    const JorvelDeviceSettings settings = Settings();
    EXPECT_EQ(Jorvel_GraphicsDevice_Reset(device, &settings), E_FAIL);
    EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(GraphicsTest, TestCooperativeLevelPassesThePlatformResultThrough) {
    JorvelGraphicsDevice fresh = NewDevice();
    EXPECT_EQ(Jorvel_GraphicsDevice_TestCooperativeLevel(fresh), E_FAIL);

    JorvelGraphicsDevice device = ReadyDevice();
    for (HRESULT result : {S_OK, kPositive, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET}) {
        d3d.script.Queue("device1.TestCooperativeLevel", result);
        EXPECT_EQ(Jorvel_GraphicsDevice_TestCooperativeLevel(device), result);
    }
    // ReadyDevice cleared the journal, so the four lines are the four loop passes, one platform
    // call each.
    EXPECT_EQ(Journal().size(), 4u);
}

}  // namespace
