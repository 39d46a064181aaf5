// The graphics device on Wine's real Direct3D 9.
#include "doctest_main.h"
#include "host.h"

namespace {

using host::kFail;

// The fixture holds no graphics device. A case creates its own and must delete it, since nothing
// here cleans up after it.
struct Fixture {
    host::Jorvel& api = host::Api();
    HMODULE d3d9 = host::LoadModule("d3d9.dll");
    host::Window window{320, 240};
};

TEST_CASE_FIXTURE(Fixture, "the library and Direct3D 9 load") {
    REQUIRE(api.module != nullptr);
    REQUIRE(d3d9 != nullptr);
    REQUIRE(window.Handle() != nullptr);
}

TEST_CASE_FIXTURE(Fixture, "Initialize opens a device with and without stencil") {
    for (bool stencil : {false, true}) {
        CAPTURE(stencil);
        JorvelGraphicsDevice device = api.Jorvel_GraphicsDevice_New();
        REQUIRE(device != nullptr);
        const JorvelDeviceSettings settings = host::Settings(window.Handle(), 320, 240, stencil);
        // Initialize answers 1 for success and 0 for failure, while Reset and TestCooperativeLevel
        // return a result code in which 0 is success. The same digit means opposite things in
        // neighbouring lines.
        CHECK(api.Jorvel_GraphicsDevice_Initialize(device, d3d9, &settings) == 1);
        CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device) == 0);
        CHECK(api.Jorvel_GraphicsDevice_Initialize(device, d3d9, &settings) == 0);  // only once
        // The refused second Initialize must leave the device from the first one working.
        CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device) == 0);
        api.Jorvel_GraphicsDevice_Delete(device);
    }
}

TEST_CASE_FIXTURE(Fixture, "Reset to another size keeps the device usable") {
    JorvelGraphicsDevice device = api.Jorvel_GraphicsDevice_New();
    const JorvelDeviceSettings settings = host::Settings(window.Handle(), 320, 240, true);
    REQUIRE(api.Jorvel_GraphicsDevice_Initialize(device, d3d9, &settings) == 1);

    // This changes the stencil setting along with the size, and the second Reset goes back from
    // 400 x 300 without stencil to 320 x 240 with it.
    const JorvelDeviceSettings larger = host::Settings(window.Handle(), 400, 300, false);
    CHECK(api.Jorvel_GraphicsDevice_Reset(device, &larger) == 0);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device) == 0);
    CHECK(api.Jorvel_GraphicsDevice_Reset(device, &settings) == 0);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device) == 0);
    api.Jorvel_GraphicsDevice_Delete(device);
}

TEST_CASE_FIXTURE(Fixture, "Initialize refuses a module without the factory and can be retried") {
    JorvelGraphicsDevice device = api.Jorvel_GraphicsDevice_New();
    const JorvelDeviceSettings settings = host::Settings(window.Handle(), 320, 240, false);

    // These refusals happen before Direct3D is created, so the device stays empty: Reset and
    // TestCooperativeLevel report kFail, and the valid Initialize further down still succeeds.
    CHECK(api.Jorvel_GraphicsDevice_Initialize(device, nullptr, &settings) == 0);
    CHECK(api.Jorvel_GraphicsDevice_Initialize(device, GetModuleHandleA("kernel32.dll"), &settings) == 0);
    CHECK(api.Jorvel_GraphicsDevice_Reset(device, &settings) == kFail);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device) == kFail);

    CHECK(api.Jorvel_GraphicsDevice_Initialize(device, d3d9, &settings) == 1);
    api.Jorvel_GraphicsDevice_Delete(device);
}

TEST_CASE_FIXTURE(Fixture, "Delete is safe in every state") {
    const JorvelDeviceSettings settings = host::Settings(window.Handle(), 320, 240, true);

    api.Jorvel_GraphicsDevice_Delete(nullptr);
    api.Jorvel_GraphicsDevice_Delete(api.Jorvel_GraphicsDevice_New());  // empty

    // A back buffer far beyond any device's limits: every creation attempt
    // fails and only Direct3D is held.
    JorvelGraphicsDevice direct3DOnly = api.Jorvel_GraphicsDevice_New();
    const JorvelDeviceSettings tooLarge = host::Settings(window.Handle(), 65536, 65536, true);
    CHECK(api.Jorvel_GraphicsDevice_Initialize(direct3DOnly, d3d9, &tooLarge) == 0);
    // Good settings are refused here as well. Once Direct3D is held, the one chance to initialize
    // is spent even though no device came of it, unlike after a refused module.
    CHECK(api.Jorvel_GraphicsDevice_Initialize(direct3DOnly, d3d9, &settings) == 0);
    // Reset needs a device, and holding Direct3D alone is not enough.
    CHECK(api.Jorvel_GraphicsDevice_Reset(direct3DOnly, &settings) == kFail);
    api.Jorvel_GraphicsDevice_Delete(direct3DOnly);

    JorvelGraphicsDevice ready = api.Jorvel_GraphicsDevice_New();
    REQUIRE(api.Jorvel_GraphicsDevice_Initialize(ready, d3d9, &settings) == 1);
    api.Jorvel_GraphicsDevice_Delete(ready);

    // A fresh device on the same window works after all of that.
    JorvelGraphicsDevice again = api.Jorvel_GraphicsDevice_New();
    CHECK(api.Jorvel_GraphicsDevice_Initialize(again, d3d9, &settings) == 1);
    api.Jorvel_GraphicsDevice_Delete(again);
}

TEST_CASE_FIXTURE(Fixture, "null handles get the fixed results") {
    const JorvelDeviceSettings settings = host::Settings(window.Handle(), 320, 240, false);
    // A null handle gets each function's own failure value: 0 from Initialize, but kFail from the
    // two that return result codes.
    CHECK(api.Jorvel_GraphicsDevice_Initialize(nullptr, d3d9, &settings) == 0);
    CHECK(api.Jorvel_GraphicsDevice_Reset(nullptr, &settings) == kFail);
    CHECK(api.Jorvel_GraphicsDevice_TestCooperativeLevel(nullptr) == kFail);
}

}  // namespace
