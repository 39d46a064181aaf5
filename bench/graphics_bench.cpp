// Sprite frames drawn through JorvelApi.dll against the same frames drawn by
// calling Direct3D 9 directly, alternating in one process, and the heap
// allocations the DLL makes per frame; then the debug DLL's frames against
// the release DLL's.
//
//   tests/windows/wine-env.sh setup STATE ARCH        (ARCH: win32 or win64)
//   tests/windows/wine-env.sh run STATE build/ARCH/graphics_bench.exe [frames]
//
// Allocations are counted by patching the DLL's import address table: every
// call it makes to msvcrt's malloc, calloc or realloc (its only allocation
// entry points; the static runtime's operator new goes through malloc) is
// counted. The platform's own allocations are outside the count, and they
// are the same for both paths.
#include <windows.h>

#include <d3d9.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "JorvelApi.h"
#include "direct_d3d9.h"
#include "dll_device.h"
#include "host.h"
#include "sprites.h"
#include "timing.h"

namespace {

// Milliseconds.
double Now() {
    return bench::Seconds() * 1000.0;
}

// ---- Allocation count through the DLL's imports ---------------------------

volatile long allocations = 0;
void* (*realMalloc)(size_t) = nullptr;
void* (*realCalloc)(size_t, size_t) = nullptr;
void* (*realRealloc)(void*, size_t) = nullptr;

void* CountedMalloc(size_t size) {
    InterlockedIncrement(&allocations);
    return realMalloc(size);
}
void* CountedCalloc(size_t count, size_t size) {
    InterlockedIncrement(&allocations);
    return realCalloc(count, size);
}
void* CountedRealloc(void* block, size_t size) {
    InterlockedIncrement(&allocations);
    return realRealloc(block, size);
}

// Replaces the imports of `module` named in the table; returns how many.
int PatchImports(HMODULE module) {
    auto* base = reinterpret_cast<unsigned char*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return 0;
    int patched = 0;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); entry->Name != 0;
         ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), "msvcrt.dll") != 0) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const char* name =
                reinterpret_cast<const char*>(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
            void* hook = nullptr;
            if (std::strcmp(name, "malloc") == 0) {
                realMalloc = reinterpret_cast<void* (*)(size_t)>(slots->u1.Function);
                hook = reinterpret_cast<void*>(&CountedMalloc);
            } else if (std::strcmp(name, "calloc") == 0) {
                realCalloc = reinterpret_cast<void* (*)(size_t, size_t)>(slots->u1.Function);
                hook = reinterpret_cast<void*>(&CountedCalloc);
            } else if (std::strcmp(name, "realloc") == 0) {
                realRealloc = reinterpret_cast<void* (*)(void*, size_t)>(slots->u1.Function);
                hook = reinterpret_cast<void*>(&CountedRealloc);
            }
            if (hook == nullptr) continue;
            DWORD old = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<uintptr_t>(hook);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            ++patched;
        }
    }
    return patched;
}

// ---- Frames ---------------------------------------------------------------

constexpr uint32_t kWidth = 512;
constexpr uint32_t kHeight = 512;

struct Timing {
    std::vector<double> frame;  // ms, Clear to Present
    std::vector<double> draw;   // ms, the one draw call
};

// The host's road through the DLL.
void DllFrame(host::Jorvel& api, JorvelGraphicsDevice device, JorvelTexture texture, const gfx::Sprites& arrays,
              uint32_t count, Timing& timing, long& allocated) {
    const long before = allocations;
    const double start = Now();
    api.Jorvel_GraphicsDevice_Clear(device, 0xFF000000);
    api.Jorvel_GraphicsDevice_BeginScene(device);
    api.Jorvel_GraphicsDevice_SetTexture(device, texture);
    const double drawStart = Now();
    api.Jorvel_GraphicsDevice_DrawSpritePrimitives(device, arrays.vertices.data(), arrays.indices.data(), 0, count);
    const double drawEnd = Now();
    api.Jorvel_GraphicsDevice_EndScene(device);
    api.Jorvel_GraphicsDevice_Present(device);
    const double end = Now();
    allocated += allocations - before;
    timing.frame.push_back(end - start);
    timing.draw.push_back(drawEnd - drawStart);
}

