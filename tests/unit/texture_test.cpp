// Textures: creation through Reset, CPU access through Lock, release order.
#include "graphics_fixture.h"

#include <climits>
#include <cstring>

#include "api/exports.h"
#include "graphics/texture.h"

namespace {

using fakes::Call;
using fakes::JournalIs;
using ::testing::IsEmpty;

// Differs from E_FAIL, so a code handed on from the platform can be told from the wrapper's own
// refusal.
constexpr HRESULT kFailure = static_cast<HRESULT>(0x8876086Cu);
// A success code other than S_OK, used to see whether Unlock passes it on or reduces it to S_OK.
constexpr HRESULT kPositive = 0x0876017B;

// A result record with a recognisable fill, to see which bytes were written.
struct LockRecord {
    unsigned char bytes[sizeof(JorvelTextureLockResult)];
    // Filled with a nonzero pattern so that a zeroed record and an ignored one can be told apart.
    LockRecord() { std::memset(bytes, 0xAB, sizeof bytes); }
    JorvelTextureLockResult* get() { return reinterpret_cast<JorvelTextureLockResult*>(bytes); }
    // Looks at every byte, so a record with just its pointer or just its pitch cleared doesn't
    // pass.
    bool IsZero() const {
        for (unsigned char byte : bytes)
            if (byte != 0) return false;
        return true;
    }
    bool IsUntouched() const {
        for (unsigned char byte : bytes)
            if (byte != 0xAB) return false;
        return true;
    }
};

// The capabilities are read first because they decide the usage bits, and the level's description
// is read last, once there is a surface to ask. CreateTexture gets width, height, one level,
// usage, format and pool.
TEST_F(GraphicsTest, ResetCreatesOneLevelAndFetchesItsSurface) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = NewTexture();
    const JorvelTextureSize size{100, 37};  // not a power of two: passed on as it is
    EXPECT_EQ(Jorvel_Texture_Reset(texture, device, &size, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT), S_OK);
    EXPECT_THAT(Journal(), JournalIs("device1.GetDeviceCaps()",
                                     Call("device1.CreateTexture", 100, 37, 1, 1, 21, 0, "null"),
                                     "texture1.GetSurfaceLevel(0)", "surface1.GetDesc()"));
}

// Without the capability, only bit 0x200 is removed from the usage: 0x201 becomes 0x1 and
// 0xFFFFFFFF becomes 0xFFFFFDFF. With it, the usage passes unchanged, whatever other capability
// bits are set.
TEST_F(GraphicsTest, ResetDropsTheDynamicBitOnlyWithoutDynamicTextures) {
    struct Case {
        DWORD caps2;
        uint32_t usage, created;
    };
    const Case cases[] = {
        {0, 0x201, 0x1},
        {0, 0x200, 0x0},
        {0, 0xFFFFFFFF, 0xFFFFFDFF},
        {D3DCAPS2_DYNAMICTEXTURES, 0x201, 0x201},
        {D3DCAPS2_DYNAMICTEXTURES | 0x1, 0x200, 0x200},
    };
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = NewTexture();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.caps2 << " " << c.usage);
        // Changed after the device was made, so Reset must ask for the capabilities anew each
        // time; values remembered from the first round would fail the later cases.
        d3d.caps.Caps2 = c.caps2;
        d3d.journal.Clear();
        const JorvelTextureSize size{8, 8};
        EXPECT_EQ(Jorvel_Texture_Reset(texture, device, &size, c.usage, D3DPOOL_SYSTEMMEM), S_OK);
        // From the second round on, the journal also holds the releases of the previous texture,
        // so only the creation call is picked out.
        EXPECT_THAT(d3d.journal.Matching("device1.CreateTexture"),
                    JournalIs(Call("device1.CreateTexture", 8, 8, 1, c.created, 21, 2, "null")));
    }
}

// The old pair goes before the platform is asked for anything new, so the two textures never exist
// side by side. The price is that a Reset that fails later has already lost the old contents.
TEST_F(GraphicsTest, ResetReleasesTheOldObjectsFirstSurfaceBeforeTexture) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = ReadyTexture(device);
    const JorvelTextureSize size{16, 16};
    EXPECT_EQ(Jorvel_Texture_Reset(texture, device, &size, 0, D3DPOOL_MANAGED), S_OK);
    EXPECT_THAT(Journal(), JournalIs("surface1.Release()", "texture1.Release()", "device1.GetDeviceCaps()",
                                     Call("device1.CreateTexture", 16, 16, 1, 0, 21, 1, "null"),
                                     "texture2.GetSurfaceLevel(0)", "surface2.GetDesc()"));
}

