// With JORVEL_NO_SHORT_NAMES a host keeps the short names for its own types.
#define JORVEL_NO_SHORT_NAMES
#include "JorvelApi.h"

// These definitions would be redefinitions if the header still declared the short names. This one
// has a single member, unlike the library's four-value settings.
struct DeviceSettings {
    int fullscreen;
};
struct TextureCaps {};
struct SpriteVertex {
    float x, y;
};
struct TextureSize {};
struct TextureLockResult {};
struct SoundFormat {};
struct GamepadDeviceInfo {};
struct GamepadState {};
enum StencilMode { StencilMode_NewLayer, StencilMode_InsideLayer, StencilMode_Off };

int jorvel_header_no_short_names_check();
int jorvel_header_no_short_names_check() {
    const SpriteVertex own = {1.0f, 2.0f};
    const JorvelSpriteVertex library = {own.x, own.y, 0.0f, 0u, 0.0f, 0.0f};
    // Both enumerations are used side by side, proving that the prefixed names remain. The
    // comparison adds 1, since both x values are 1.0f.
    return static_cast<int>(StencilMode_Off) + static_cast<int>(JorvelStencilMode_Off) + (library.x == own.x ? 1 : 0);
}
