// Stencil layers: numbered masks that later runs are limited to.
#include "graphics_fixture.h"

namespace {

using fakes::Call;
using fakes::JournalIs;
using ::testing::IsEmpty;

// Queued as the platform's answer and also expected as the export's result, so it shows that the
// code is passed through unchanged.
constexpr HRESULT kFailure = static_cast<HRESULT>(0x8876086Cu);

// The four stencil states in the order every mode sets them.
std::vector<std::string> StencilStates(DWORD enable, DWORD function, DWORD reference, DWORD pass) {
    // The second layer, StencilStates(1, 8, 2, 3), expands to state 52 = 1, 56 = 8, 57 = 2 and 55
    // = 3. The layer number travels in state 57.
    const std::string rs = "device1.SetRenderState";
    return {Call(rs, 52, enable), Call(rs, 56, function), Call(rs, 57, reference), Call(rs, 55, pass)};
}

// The clear that starting the numbering again makes. It passes 4 where the clear from
// Jorvel_GraphicsDevice_Clear in the last test passes 1, which tells the two apart in a journal.
const std::string kStencilClear = Call("device1.Clear", 0, "null", 4, 0u, 0, 0);

TEST_F(GraphicsTest, StencilModeSequences) {
    struct Step {
        uint8_t mode;
        std::vector<std::string> calls;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Mode 0 raises the layer number and writes it, mode 1 compares with the current number
    // without changing it, and mode 2 sends 0 as the reference but leaves the counter alone. That
    // is why a new layer after 1 and "off" is 2.
    const Case cases[] = {
        {"first layer", {{0, StencilStates(1, 8, 1, 3)}}},
        {"inside after two layers",
         {{0, StencilStates(1, 8, 1, 3)}, {0, StencilStates(1, 8, 2, 3)}, {1, StencilStates(1, 3, 2, 1)}}},
        {"inside before any layer", {{1, StencilStates(1, 3, 0, 1)}}},
        {"off keeps the number",
         {{0, StencilStates(1, 8, 1, 3)}, {2, StencilStates(0, 8, 0, 1)}, {0, StencilStates(1, 8, 2, 3)}}},
        {"unknown modes do nothing", {{3, {}}, {255, {}}, {0, StencilStates(1, 8, 1, 3)}, {3, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes a new device, and the expected calls name it device1, so the labels have
        // to start again.
        d3d.labelsUsed.clear();
        JorvelGraphicsDevice device = ReadyDevice();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(static_cast<int>(step.mode));
            d3d.journal.Clear();
            EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, step.mode), S_OK);
            EXPECT_THAT(Journal(), JournalIs(step.calls));
        }
        // The next case needs a device whose counter is back at 0, so this one ends with its case.
        Delete(device);
    }
}

TEST_F(GraphicsTest, TheLayerAfter255ClearsTheStencilAndStartsAt1) {
    JorvelGraphicsDevice device = ReadyDevice();
    // Numbers 1 to 255 are used up here, and none of these calls may clear the stencil.
    for (int layer = 1; layer <= 255; ++layer) {
        ASSERT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), S_OK);
    }
    EXPECT_THAT(d3d.journal.Matching("device1.Clear"), IsEmpty());
    EXPECT_EQ(d3d.journal.Lines().back(), Call("device1.SetRenderState", 55, 3));
    // State 57 is the third of the four states and 55 the last, so the layer number stands on the
    // line before the last.
    EXPECT_EQ(d3d.journal.Lines()[d3d.journal.Lines().size() - 2], Call("device1.SetRenderState", 57, 255));
    d3d.journal.Clear();

    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), S_OK);
    // The clear has to come before the states, or marks left by the earlier layer 1 would count
    // for the new one.
    EXPECT_THAT(Journal(), JournalIs(Concat<std::string>({{kStencilClear}, StencilStates(1, 8, 1, 3)})));
    d3d.journal.Clear();
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), S_OK);
    // Layer 2 follows without a clear, so the wrap happened just once.
    EXPECT_THAT(Journal(), JournalIs(StencilStates(1, 8, 2, 3)));
}

TEST_F(GraphicsTest, AFailingWrapClearIsReportedAndLeavesNoLayer) {
    JorvelGraphicsDevice device = ReadyDevice();
    for (int layer = 1; layer <= 255; ++layer) Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer);
    d3d.journal.Clear();
    // Queued after the 255 layers, so the clear of the 256th meets it.
    d3d.script.Queue("device1.Clear", kFailure);

    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), kFailure);
    EXPECT_THAT(Journal(), JournalIs(kStencilClear));  // no render state
    d3d.journal.Clear();

    // The counter reads 0: Clear leaves the stencil alone, and the next layer
    // is 1 with no clear of its own.
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_InsideLayer), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_Clear(device, 0), S_OK);
    EXPECT_EQ(Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer), S_OK);
    // Three groups in order: the inside mode with reference 0, the host's own clear, then layer 1.
    EXPECT_THAT(Journal(), JournalIs(Concat<std::string>({StencilStates(1, 3, 0, 1),
                                              {Call("device1.Clear", 0, "null", 1, 0u, 0, 0)},
                                              StencilStates(1, 8, 1, 3)})));
}

}  // namespace