// A null handle and a device that was never made ready must act alike: E_FAIL, the old objects
// released, and a texture that can be filled again later.
TEST_F(GraphicsTest, ResetWithoutADeviceEmptiesTheTexture) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelGraphicsDevice empty = NewDevice();
    const JorvelTextureSize size{16, 16};
    for (JorvelGraphicsDevice without : {JorvelGraphicsDevice{nullptr}, empty}) {
        // Leaves the journal empty, which the count of two below relies on in the second round.
        JorvelTexture texture = ReadyTexture(device);
        EXPECT_EQ(Jorvel_Texture_Reset(texture, without, &size, 0, D3DPOOL_DEFAULT), E_FAIL);
        EXPECT_EQ(Journal().size(), 2u);  // the two releases
        d3d.journal.Clear();

        LockRecord record;
        const RECT rect{0, 0, 4, 4};
        EXPECT_EQ(Jorvel_Texture_Lock(texture, reinterpret_cast<const JorvelRect*>(&rect), record.get()), E_FAIL);
        EXPECT_TRUE(record.IsZero());
        EXPECT_EQ(Jorvel_Texture_Unlock(texture), E_FAIL);
        // An empty texture is bound as null, which clears the stage and keeps a released object
        // from being handed to the device.
        Jorvel_GraphicsDevice_SetTexture(device, texture);
        EXPECT_THAT(Journal(), JournalIs("device1.SetTexture(0, null)"));
        d3d.journal.Clear();

        // The same texture is made again on the device.
        EXPECT_EQ(Jorvel_Texture_Reset(texture, device, &size, 0, D3DPOOL_DEFAULT), S_OK);
        Delete(texture);
    }
}

