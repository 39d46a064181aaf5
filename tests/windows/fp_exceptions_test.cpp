// A host with floating-point exceptions unmasked, as Free Pascal and Delphi
// start their programs (x87 control word 0x1332, MXCSR 0x1900: invalid
// operation, division by zero and overflow unmasked), runs a whole scene:
// device, texture, frame, sound, controller. Every call must come back
// without a floating-point fault and leave the host's x87 control word, x87
// exception flags and MXCSR exactly as they were.
#include <float.h>
#include <xmmintrin.h>

#include <cstring>
#include <type_traits>

#include "JorvelVirtualGamepads.h"
#include "doctest_main.h"
#include "graphics_helpers.h"

namespace {

constexpr uint16_t kPascalX87 = 0x1332;
constexpr uint32_t kPascalMxcsr = 0x1900;

struct Words {
    uint16_t control;
    uint16_t flags;  // the x87 status word's exception flags, stack fault and summary
    uint32_t mxcsr;
    bool operator==(const Words& o) const { return control == o.control && flags == o.flags && mxcsr == o.mxcsr; }
};

Words Read() {
    Words words{};
    uint16_t status;
    __asm__ volatile("fnstcw %0" : "=m"(words.control));
    __asm__ volatile("fnstsw %0" : "=m"(status));
    words.flags = status & 0x00FF;
    __asm__ volatile("stmxcsr %0" : "=m"(words.mxcsr));
    return words;
}

void SetMxcsr(uint32_t mxcsr) {
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
}

// The host's own words, set the way a host sets them and then exactly. The
// 32-bit build targets no SSE by default; the intrinsics need it here.
__attribute__((target("sse"))) void UnmaskLikePascal() {
    unsigned int current;
    _controlfp_s(&current, _EM_DENORMAL | _EM_UNDERFLOW | _EM_INEXACT, _MCW_EM);
    _MM_SET_EXCEPTION_MASK(_MM_MASK_DENORM | _MM_MASK_UNDERFLOW | _MM_MASK_INEXACT);
    const uint16_t control = kPascalX87;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control));
    SetMxcsr(kPascalMxcsr);
}

// Runs one call of the library and checks the words around it.
template <class Call>
auto Checked(const char* what, Call&& call) {
    const Words before = Read();
    auto check = [&] {
        const Words after = Read();
        INFO(what << ": x87 control " << std::hex << before.control << " -> " << after.control << ", flags "
                  << before.flags << " -> " << after.flags << ", MXCSR " << before.mxcsr << " -> " << after.mxcsr);
        CHECK(after == before);
    };
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        check();
    } else {
        auto result = call();
        check();
        return result;
    }
}

#define FP(expression) Checked(#expression, [&] { return expression; })

}  // namespace