// The same frame straight on the platform.
void DirectFrame(IDirect3DDevice9* device, IDirect3DTexture9* texture, const gfx::Sprites& arrays, uint32_t count,
                 Timing& timing) {
    const double start = Now();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    device->BeginScene();
    device->SetTexture(0, texture);
    const double drawStart = Now();
    direct3d9::DrawSprites(device, arrays, 0, count);
    const double drawEnd = Now();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    const double end = Now();
    timing.frame.push_back(end - start);
    timing.draw.push_back(drawEnd - drawStart);
}

// Wine queues each device's work on a thread of its own, so a single frame's
// time shows whatever the queue made it wait for. Frames are timed in
// alternating blocks instead: a few untimed frames to fill the queue, then
// kBlock frames whose mean is one sample. `first(timed)` and `second(timed)`
// draw one frame of their side; the blocks' means go to the two lists.
constexpr int kSettle = 3;
constexpr int kBlock = 10;

template <class First, class Second>
void AlternatingBlocks(int frames, First first, Second second, std::vector<double>& firstBlocks,
                       std::vector<double>& secondBlocks) {
    for (int round = 0; round * kBlock < frames; ++round) {
        host::PumpMessages();
        for (int i = 0; i < kSettle; ++i) first(false);
        double start = Now();
        for (int i = 0; i < kBlock; ++i) first(true);
        firstBlocks.push_back((Now() - start) / kBlock);
        for (int i = 0; i < kSettle; ++i) second(false);
        start = Now();
        for (int i = 0; i < kBlock; ++i) second(true);
        secondBlocks.push_back((Now() - start) / kBlock);
    }
}