// Reset doesn't undo its earlier steps. When the surface can't be fetched, the texture is kept and
// can still be bound; when the description fails, both objects are kept. Delete then has to
// release exactly what was kept.
TEST_F(GraphicsTest, ResetFailuresReturnTheCodeAndKeepWhatWasMade) {
    struct Case {
        const char* failing;
        std::vector<std::string> bound;     // SetTexture afterwards
        std::vector<std::string> released;  // by Delete
    };
    const Case cases[] = {
        {"device1.GetDeviceCaps", {"device1.SetTexture(0, null)"}, {}},
        {"device1.CreateTexture", {"device1.SetTexture(0, null)"}, {}},
        {"texture1.GetSurfaceLevel", {"device1.SetTexture(0, texture1)"}, {"texture1.Release()"}},
        {"surface1.GetDesc", {"device1.SetTexture(0, texture1)"}, {"surface1.Release()", "texture1.Release()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // Numbering restarts, so texture1 and surface1 in the table are this round's objects.
        d3d.labelsUsed.clear();
        JorvelGraphicsDevice device = ReadyDevice();
        JorvelTexture texture = NewTexture();
        d3d.script.Queue(c.failing, kFailure);
        const JorvelTextureSize size{8, 8};
        EXPECT_EQ(Jorvel_Texture_Reset(texture, device, &size, 0, D3DPOOL_MANAGED), kFailure);
        d3d.journal.Clear();
        Jorvel_GraphicsDevice_SetTexture(device, texture);
        EXPECT_THAT(Journal(), JournalIs(c.bound));
        d3d.journal.Clear();
        Delete(texture);
        EXPECT_THAT(Journal(), JournalIs(c.released));
        Delete(device);
    }
}

// The host's record holds the pointer first and the pitch after it, the reverse of Direct3D's own
// locked rectangle, so the fields have to be moved one by one.
TEST_F(GraphicsTest, LockHandsBackPointerThenPitch) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = ReadyTexture(device, 64, 32);
    const RECT rect{2, 3, 10, 7};
    LockRecord record;

    ASSERT_EQ(Jorvel_Texture_Lock(texture, reinterpret_cast<const JorvelRect*>(&rect), record.get()), S_OK);
    EXPECT_THAT(Journal(), JournalIs(Call("surface1.LockRect", 2, 3, 10, 7, 0)));
    // Reset fetches the surface last, so it is the newest object; the label check below confirms
    // that.
    const auto* surface = static_cast<fakes::FakeSurface*>(d3d.objects.back().get());
    ASSERT_EQ(surface->Label(), "surface1");
    // The locked address is that of the rectangle's top left corner: 3 rows down and 2 pixels of 4
    // bytes across.
    const unsigned char* bits = surface->pixels.data() + 3 * surface->pitch + 2 * 4;
    unsigned char expected[sizeof(JorvelTextureLockResult)];
    std::memcpy(expected, &bits, sizeof bits);
    // The fake may pad its rows, so the pitch must come from the platform and not from width times
    // 4.
    const int32_t pitch = 64 * 4 + d3d.pitchPadding;
    std::memcpy(expected + sizeof(void*), &pitch, 4);
    EXPECT_EQ(std::memcmp(record.bytes, expected, sizeof expected), 0);

    // A positive result becomes S_OK, while a failure code comes back unchanged. The second Unlock
    // has no Lock before it and still reaches the platform, so the texture doesn't count locks.
    d3d.script.Queue("surface1.UnlockRect", kPositive);
    EXPECT_EQ(Jorvel_Texture_Unlock(texture), S_OK);
    d3d.script.Queue("surface1.UnlockRect", kFailure);
    EXPECT_EQ(Jorvel_Texture_Unlock(texture), kFailure);
}

// The sides are judged by their 32-bit difference, which must be above 0. INT_MAX - (-1) wraps to
// INT_MIN and INT_MAX - INT_MIN wraps to -1, so both are refused, though a plain comparison of the
// edges would accept them.
TEST_F(GraphicsTest, LockRefusesEmptyRectanglesBeforeThePlatform) {
    const RECT cases[] = {
        {4, 0, 4, 8},              // left = right
        {0, 5, 8, 4},              // top > bottom
        {8, 8, 0, 0},              // inverted
        {-1, 0, INT_MAX, 8},       // width wraps negative in 32 bits
        {0, INT_MIN, 8, INT_MAX},  // height wraps to -1
    };
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = ReadyTexture(device);
    for (const RECT& rect : cases) {
        SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom);
        LockRecord record;
        EXPECT_EQ(Jorvel_Texture_Lock(texture, reinterpret_cast<const JorvelRect*>(&rect), record.get()), E_FAIL);
        EXPECT_TRUE(record.IsZero());
    }
    EXPECT_THAT(Journal(), IsEmpty());
}

// Null means the whole surface and must not be taken for an empty rectangle; it is passed to the
// platform as null, and the pointer returned is the first pixel.
TEST_F(GraphicsTest, LockWithANullRectangleLocksTheWholeSurface) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = ReadyTexture(device, 64, 32);
    LockRecord record;
    ASSERT_EQ(Jorvel_Texture_Lock(texture, nullptr, record.get()), S_OK);
    EXPECT_THAT(Journal(), JournalIs(Call("surface1.LockRect", "null", 0)));
    const auto* surface = static_cast<fakes::FakeSurface*>(d3d.objects.back().get());
    ASSERT_EQ(surface->Label(), "surface1");
    EXPECT_EQ(record.get()->bits, static_cast<const void*>(surface->pixels.data()));
    EXPECT_EQ(record.get()->pitch, 64 * 4 + d3d.pitchPadding);
    EXPECT_EQ(Jorvel_Texture_Unlock(texture), S_OK);

    // An empty texture still refuses, and zeroes the record.
    d3d.journal.Clear();
    LockRecord empty;
    EXPECT_EQ(Jorvel_Texture_Lock(NewTexture(), nullptr, empty.get()), E_FAIL);
    EXPECT_TRUE(empty.IsZero());
    EXPECT_THAT(Journal(), IsEmpty());
}

