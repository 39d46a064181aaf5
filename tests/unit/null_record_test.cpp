// Null record pointers that the library itself would read or write: each is
// refused with the function's null-handle result before anything changes,
// and nothing reaches the platform after the refusal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "JorvelApi.h"
#include "fake_d3d9.h"
#include "fake_dinput.h"
#include "fake_dsound.h"
#include "modules.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lies outside the range of a 32-bit HRESULT or a byte widened to int64_t, so it cannot be
// mistaken for a real result.
constexpr int64_t kNoResult = INT64_MIN;  // for the functions that return nothing
// HRESULT is signed, so widening keeps the sign: both the expected and the returned value become
// -2147467259 as int64_t.
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);

// A made-up value that is merely not null. No window stands behind it, so it can be handed on but
// not used as one.
JorvelWindow Window() {
    return reinterpret_cast<JorvelWindow>(static_cast<std::uintptr_t>(0x1234));
}

// All three fake platforms and one object of each class, made with valid
// calls; deleted in dependency order.
struct World {
    fakes::D3D9 d3d;
    fakes::DSound ds;
    fakes::DInput8 dinput;

    // Raw handles that nothing frees by itself: the test has to call DeleteAll while the fakes
    // above are still alive. A handle that the set-up does not make stays null, and DeleteAll
    // passes that null to its Delete function.
    JorvelGraphicsDevice device = nullptr;
    JorvelTexture texture = nullptr;
    JorvelAudioDevice audio = nullptr;
    JorvelSound sound = nullptr;
    JorvelGamepadManager manager = nullptr;
    JorvelGamepad gamepad = nullptr;

    // A single controller makes 0 the only listed index, which is why index 7 can serve as the one
    // out of range.
    World() { dinput.controllers = {fakes::Controller(0xA, "Pad A")}; }

    void OpenDevice() {
        device = Jorvel_GraphicsDevice_New();
        const JorvelDeviceSettings settings{Window(), 640, 480, 1};
        EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), 1);
    }
    // Leaves texture1 and its surface1 held on device1. Those are the two labels that the emptying
    // Reset case expects to see released.
    void MakeTexture() {
        OpenDevice();
        texture = Jorvel_Texture_New();
        const JorvelTextureSize size{64, 32};
        EXPECT_EQ(Jorvel_Texture_Reset(texture, device, &size, 0, D3DPOOL_MANAGED), S_OK);
    }
    // A sound of 16 bytes on an open device; its buffer is made when `buffered`.
    void MakeSound(bool buffered) {
        // The size alone makes no buffer. The first SetData does, so without that call the sound
        // keeps a size of 16 and IsBufferReady stays 0.
        audio = Jorvel_AudioDevice_New();
        EXPECT_EQ(Jorvel_AudioDevice_Initialize(audio, fakes::FakeModule(), Window()), 0);
        sound = Jorvel_Sound_New(audio);
        Jorvel_Sound_SetBufferSize(sound, 16);
        const uint8_t byte = 0;
        if (buffered) Jorvel_Sound_SetData(sound, 0, &byte, 1);
        EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), buffered ? 1u : 0u);
    }
    void ListControllers() {
        manager = Jorvel_GamepadManager_New();
        EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(),
                                                   reinterpret_cast<JorvelInstance>(std::uintptr_t{0x400000})),
                  0);
        EXPECT_EQ(Jorvel_GamepadManager_GetDeviceCount(manager), 1);
    }
    // A gamepad on the listed controller, or one whose Initialize was never called.
    void MakeGamepad(bool opened) {
        // The manager is made in both variants, since the refused Initialize must get a valid
        // manager and fail on the null GUID alone.
        ListControllers();
        gamepad = Jorvel_Gamepad_New();
        if (!opened) return;
        JorvelGamepadDeviceInfo info{};
        // The GUID has to come from the manager's own list for Initialize to find the controller.
        Jorvel_GamepadManager_GetDeviceInfo(manager, 0, &info);
        EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &info.instanceGuid), 0);
    }

    void ClearJournals() {
        d3d.journal.Clear();
        ds.journal.Clear();
        dinput.journal.Clear();
    }
    // Joins the journals platform by platform, not by time. The casts give the three fakes one
    // common pointer type, which the braced list of the loop needs.
    std::vector<std::string> Journals() const {
        std::vector<std::string> all;
        for (const fakes::Recorder* r : {static_cast<const fakes::Recorder*>(&d3d),
                                         static_cast<const fakes::Recorder*>(&ds),
                                         static_cast<const fakes::Recorder*>(&dinput)})
            all.insert(all.end(), r->journal.Lines().begin(), r->journal.Lines().end());
        return all;
    }
    // Texture goes before its device, sound before its audio device and gamepad before its
    // manager. The handles are not reset to null, so this may run once per World.
    void DeleteAll() {
        Jorvel_Texture_Delete(texture);
        Jorvel_GraphicsDevice_Delete(device);
        Jorvel_Sound_Delete(sound);
        Jorvel_AudioDevice_Delete(audio);
        Jorvel_Gamepad_Delete(gamepad);
        Jorvel_GamepadManager_Delete(manager);
    }
    // Meant for after DeleteAll, when no platform object should be held any more.
    std::vector<std::string> LedgerProblems() const {
        std::vector<std::string> all;
        for (const auto& problems : {d3d.ledger.Problems(), ds.ledger.Problems(), dinput.ledger.Problems()})
            all.insert(all.end(), problems.begin(), problems.end());
        return all;
    }
};

