// Sprite runs: one platform call per run, straight from the host's arrays.
#include "graphics_fixture.h"

#include <vector>

namespace {

using fakes::Call;
using fakes::JournalIs;
using ::testing::IsEmpty;

// The const void* parameter drops the pointee type before fakes::Arg formats the value, so the
// expected text depends on the address alone.
std::string Pointer(const void* pointer) {
    return fakes::Arg(pointer);
}

TEST_F(GraphicsTest, SpriteRunDrawsItsWindowOfTheWholeArrays) {
    // Arrays for the largest run, so every index pointer below stays inside.
    std::vector<JorvelSpriteVertex> vertices(4u * JORVEL_MAX_SPRITES);
    std::vector<uint16_t> indices(6u * JORVEL_MAX_SPRITES);
    struct Case {
        uint32_t first, count;
        UINT minVertex, vertexCount, primitiveCount;
        size_t indexByteOffset;
    };
    // A sprite takes 4 vertices, 6 indices and 2 triangles. First 2 with count 3 gives vertex 2*4
    // = 8, 3*4 = 12 vertices, 3*2 = 6 primitives and index byte 2*6*2 = 24. A count of 0 still
    // makes its one call, with zero counts.
    const Case cases[] = {
        {2, 3, 8, 12, 6, 24},
        {0, 1, 0, 4, 2, 0},
        {0, 0, 0, 0, 0, 0},
        {5, 0, 20, 0, 0, 60},
        {16383, 1, 65532, 4, 2, 196596},  // ends at vertex 65535, the last a 16-bit index names
        {0, JORVEL_MAX_SPRITES, 0, 65536, 32768, 0},
    };
    JorvelGraphicsDevice device = ReadyDevice();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        // One device serves all cases, so the calls of the case before must go first.
        d3d.journal.Clear();
        Jorvel_GraphicsDevice_DrawSpritePrimitives(device, vertices.data(), indices.data(), c.first, c.count);
        // Only the index pointer moves with the first sprite. The vertex pointer stays at the
        // start of the array, because the indices count from there.
        const auto* indexBytes = reinterpret_cast<const unsigned char*>(indices.data()) + c.indexByteOffset;
        EXPECT_THAT(Journal(), JournalIs(Call("device1.DrawIndexedPrimitiveUP", 4, c.minVertex, c.vertexCount,
                                                c.primitiveCount, Pointer(indexBytes), 101,
                                                Pointer(vertices.data()), 24)));
    }
}

// Each call lacks one thing: vertices, indices, an opened device, or the device handle itself. The
// single check at the end covers all four.
TEST_F(GraphicsTest, SpriteRunWithoutArraysOrDeviceDrawsNothing) {
    JorvelSpriteVertex vertices[4] = {};
    uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    JorvelGraphicsDevice empty = NewDevice();
    JorvelGraphicsDevice device = ReadyDevice();
    Jorvel_GraphicsDevice_DrawSpritePrimitives(device, nullptr, indices, 0, 1);
    Jorvel_GraphicsDevice_DrawSpritePrimitives(device, vertices, nullptr, 0, 1);
    Jorvel_GraphicsDevice_DrawSpritePrimitives(empty, vertices, indices, 0, 1);
    Jorvel_GraphicsDevice_DrawSpritePrimitives(nullptr, vertices, indices, 0, 1);
    EXPECT_THAT(Journal(), IsEmpty());
}

// The draw returns nothing, so the host cannot learn of the failure. The one queued result meets
// the first draw, and the count of 2 shows that the second draw still reaches the platform.
TEST_F(GraphicsTest, SpriteRunIgnoresAFailingDraw) {
    JorvelSpriteVertex vertices[4] = {};
    uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    JorvelGraphicsDevice device = ReadyDevice();
    d3d.script.Queue("device1.DrawIndexedPrimitiveUP", static_cast<HRESULT>(0x8876086Cu));
    Jorvel_GraphicsDevice_DrawSpritePrimitives(device, vertices, indices, 0, 1);
    Jorvel_GraphicsDevice_DrawSpritePrimitives(device, vertices, indices, 0, 1);
    EXPECT_EQ(d3d.journal.Matching("device1.DrawIndexedPrimitiveUP").size(), 2u);
}

}  // namespace