TEST_CASE("a host with unmasked floating-point exceptions runs a whole scene") {
    host::Jorvel& api = host::Api();
    REQUIRE(api.missing.empty());
    HMODULE d3d9 = host::LoadModule("d3d9.dll");
    HMODULE dsound = host::LoadModule("dsound.dll");
    HMODULE pads = host::LoadModule("JorvelVirtualGamepads.dll");
    REQUIRE(d3d9 != nullptr);
    REQUIRE(dsound != nullptr);
    REQUIRE(pads != nullptr);
    constexpr uint32_t kSize = 128;
    host::Window window(kSize, kSize, "unmasked");

    UnmaskLikePascal();
    const Words host = Read();
    REQUIRE((host.control & ~0x0040) == kPascalX87);  // bit 6 is reserved and reads as 1
    REQUIRE(host.mxcsr == kPascalMxcsr);

    // Graphics: a device from the settings record, a texture filled through a
    // lock, one textured quad over a cleared frame.
    JorvelGraphicsDevice device = FP(api.Jorvel_GraphicsDevice_New());
    const JorvelDeviceSettings settings = host::Settings(window.Handle(), kSize, kSize, true);
    REQUIRE(FP(api.Jorvel_GraphicsDevice_Initialize(device, d3d9, &settings)) == 1);
    JorvelTextureCaps caps{};
    CHECK(FP(api.Jorvel_GraphicsDevice_GetTextureCaps(device, &caps)) == 1);
    CHECK(caps.maxWidth >= 256);
    FP(api.Jorvel_GraphicsDevice_SetRenderState(device, gfx::kCullMode, gfx::kCullNone));
    const JorvelMatrix projection = gfx::PixelProjection(kSize, kSize);
    FP(api.Jorvel_GraphicsDevice_SetTransform(device, JORVEL_TRANSFORM_PROJECTION, &projection));

    JorvelTexture texture = FP(api.Jorvel_Texture_New());
    const JorvelTextureSize size{16, 16};
    REQUIRE(FP(api.Jorvel_Texture_Reset(texture, device, &size, 0, gfx::kPoolManaged)) == 0);
    JorvelTextureLockResult lock{};
    REQUIRE(FP(api.Jorvel_Texture_Lock(texture, nullptr, &lock)) == 0);
    for (uint32_t row = 0; row < size.height; ++row) {
        auto* texels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lock.bits) + row * lock.pitch);
        for (uint32_t column = 0; column < size.width; ++column) texels[column] = 0xFF30C060;
    }
    CHECK(FP(api.Jorvel_Texture_Unlock(texture)) == 0);

    gfx::Sprites quad;
    quad.Add(0, 0, kSize / 2.0f, kSize, 0xFFFFFFFF);
    gfx::Screen screen;
    // The first frames of a new window take a while to reach the screen.
    for (int frame = 0; frame < 50; ++frame) {
        CHECK(FP(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device)) == 0);
        CHECK(FP(api.Jorvel_GraphicsDevice_Clear(device, 0xFF2040A0)) == 0);
        CHECK(FP(api.Jorvel_GraphicsDevice_BeginScene(device)) == 0);
        FP(api.Jorvel_GraphicsDevice_SetTexture(device, texture));
        CHECK(FP(api.Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_Off)) == 0);
        FP(api.Jorvel_GraphicsDevice_DrawSpritePrimitives(device, quad.vertices.data(), quad.indices.data(), 0, 1));
        FP(api.Jorvel_GraphicsDevice_SetTexture(device, nullptr));
        CHECK(FP(api.Jorvel_GraphicsDevice_EndScene(device)) == 0);
        CHECK(FP(api.Jorvel_GraphicsDevice_Present(device)) == 0);
        host::PumpMessages();
        Sleep(20);
        screen = gfx::Screen::Capture(kSize, kSize);
        if (gfx::Near(screen.At(96, 64), 0x2040A0) && gfx::Near(screen.At(32, 64), 0x30C060)) break;
    }
    CHECK_PIXEL(screen, 32, 64, 0x30C060u);
    CHECK_PIXEL(screen, 96, 64, 0x2040A0u);

    // Sound: a buffer made by the first upload, played and stopped.
    JorvelAudioDevice audio = FP(api.Jorvel_AudioDevice_New());
    REQUIRE(FP(api.Jorvel_AudioDevice_Initialize(audio, dsound, window.Handle())) == 0);
    JorvelSound sound = FP(api.Jorvel_Sound_New(audio));
    const JorvelSoundFormat format{2, 44100, 16};
    FP(api.Jorvel_Sound_SetFormat(sound, &format));
    std::vector<int16_t> samples(44100 / 5 * 2);
    for (size_t k = 0; k < samples.size(); ++k) samples[k] = static_cast<int16_t>((k / 2) % 100 < 50 ? 8000 : -8000);
    const auto bytes = static_cast<uint32_t>(samples.size() * sizeof samples[0]);
    FP(api.Jorvel_Sound_SetBufferSize(sound, bytes));
    FP(api.Jorvel_Sound_SetData(sound, 0, samples.data(), bytes));
    CHECK(FP(api.Jorvel_Sound_IsBufferReady(sound)) == 1);
    CHECK(FP(api.Jorvel_Sound_SetVolume(sound, -600)) == 0);
    FP(api.Jorvel_Sound_Play(sound, 1));
    CHECK((FP(api.Jorvel_Sound_GetStatus(sound)) & 0x1) == 0x1);  // DSBSTATUS_PLAYING
    FP(api.Jorvel_Sound_GetBufferPosition(sound));
    FP(api.Jorvel_Sound_Stop(sound));

    // Controller: a virtual one, listed, opened and read through the library.
    const int32_t pad = JorvelVirtualGamepads_Attach("Unmasked Pad", 16, 0);
    REQUIRE(pad >= 0);
    JorvelGamepadManager manager = FP(api.Jorvel_GamepadManager_New());
    REQUIRE(FP(api.Jorvel_GamepadManager_Initialize(manager, pads, GetModuleHandleA(nullptr))) == 0);
    REQUIRE(FP(api.Jorvel_GamepadManager_GetDeviceCount(manager)) >= 1);
    JorvelGamepadDeviceInfo info{};
    FP(api.Jorvel_GamepadManager_GetDeviceInfo(manager, 0, &info));
    CHECK(std::strcmp(info.instanceName, "Unmasked Pad") == 0);
    JorvelGamepad gamepad = FP(api.Jorvel_Gamepad_New());
    REQUIRE(FP(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &info.instanceGuid)) == 0);
    CHECK(FP(api.Jorvel_Gamepad_GetButtonCount(gamepad)) == 16);
    REQUIRE(JorvelVirtualGamepads_SetState(pad, 1.0f, -1.0f, 1u << 3) == 1);
    JorvelGamepadState state{};
    CHECK(FP(api.Jorvel_Gamepad_GetState(gamepad, &state)) >= 0);
    CHECK(state.x == 1000);
    CHECK(state.y == -1000);
    CHECK((state.buttons[3] & 0x80) != 0);

    FP(api.Jorvel_Gamepad_Delete(gamepad));
    FP(api.Jorvel_GamepadManager_Delete(manager));
    FP(api.Jorvel_Sound_Delete(sound));
    FP(api.Jorvel_AudioDevice_Delete(audio));
    FP(api.Jorvel_Texture_Delete(texture));
    FP(api.Jorvel_GraphicsDevice_Delete(device));
    // The host's own code between the calls may raise flags; its control words stay.
    const Words end = Read();
    CHECK(end.control == host.control);
    CHECK((end.mxcsr & ~0x3Fu) == (host.mxcsr & ~0x3Fu));

    // Back to the C default before the runner reports.
    SetMxcsr(0x1F80);
    const uint16_t masked = 0x037F;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(masked));
}