// One refusal. The test runs setUp, then call, compares result and journal, and runs kept if there
// is one. The last two members may be left out of a row: an absent journal means no calls, an
// absent kept means no further check.
struct Case {
    const char* name;
    std::function<void(World&)> setUp;   // valid calls only
    std::function<int64_t(World&)> call;  // the call with the null pointer
    // Widened to int64_t so that one comparison serves HRESULTs, byte flags and kNoResult.
    int64_t result;
    // What the call journals: nothing, except the Reset that empties first.
    std::vector<std::string> journal;
    // What the refusal left as it was, checked with further valid calls.
    std::function<void(World&)> kept = nullptr;
};

// Lets a function without a result fit the call member, which must return int64_t. Reaching the
// return is all that it reports.
template <class Function>
int64_t Void(Function&& function) {
    function();
    return kNoResult;
}

// Built once on first use. The stored functions capture nothing and get their World as an
// argument, so no case carries state into another.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"GraphicsDevice_Initialize, null settings",
         [](World& w) { w.device = Jorvel_GraphicsDevice_New(); },
         [](World& w) { return int64_t{Jorvel_GraphicsDevice_Initialize(w.device, fakes::FakeModule(), nullptr)}; },
         0,
         {},
         [](World& w) {
             // No Direct3D object was made, so a second Initialize can open the device.
             const JorvelDeviceSettings settings{Window(), 640, 480, 1};
             EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(w.device, fakes::FakeModule(), &settings), 1);
             // Exactly one creation, and it belongs to this second Initialize, since the journal
             // was cleared after the refusal.
             EXPECT_EQ(w.d3d.journal.Matching("Direct3DCreate9"), std::vector<std::string>{"Direct3DCreate9(32)"});
         }},
        {"GraphicsDevice_Reset, null settings",
         [](World& w) { w.OpenDevice(); },
         [](World& w) { return int64_t{Jorvel_GraphicsDevice_Reset(w.device, nullptr)}; },
         kFail,
         {},
         [](World& w) {
             // The back buffer is still held.
             EXPECT_EQ(Jorvel_GraphicsDevice_SetRenderTarget(w.device, nullptr), S_OK);
             // A null texture selects the back buffer. The single call, with no lookup of the back
             // buffer before it, shows that the reference was held through the refusal.
             EXPECT_THAT(w.Journals(), ElementsAre("device1.SetRenderTarget(0, backbuffer1)"));
         }},
        {"GraphicsDevice_GetTextureCaps, null record, open device",
         [](World& w) { w.OpenDevice(); },
         [](World& w) { return int64_t{Jorvel_GraphicsDevice_GetTextureCaps(w.device, nullptr)}; },
         0,
         {}},
        {"GraphicsDevice_GetTextureCaps, null record, no device",
         [](World& w) { w.device = Jorvel_GraphicsDevice_New(); },
         [](World& w) { return int64_t{Jorvel_GraphicsDevice_GetTextureCaps(w.device, nullptr)}; },
         0,
         {}},
        {"Texture_Reset, null size with a device: emptied first, as without a device",
         [](World& w) { w.MakeTexture(); },
         [](World& w) { return int64_t{Jorvel_Texture_Reset(w.texture, w.device, nullptr, 0, D3DPOOL_MANAGED)}; },
         kFail,
         {"surface1.Release()", "texture1.Release()"},
         [](World& w) {
             // The emptied texture object itself stays usable and can be made again with another
             // size.
             const JorvelTextureSize size{8, 8};
             EXPECT_EQ(Jorvel_Texture_Reset(w.texture, w.device, &size, 0, D3DPOOL_MANAGED), S_OK);
         }},
        {"Texture_Reset, null size, texture never made",
         [](World& w) {
             // There is no texture or surface to release, so the journal stays empty, unlike in
             // the case above.
             w.OpenDevice();
             w.texture = Jorvel_Texture_New();
         },
         [](World& w) { return int64_t{Jorvel_Texture_Reset(w.texture, w.device, nullptr, 0, D3DPOOL_DEFAULT)}; },
         kFail,
         {}},
        {"Texture_Lock, null result record",
         [](World& w) { w.MakeTexture(); },
         [](World& w) {
             // A valid rectangle inside the 64x32 texture, so the null record is the one reason
             // left for the refusal.
             const JorvelRect rect{0, 0, 4, 4};
             return int64_t{Jorvel_Texture_Lock(w.texture, &rect, nullptr)};
         },
         kFail,
         {}},
        {"Texture_Lock, null rectangle and null result record",
         [](World& w) { w.MakeTexture(); },
         [](World& w) { return int64_t{Jorvel_Texture_Lock(w.texture, nullptr, nullptr)}; },
         kFail,
         {}},
        {"Sound_SetFormat, null record",
         [](World& w) { w.MakeSound(false); },
         [](World& w) { return Void([&] { Jorvel_Sound_SetFormat(w.sound, nullptr); }); },
         kNoResult,
         {},
         [](World& w) {
             // The buffer made next has the default format.
             const uint8_t byte = 0;
             // The buffer is made by this call, with whatever format the sound holds by now, so
             // formats[0] shows what the null SetFormat left in place.
             Jorvel_Sound_SetData(w.sound, 0, &byte, 1);
             // Guards the indexing below. A failed ASSERT leaves this function only; the test goes
             // on to delete the objects.
             ASSERT_EQ(w.ds.formats.size(), 1u);
             EXPECT_EQ(w.ds.formats[0].nChannels, 2u);
             EXPECT_EQ(w.ds.formats[0].nSamplesPerSec, 44100u);
             EXPECT_EQ(w.ds.formats[0].wBitsPerSample, 16u);
         }},
        {"Sound_SetData, null block of 4 bytes, before the buffer exists",
         [](World& w) { w.MakeSound(false); },
         [](World& w) { return Void([&] { Jorvel_Sound_SetData(w.sound, 0, nullptr, 4); }); },
         kNoResult,
         {},
         [](World& w) { EXPECT_EQ(Jorvel_Sound_IsBufferReady(w.sound), 0u); }},
        {"Sound_SetData, null block of 4 bytes, buffer made",
         [](World& w) { w.MakeSound(true); },
         [](World& w) { return Void([&] { Jorvel_Sound_SetData(w.sound, 0, nullptr, 4); }); },
         kNoResult,
         {}},
        {"GamepadManager_GetDeviceInfo, null record, listed index",
         [](World& w) { w.ListControllers(); },
         [](World& w) { return Void([&] { Jorvel_GamepadManager_GetDeviceInfo(w.manager, 0, nullptr); }); },
         kNoResult,
         {}},
        {"GamepadManager_GetDeviceInfo, null record, index out of range",
         [](World& w) { w.ListControllers(); },
         [](World& w) { return Void([&] { Jorvel_GamepadManager_GetDeviceInfo(w.manager, 7, nullptr); }); },
         kNoResult,
         {}},
        {"Gamepad_Initialize, null GUID",
         [](World& w) { w.MakeGamepad(false); },
         [](World& w) { return int64_t{Jorvel_Gamepad_Initialize(w.gamepad, Window(), w.manager, nullptr)}; },
         kFail,
         {},
         [](World& w) {
             // Nothing was made: the same gamepad opens the listed controller.
             JorvelGamepadDeviceInfo info{};
             // The set-up listed the controller, so index 0 fills in its GUID.
             Jorvel_GamepadManager_GetDeviceInfo(w.manager, 0, &info);
             EXPECT_EQ(Jorvel_Gamepad_Initialize(w.gamepad, Window(), w.manager, &info.instanceGuid), 0);
         }},
        {"Gamepad_GetState, null record, gamepad with its device",
         [](World& w) { w.MakeGamepad(true); },
         [](World& w) { return int64_t{Jorvel_Gamepad_GetState(w.gamepad, nullptr)}; },
         kFail,
         {},
         [](World& w) {
             // A valid record works right after the refusal, so the gamepad still has its device.
             JorvelGamepadState state{};
             EXPECT_EQ(Jorvel_Gamepad_GetState(w.gamepad, &state), S_OK);
         }},
        {"Gamepad_GetState, null record, gamepad without a device",
         [](World& w) { w.MakeGamepad(false); },
         [](World& w) { return int64_t{Jorvel_Gamepad_GetState(w.gamepad, nullptr)}; },
         kFail,
         {}},
    };
    return cases;
}

// Each case gets a World of its own, so labels, journals and ledgers start afresh and one failing
// case does not disturb the next.
TEST(NullRecords, RefusedWithTheNullHandleResultAndNoPlatformCall) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        World world;
        c.setUp(world);
        // Drops the calls that the set-up made, so the journal compared below holds those of the
        // refused call alone.
        world.ClearJournals();

        EXPECT_EQ(c.call(world), c.result);
        // Compares the whole list, so an extra call, a missing one or another order fails.
        EXPECT_EQ(world.Journals(), c.journal);

        if (c.kept) {
            // The checks in kept compare journals too and must see just their own calls.
            world.ClearJournals();
            c.kept(world);
        }
        // Has to come before the ledger check, and before world ends, because the handles reach
        // into its fakes.
        world.DeleteAll();
        EXPECT_THAT(world.LedgerProblems(), IsEmpty());
    }
}

}  // namespace
