// A host that forgets a texture and a sound and ends: the debug DLL reports
// both at process exit, to the debugger channel (its callback is not called
// then), where debug_monitor sees them.
#include <windows.h>

#include <cstdio>

#include "host.h"

int main() {
    host::Jorvel api(host::BesideHost("debug\\JorvelApi.dll").c_str());
    if (api.module == nullptr || !api.missing.empty()) return 2;
    JorvelTexture texture = api.Jorvel_Texture_New();
    JorvelSound sound = api.Jorvel_Sound_New(nullptr);
    std::printf("leaky host: texture %p and sound %p are never deleted\n", static_cast<void*>(texture),
                static_cast<void*>(sound));
    return texture != nullptr && sound != nullptr ? 0 : 1;
}