// The size is stored at the very end of a Reset, after the description has been read, so a Reset
// that stops earlier leaves the old numbers in place. They are read from the object itself.
TEST_F(GraphicsTest, SizeIsTheLevelsAndChangesOnlyWhenAResetSucceedsToTheEnd) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = NewTexture();
    const jorvel::Texture& object = *jorvel::api::ToObject(texture);
    EXPECT_EQ(object.GetWidth(), 0u);
    EXPECT_EQ(object.GetHeight(), 0u);

    const JorvelTextureSize first{64, 32};
    ASSERT_EQ(Jorvel_Texture_Reset(texture, device, &first, 0, D3DPOOL_MANAGED), S_OK);
    EXPECT_EQ(object.GetWidth(), 64u);
    EXPECT_EQ(object.GetHeight(), 32u);

    // Each way a Reset can stop short keeps the last complete size.
    const JorvelTextureSize other{16, 8};
    struct Case {
        const char* name;
        const char* failing;  // the platform method that fails, or null
        JorvelGraphicsDevice device;
        const JorvelTextureSize* size;
    };
    // The order matters, because a label number is used up only when an object is really made. The
    // first two cases make nothing, the third makes texture2 but no surface, so the fourth is the
    // one that gets surface2.
    const Case cases[] = {
        {"caps fail", "device1.GetDeviceCaps", device, &other},
        {"creation fails", "device1.CreateTexture", device, &other},
        {"level fetch fails", "texture2.GetSurfaceLevel", device, &other},
        {"description fails", "surface2.GetDesc", device, &other},
        {"no device", nullptr, nullptr, &other},
        {"no size", nullptr, device, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failing != nullptr) d3d.script.Queue(c.failing, kFailure);
        // The code differs from case to case, so the test asks only that it isn't S_OK; a queued
        // failure that was never met would show up here.
        EXPECT_NE(Jorvel_Texture_Reset(texture, c.device, c.size, 0, D3DPOOL_MANAGED), S_OK);
        // The old objects can be gone by now, so a nonzero size doesn't mean that there is a
        // texture to use.
        EXPECT_EQ(object.GetWidth(), 64u);
        EXPECT_EQ(object.GetHeight(), 32u);
    }

    ASSERT_EQ(Jorvel_Texture_Reset(texture, device, &other, 0, D3DPOOL_MANAGED), S_OK);
    EXPECT_EQ(object.GetWidth(), 16u);
    EXPECT_EQ(object.GetHeight(), 8u);
}

// Once there is a texture object, a failed Lock clears the record, so the host can't go on with a
// stale pointer. With a null handle the call returns before it touches the record.
TEST_F(GraphicsTest, LockFailuresZeroTheRecordButANullHandleLeavesIt) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = ReadyTexture(device);
    JorvelTexture neverReset = NewTexture();
    const RECT rect{0, 0, 4, 4};
    const auto* hostRect = reinterpret_cast<const JorvelRect*>(&rect);

    LockRecord platformFails;
    d3d.script.Queue("surface1.LockRect", kFailure);
    EXPECT_EQ(Jorvel_Texture_Lock(texture, hostRect, platformFails.get()), kFailure);
    EXPECT_TRUE(platformFails.IsZero());

    LockRecord empty;
    EXPECT_EQ(Jorvel_Texture_Lock(neverReset, hostRect, empty.get()), E_FAIL);
    EXPECT_TRUE(empty.IsZero());

    LockRecord nullHandle;
    EXPECT_EQ(Jorvel_Texture_Lock(nullptr, hostRect, nullHandle.get()), E_FAIL);
    EXPECT_TRUE(nullHandle.IsUntouched());

    EXPECT_EQ(Jorvel_Texture_Unlock(neverReset), E_FAIL);
    EXPECT_EQ(Jorvel_Texture_Unlock(nullptr), E_FAIL);
    const JorvelTextureSize size{8, 8};
    EXPECT_EQ(Jorvel_Texture_Reset(nullptr, device, &size, 0, 0), E_FAIL);
    Jorvel_Texture_Delete(nullptr);
    // Of all the calls above, one Lock got as far as the platform; the refusals, and the Reset on
    // a null handle, were decided before it.
    EXPECT_THAT(Journal(), JournalIs(Call("surface1.LockRect", 0, 0, 4, 4, 0)));
}

TEST_F(GraphicsTest, DeleteReleasesTheSurfaceBeforeTheTexture) {
    JorvelGraphicsDevice device = ReadyDevice();
    JorvelTexture texture = ReadyTexture(device);
    Delete(texture);
    EXPECT_THAT(Journal(), JournalIs("surface1.Release()", "texture1.Release()"));
    // A texture that was never reset owns nothing, so the journal must stay as it was after the
    // first deletion.
    Delete(NewTexture());
    EXPECT_THAT(Journal(), JournalIs("surface1.Release()", "texture1.Release()"));
}

}  // namespace