// The debug DLL (debug\JorvelApi.dll beside this bench) against the release
// DLL, the same frames alternating in blocks as above. The debug DLL checks
// every call and scans every index of each run.
void CompareDebugDll(host::Jorvel& release, const bench::DllDevice& releaseDevice, HMODULE d3d9, int frames) {
    const std::string path = host::BesideHost("debug\\JorvelApi.dll");
    host::Jorvel debug(path.c_str());
    if (debug.module == nullptr || !debug.missing.empty()) {
        std::printf("no debug DLL at %s: its figures are left out\n", path.c_str());
        return;
    }
    host::Window debugWindow(kWidth, kHeight, "through the debug DLL");
    const bench::DllDevice debugDevice = bench::OpenDllDevice(debug, d3d9, debugWindow.Handle(), kWidth, kHeight);
    if (debugDevice.device == nullptr) return;

    std::printf("\ndebug DLL against the release DLL (every call checked, every index of each run scanned)\n");
    std::printf("%7s  %14s  %12s  %6s  %14s  %12s  %6s\n", "sprites", "release frame", "debug frame", "ratio",
                "release draw", "debug draw", "ratio");
    for (uint32_t count : {1024u, 16384u}) {
        const gfx::Sprites arrays = gfx::Grid(count, 128);
        Timing releaseTiming;
        Timing debugTiming;
        Timing ignored;
        std::vector<double> releaseBlocks;
        std::vector<double> debugBlocks;
        long ignoredAllocations = 0;
        AlternatingBlocks(
            frames,
            [&](bool timed) {
                DllFrame(release, releaseDevice.device, releaseDevice.texture, arrays, count,
                         timed ? releaseTiming : ignored, ignoredAllocations);
            },
            [&](bool timed) {
                DllFrame(debug, debugDevice.device, debugDevice.texture, arrays, count, timed ? debugTiming : ignored,
                         ignoredAllocations);
            },
            releaseBlocks, debugBlocks);
        const double releaseFrame = bench::Median(releaseBlocks);
        const double debugFrame = bench::Median(debugBlocks);
        const double releaseDraw = bench::Median(releaseTiming.draw);
        const double debugDraw = bench::Median(debugTiming.draw);
        std::printf("%7u  %11.3f ms  %9.3f ms  %6.2f  %11.4f ms  %9.4f ms  %6.2f\n", count, releaseFrame, debugFrame,
                    debugFrame / releaseFrame, releaseDraw, debugDraw, debugDraw / releaseDraw);
    }
    debug.Jorvel_Texture_Delete(debugDevice.texture);
    debug.Jorvel_GraphicsDevice_Delete(debugDevice.device);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    host::Jorvel& api = host::Api();
    bool graphicsMissing = api.module == nullptr;
    for (const std::string& name : api.missing)
        if (name.rfind("Jorvel_GraphicsDevice_", 0) == 0 || name.rfind("Jorvel_Texture_", 0) == 0) graphicsMissing = true;
    if (graphicsMissing) {
        std::printf("JorvelApi.dll or some of its graphics exports are missing\n");
        return 1;
    }
    const int patched = PatchImports(api.module);
    HMODULE d3d9 = host::LoadModule("d3d9.dll");
    host::Window dllWindow(kWidth, kHeight, "through the DLL");
    host::Window directWindow(kWidth, kHeight, "direct");

    const bench::DllDevice opened = bench::OpenDllDevice(api, d3d9, dllWindow.Handle(), kWidth, kHeight);
    if (opened.device == nullptr) return 1;
    JorvelGraphicsDevice device = opened.device;
    JorvelTexture texture = opened.texture;

    // The hook is live: New allocates once through it.
    const long beforeProbe = allocations;
    api.Jorvel_Texture_Delete(api.Jorvel_Texture_New());
    const long probe = allocations - beforeProbe;

    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    IDirect3DDevice9* direct =
        direct3D != nullptr ? direct3d9::CreateDevice(direct3D, directWindow.Handle(), kWidth, kHeight) : nullptr;
    if (direct == nullptr) {
        std::printf("could not open the direct device\n");
        return 1;
    }
    IDirect3DTexture9* directTexture = nullptr;
    direct->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &directTexture, nullptr);

    std::printf("allocation hook: %d imports patched, Jorvel_Texture_New counted %ld allocation(s)\n", patched, probe);
    std::printf("%d frames of each kind per size, in alternating blocks of %d, %ux%u back buffers\n", frames, kBlock,
                kWidth, kHeight);
    std::printf("%7s  %12s  %12s  %6s  %13s  %13s  %6s  %s\n", "sprites", "dll frame", "direct frame", "ratio",
                "dll draw", "direct draw", "ratio", "dll allocations/frame");
    for (uint32_t count : {1024u, 16384u}) {
        const gfx::Sprites arrays = gfx::Grid(count, 128);
        Timing dll;
        Timing platform;
        Timing ignored;
        long allocated = 0;
        long ignoredAllocations = 0;
        std::vector<double> dllBlocks;
        std::vector<double> directBlocks;
        AlternatingBlocks(
            frames,
            [&](bool timed) {
                DllFrame(api, device, texture, arrays, count, timed ? dll : ignored,
                         timed ? allocated : ignoredAllocations);
            },
            [&](bool timed) { DirectFrame(direct, directTexture, arrays, count, timed ? platform : ignored); },
            dllBlocks, directBlocks);
        const int timedFrames = static_cast<int>(dll.draw.size());
        const double dllFrame = bench::Median(dllBlocks);
        const double directFrame = bench::Median(directBlocks);
        const double dllDraw = bench::Median(dll.draw);
        const double directDraw = bench::Median(platform.draw);
        std::printf("%7u  %9.3f ms  %9.3f ms  %6.2f  %10.4f ms  %10.4f ms  %6.2f  %.2f\n", count, dllFrame,
                    directFrame, dllFrame / directFrame, dllDraw, directDraw, dllDraw / directDraw,
                    static_cast<double>(allocated) / timedFrames);
    }

    if (directTexture != nullptr) directTexture->Release();
    direct->Release();
    direct3D->Release();
    CompareDebugDll(api, opened, d3d9, frames);
    api.Jorvel_Texture_Delete(texture);
    api.Jorvel_GraphicsDevice_Delete(device);
    return 0;
}
