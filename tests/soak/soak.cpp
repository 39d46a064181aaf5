// The soak: many frames of a host's ordinary work, once through JorvelApi.dll
// and once calling Direct3D 9, DirectSound 8 and DirectInput 8 directly, each
// in a process of its own. After a warm-up both processes sample their memory
// and handles; the DLL's growth must stay within the direct loop's growth
// plus a stated tolerance.
//
//   soak.exe [--frames N] [--warmup N] [--sample-every N] [--leak] [--trace]
//       runs both loops as child processes, prints the figures, and exits 1
//       when the DLL grows more than the direct loop plus the tolerance
//   soak.exe --mode dll|direct --report FILE [...]
//       one loop, its samples written to FILE
//
// N defaults to JORVEL_SOAK_FRAMES, else 10000. --leak makes the DLL loop
// keep every texture it makes, to show that the soak sees a leak; --trace
// prints every sample.
//
// What is measured, because it works under Wine as on Windows:
// - heap bytes and blocks in use, from HeapWalk over every process heap (the
//   library's allocations and most of the platform's land there);
// - open handles, from NtQuerySystemInformation(SystemHandleInformation),
//   counted for this process (by probing handle values where that fails);
// - the working set and the pagefile usage of GetProcessMemoryInfo.
// PrivateUsage stays 0 and GetProcessHandleCount answers 0 under Wine, and
// GetGuiResources counts nothing there: those are reported as such and not
// judged.
#include <windows.h>

#include <d3d9.h>
#include <dinput.h>
#include <mmsystem.h>
#include <dsound.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "JorvelApi.h"
#include "direct_d3d9.h"
#include "direct_dsound.h"
#include "host.h"
#include "sprites.h"

namespace {

// ---- Options ----------------------------------------------------------------

struct Options {
    // The default mode starts the other two as children. Compare passes "dll" or "direct" on the
    // command line, so a child does not compare again.
    std::string mode = "compare";
    std::string report;
    long frames = 10000;
    long warmup = 250;
    long sampleEvery = 100;
    bool leak = false;
    bool trace = false;
};

// The environment variable is read before the arguments, so --frames on the command line wins over
// it. An unknown argument or a number below 1 ends the process with code 2.
Options Parse(int argc, char** argv) {
    Options options;
    if (const char* frames = std::getenv("JORVEL_SOAK_FRAMES")) options.frames = std::atol(frames);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last has an empty value. For the numeric options atol turns that
        // into 0, as it does with text that is no number, and the check after the loop rejects it.
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        // The comma keeps both steps under the one if, and the extra ++i skips the value so that
        // it is not read as an option of its own.
        if (arg == "--frames") options.frames = std::atol(value), ++i;
        else if (arg == "--warmup") options.warmup = std::atol(value), ++i;
        else if (arg == "--sample-every") options.sampleEvery = std::atol(value), ++i;
        else if (arg == "--mode") options.mode = value, ++i;
        else if (arg == "--report") options.report = value, ++i;
        else if (arg == "--leak") options.leak = true;
        else if (arg == "--trace") options.trace = true;
        else {
            std::fprintf(stderr, "soak: unknown argument %s\n", arg.c_str());
            std::exit(2);
        }
    }
    // sampleEvery is a divisor in RunLoop's remainder test, so 0 must not get through. The warm-up
    // needs at least one frame because its first frame runs the periodic steps.
    if (options.frames < 1 || options.warmup < 1 || options.sampleEvery < 1) {
        std::fprintf(stderr, "soak: frames, warm-up and sample interval must be positive\n");
        std::exit(2);
    }
    return options;
}

// ---- What is sampled --------------------------------------------------------

enum Measure { kHeapBytes, kHeapBlocks, kHandles, kWorkingSet, kPagefile, kGdiObjects, kUserObjects, kMeasures };

// Describes one measure. The rows of kInfo stand in the order of the Measure enum, because both
// are reached with the same index; the key also names the measure's line in the report file.
struct MeasureInfo {
    const char* key;
    const char* what;
    int64_t tolerance;  // allowed growth beyond the direct loop's; < 0: reported, not judged
};

// The platform's own heaps breathe by some kilobytes between two samples; the
// process figures of both loops drift by a few MiB over 10000 frames, the
// same work in the GL driver, and differ between runs by up to about 2 MiB.
// The heap tolerance is the sharp one: one 32 x 32 managed texture of the
// loop that is never freed every 40 frames (about 5 KiB and 7 blocks each)
// exceeds it within 1000 frames. Handles are counted exactly.
constexpr MeasureInfo kInfo[kMeasures] = {
    {"heap_bytes", "heap bytes in use (HeapWalk, all process heaps)", 64 * 1024},
    {"heap_blocks", "heap blocks in use (HeapWalk, all process heaps)", 64},
    {"handles", "open handles (SystemHandleInformation)", 4},
    {"working_set", "working set bytes (GetProcessMemoryInfo)", 8 * 1024 * 1024},
    {"pagefile", "pagefile usage bytes (GetProcessMemoryInfo)", 8 * 1024 * 1024},
    {"gdi", "GDI objects (GetGuiResources)", 8},
    {"user", "USER objects (GetGuiResources)", 8},
};

// One reading of every measure. Values start at 0 and stay there when a query fails, which Compare
// later reads as not measured if no sample of either loop shows anything else.
struct Sample {
    int64_t value[kMeasures] = {};
};

// Buffers of the sampler come from VirtualAlloc, made before the first
// sample, so that sampling itself moves no heap figure.
class Sampler {
public:
    Sampler() {
        // The buffer is 4 MiB and does not grow. If the system's handle table is larger, the query
        // fails and CountHandles falls back to probing.
        handleBufferSize_ = 1u << 22;
        handleBuffer_ = VirtualAlloc(nullptr, handleBufferSize_, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        // The function is looked up at run time and may be null, which CountHandles checks. The
        // step through void (*)() lets the pointer be cast to the real signature without a
        // function type warning.
        query_ = reinterpret_cast<QueryFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    }
    // MEM_RELEASE requires a size of 0 and gives back the whole region that VirtualAlloc reserved.
    ~Sampler() { VirtualFree(handleBuffer_, 0, MEM_RELEASE); }
    // The sampler owns its buffer, so a copy would release the same region twice.
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;

    // Names the method behind the handle counts. CountHandles changes it when it has to probe, so
    // it is read for the report only after the last sample.
    const char* handleSource = "SystemHandleInformation";

    // Takes the readings one after another in the calling thread. WalkHeaps adds to the values it
    // is given and so relies on the fresh, zeroed sample made here.
    Sample Take() {
        Sample sample;
        WalkHeaps(sample.value[kHeapBytes], sample.value[kHeapBlocks]);
        sample.value[kHandles] = CountHandles();
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        // When this call fails both figures stay at 0 instead of holding a stale value.
        if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
            sample.value[kWorkingSet] = static_cast<int64_t>(counters.WorkingSetSize);
            sample.value[kPagefile] = static_cast<int64_t>(counters.PagefileUsage);
        }
        sample.value[kGdiObjects] = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        sample.value[kUserObjects] = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
        return sample;
    }

private:
    // The system's record of one handle, in the natural layout of either architecture.
    struct HandleEntry {
        // The table carries 16 bits of the process id, which is why CountHandles cuts its own id
        // to USHORT before comparing.
        USHORT process;
        USHORT creatorBackTrace;
        UCHAR objectType;
        UCHAR attributes;
        USHORT handle;
        PVOID object;
        ULONG access;
    };
    struct HandleTable {
        ULONG count;
        // Declared with one element, but the system writes as many as count says. The table is
        // therefore only read in place in the large buffer and not copied as a struct.
        HandleEntry entries[1];
    };
    using QueryFunction = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    static constexpr ULONG kSystemHandleInformation = 16;

    static void WalkHeaps(int64_t& bytes, int64_t& blocks) {
        HANDLE heaps[256];
        // GetProcessHeaps returns how many heaps there are, which can be more than the array
        // holds. The cap keeps the loop inside the 256 entries.
        const DWORD count = std::min<DWORD>(GetProcessHeaps(256, heaps), 256);
        for (DWORD i = 0; i < count; ++i) {
            // The lock keeps other threads from changing the heap between two steps of HeapWalk. A
            // heap that cannot be locked is left out of the figures.
            if (!HeapLock(heaps[i])) continue;
            // HeapWalk starts at the beginning when lpData is null, so the entry must be zeroed
            // for each heap. After that the entry carries the position of the walk and must not be
            // changed.
            PROCESS_HEAP_ENTRY entry{};
            while (HeapWalk(heaps[i], &entry)) {
                // The walk also returns free blocks, regions and uncommitted ranges. Counting only
                // busy entries gives memory in use, so a heap that merely reserves more space does
                // not look like growth.
                if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) == 0) continue;
                bytes += static_cast<int64_t>(entry.cbData);
                ++blocks;
            }
            HeapUnlock(heaps[i]);
        }
    }

    // Counts the entries of the system-wide table that belong to this process. If the function,
    // the buffer or the query is not available, it probes possible handle values instead.
    int64_t CountHandles() {
        if (query_ != nullptr && handleBuffer_ != nullptr) {
            ULONG needed = 0;
            // The result is an NTSTATUS, where 0 means success. Any other value, such as the one
            // for a table too big for the buffer, leads to the probing below.
            if (query_(kSystemHandleInformation, handleBuffer_, static_cast<ULONG>(handleBufferSize_), &needed) == 0) {
                const auto* table = static_cast<const HandleTable*>(handleBuffer_);
                const auto self = static_cast<USHORT>(GetCurrentProcessId());
                int64_t mine = 0;
                for (ULONG i = 0; i < table->count; ++i)
                    if (table->entries[i].process == self) ++mine;
                return mine;
            }
        }
        // Handle values are multiples of 4 and reused lowest first.
        handleSource = "GetHandleInformation over handle values 4..65532";
        int64_t open = 0;
        // Tries 16383 values, from 4 to 65532 in steps of 4. GetHandleInformation succeeds only
        // for an open handle and opens nothing itself, so the probing does not change the count.
        for (uintptr_t value = 4; value < 0x10000; value += 4) {
            DWORD flags = 0;
            if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
        }
        return open;
    }

    void* handleBuffer_ = nullptr;
    size_t handleBufferSize_ = 0;
    QueryFunction query_ = nullptr;
};

// ---- The scene, shared by both loops ---------------------------------------

constexpr UINT kWidth = 256;
// Must agree with the size given to both the window and the device; all of them take it from these
// constants, so both loops draw the same number of pixels.
constexpr UINT kHeight = 256;
constexpr UINT kTargetSize = 128;
constexpr UINT kTileSize = 64;
constexpr UINT kMadeSize = 32;
// The intervals count measured frames. A run of 10000 frames makes 250 textures, 33 sounds, 20
// device resets and 10 controller lists; frame 3000 is one on which all four fall together.
constexpr long kTextureEvery = 40;
constexpr long kSoundEvery = 300;
constexpr long kLossEvery = 500;
constexpr long kListEvery = 1000;

// A 16 x 16 grid in clip space, then a disc-ish mask, then one quad over all.
struct Scene {
    // Holds 256 sprites in rows of 16, so the first 64 that the render-target pass draws are the
    // top four rows.
    gfx::Sprites grid;
    gfx::Sprites mask;
    gfx::Sprites quad;
    std::vector<uint8_t> tone;  // 0.1 s of 16-bit mono at 22050 Hz

    // Builds all geometry and sound data once, with fixed formulas and no random numbers, so that
    // both processes draw and play the same content.
    Scene() {
        // Clip space runs from -1 to 1, so a cell is 2 / 16 = 0.125 wide. Sprite 17 is in column 1
        // and row 1: its corner is at (-0.875, 0.875), and at 0.9 of a cell it ends at (-0.7625,
        // 0.7625).
        const float cell = 2.0f / 16;
        for (int k = 0; k < 256; ++k) {
            const float x = -1.0f + static_cast<float>(k % 16) * cell;
            const float y = 1.0f - static_cast<float>(k / 16) * cell;
            // The unsigned product wraps at 32 bits and its low 24 bits become the colour, with
            // the top byte fixed to FF. Sprite 1 gets 0xFF3779B1. As the factor is odd, the 256
            // colours all differ.
            grid.Add(x, y, x + cell * 0.9f, y - cell * 0.9f, 0xFF000000u | ((k * 2654435761u) & 0xFFFFFFu));
        }
        // Eight rectangles around the centre, each r wide and 2r high, with r from 0.1 to 0.8. The
        // last spans -0.4..0.4 across and -0.8..0.8 up and down, and so covers the others.
        for (int k = 0; k < 8; ++k) {
            const float r = 0.1f * static_cast<float>(k + 1);
            mask.Add(-r * 0.5f, r, r * 0.5f, -r, 0xFFFFFFFF);
        }
        quad.Add(-1, 1, 1, -1, 0x80FFFFFF);
        // 2205 samples are a tenth of a second at 22050 Hz and hold 44 whole periods of 440 Hz.
        // Each sample is stored low byte first, as PCM expects, which makes 4410 bytes.
        for (int i = 0; i < 2205; ++i) {
            const auto sample = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440.0 * i / 22050.0));
            tone.push_back(static_cast<uint8_t>(sample & 0xFF));
            tone.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
        }
    }
};

// Writes a horizontal gradient into locked 32-bit pixels. A row may be longer than width * 4
// bytes, so rows are reached through the pitch and only the visible pixels are written.
void FillRows(void* bits, int pitch, UINT width, UINT height, uint32_t color) {
    for (UINT y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(bits) + static_cast<ptrdiff_t>(y) * pitch);
        // The column number is mixed into the three low bytes and leaves the top byte alone for
        // widths up to 256. With 0xFF8040C0, column 1 becomes 0xFF8141C1.
        for (UINT x = 0; x < width; ++x) row[x] = color ^ (x * 0x010101u);
    }
}

// One loop's work, frame by frame; each path implements it on its own calls.
class Loop {
public:
    // RunLoop owns the loop through a pointer to this base, so the destructor must be virtual for
    // the devices to be released.
    virtual ~Loop() = default;
    // Returns false at the first step that fails and may leave the loop half open. RunLoop then
    // stops without drawing a frame, and the destructor deals with what was made.
    virtual bool Open(HWND window) = 0;
    // One frame; `makeTexture`: a texture created, filled, drawn and deleted in it.
    virtual void Frame(bool makeTexture) = 0;
    virtual void PlaySound() = 0;
    // Called between frames, outside a scene and with no texture bound, since Frame unbinds its
    // texture before it returns. An implementation must leave the loop ready for the next Frame.
    virtual void DeviceLoss() = 0;
    virtual void ListControllers() = 0;
    // Goes into the report and decides the exit code of the process: a single error makes the loop
    // fail even when its memory figures are fine.
    long errors = 0;

protected:
    // Counts each failure but prints only the first ten, so a call that fails in every frame does
    // not flood the output. The loop carries on, and RunLoop reads the count at the end.
    void Check(bool ok, const char* what) {
        if (ok) return;
        if (errors < 10) std::fprintf(stderr, "soak: %s failed\n", what);
        ++errors;
    }
    // Built in the base before the derived members, and so before the first sample; its vectors
    // are part of the starting figures.
    Scene scene;
};

// ---- Through the DLL ----------------------------------------------------------

class DllLoop : public Loop {
public:
    explicit DllLoop(bool leak_) : leak(leak_) {}
    // Textures go before the device they were made on. Those kept by --leak are deleted here too,
    // but this runs after the report is written, so they still count as growth.
    ~DllLoop() override {
        api.Jorvel_Texture_Delete(target);
        api.Jorvel_Texture_Delete(tile);
        for (JorvelTexture t : leaked) api.Jorvel_Texture_Delete(t);
        api.Jorvel_GraphicsDevice_Delete(device);
        api.Jorvel_AudioDevice_Delete(audio);
    }

    bool Open(HWND window_) override {
        // A library that did not load, or that lacks one of the expected functions, is refused
        // here before any of its functions is called.
        if (api.module == nullptr || !api.missing.empty()) return false;
        window = window_;
        // Kept as a member because DeviceLoss passes the same settings to the device's Reset.
        settings = host::Settings(window, kWidth, kHeight, true);
        device = api.Jorvel_GraphicsDevice_New();
        // Success is 1 here, while the Reset, Lock and audio calls below report success as 0, so
        // the tests cannot be made alike.
        if (api.Jorvel_GraphicsDevice_Initialize(device, d3d9, &settings) != 1) return false;
        tile = api.Jorvel_Texture_New();
        const JorvelTextureSize tileSize{kTileSize, kTileSize};
        // A managed texture survives a device reset because Direct3D keeps a system memory copy.
        // That is why DeviceLoss rebuilds the target but leaves the tile alone.
        if (api.Jorvel_Texture_Reset(tile, device, &tileSize, 0, D3DPOOL_MANAGED) != 0) return false;
        JorvelTextureLockResult locked{};
        if (api.Jorvel_Texture_Lock(tile, nullptr, &locked) != 0) return false;
        FillRows(locked.bits, locked.pitch, kTileSize, kTileSize, 0xFF8040C0);
        api.Jorvel_Texture_Unlock(tile);
        // The handle is made once. MakeTarget gives it its surface now and again after each device
        // loss.
        target = api.Jorvel_Texture_New();
        if (!MakeTarget()) return false;
        audio = api.Jorvel_AudioDevice_New();
        return api.Jorvel_AudioDevice_Initialize(audio, dsound, window) == 0;
    }

    void Frame(bool makeTexture) override {
        Check(api.Jorvel_GraphicsDevice_TestCooperativeLevel(device) == 0, "TestCooperativeLevel");
        const JorvelMatrix identity = Identity();
        api.Jorvel_GraphicsDevice_SetTransform(device, JORVEL_TRANSFORM_WORLD, &identity);

        // The render-target pass.
        Check(api.Jorvel_GraphicsDevice_SetRenderTarget(device, target) == 0, "SetRenderTarget");
        api.Jorvel_GraphicsDevice_Clear(device, 0xFF203040);
        api.Jorvel_GraphicsDevice_BeginScene(device);
        api.Jorvel_GraphicsDevice_SetTexture(device, tile);
        // Sprites 0 to 63 only, the top quarter of the grid.
        Draw(scene.grid, 0, 64);
        api.Jorvel_GraphicsDevice_EndScene(device);
        // The target has to stop being the render target before it can be drawn from as a texture
        // further down.
        Check(api.Jorvel_GraphicsDevice_SetRenderTarget(device, nullptr) == 0, "SetRenderTarget back");

        // The back buffer: sprites, a stencil layer and the target inside it.
        api.Jorvel_GraphicsDevice_Clear(device, 0xFF000000);
        api.Jorvel_GraphicsDevice_BeginScene(device);
        api.Jorvel_GraphicsDevice_SetTexture(device, tile);
        Draw(scene.grid, 0, scene.grid.Count());
        // The mask sprites mark the new layer, and the quad drawn in InsideLayer mode is confined
        // to it. The mode is switched off again so that the quad of the made texture is not
        // clipped.
        api.Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_NewLayer);
        Draw(scene.mask, 0, scene.mask.Count());
        api.Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_InsideLayer);
        api.Jorvel_GraphicsDevice_SetTexture(device, target);
        Draw(scene.quad, 0, 1);
        api.Jorvel_GraphicsDevice_SetupStencil(device, JorvelStencilMode_Off);
        if (makeTexture) {
            JorvelTexture made = api.Jorvel_Texture_New();
            const JorvelTextureSize size{kMadeSize, kMadeSize};
            Check(api.Jorvel_Texture_Reset(made, device, &size, 0, D3DPOOL_MANAGED) == 0, "Texture_Reset");
            JorvelTextureLockResult locked{};
            if (api.Jorvel_Texture_Lock(made, nullptr, &locked) == 0) {
                FillRows(locked.bits, locked.pitch, kMadeSize, kMadeSize, 0xFF40C080);
                api.Jorvel_Texture_Unlock(made);
            } else {
                // Only the fill is skipped after a failed lock. The failure is counted and the
                // frame goes on to its end, so that EndScene and Present are still reached.
                Check(false, "Texture_Lock");
            }
            api.Jorvel_GraphicsDevice_SetTexture(device, made);
            Draw(scene.quad, 0, 1);
            // Binding the tile again takes the made texture off the device, so that it is no
            // longer in use there when it is deleted.
            api.Jorvel_GraphicsDevice_SetTexture(device, tile);
            if (leak)
                leaked.push_back(made);
            else
                api.Jorvel_Texture_Delete(made);
        }
        // Leaves nothing bound between frames: the target is drawn into at the start of the next
        // frame, and DeviceLoss may have to release it.
        api.Jorvel_GraphicsDevice_SetTexture(device, nullptr);
        api.Jorvel_GraphicsDevice_EndScene(device);
        Check(api.Jorvel_GraphicsDevice_Present(device) == 0, "Present");
        // The loop runs without a message loop of its own, so messages of the window and the
        // devices are handled once per frame here.
        host::PumpMessages();
    }

    // Makes, fills, plays and deletes a sound in one call. It does not wait for the tone to end,
    // so the cost is that of creating and releasing a buffer, not a tenth of a second of playing.
    void PlaySound() override {
        JorvelSound sound = api.Jorvel_Sound_New(audio);
        JorvelSoundFormat format{};
        format.channels = 1;
        format.samplesPerSecond = 22050;
        format.bitsPerSample = 16;
        api.Jorvel_Sound_SetFormat(sound, &format);
        api.Jorvel_Sound_SetBufferSize(sound, static_cast<uint32_t>(scene.tone.size()));
        api.Jorvel_Sound_SetData(sound, 0, scene.tone.data(), static_cast<uint32_t>(scene.tone.size()));
        // The results of the setters above are not looked at; this one check stands for format,
        // size and data together.
        Check(api.Jorvel_Sound_IsBufferReady(sound) == 1, "Sound_SetData");
        api.Jorvel_Sound_Play(sound, 0);
        // Only the lost-buffer bit matters. Whether the sound is still playing at this moment
        // depends on timing and is not judged.
        Check((api.Jorvel_Sound_GetStatus(sound) & DSBSTATUS_BUFFERLOST) == 0, "Sound_GetStatus");
        api.Jorvel_Sound_Delete(sound);
    }

    // Direct3D 9 refuses a Reset while default pool resources exist. The target is therefore reset
    // with no device first, then the device is reset, and then the target is made again on the
    // same handle.
    void DeviceLoss() override {
        const JorvelTextureSize size{kTargetSize, kTargetSize};
        api.Jorvel_Texture_Reset(target, nullptr, &size, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
        Check(api.Jorvel_GraphicsDevice_Reset(device, &settings) == 0, "GraphicsDevice_Reset");
        Check(MakeTarget(), "render target after Reset");
    }

    // Builds a manager, reads every device it reports and deletes it again, so that whatever one
    // listing keeps behind adds up over the run.
    void ListControllers() override {
        JorvelGamepadManager manager = api.Jorvel_GamepadManager_New();
        Check(api.Jorvel_GamepadManager_Initialize(manager, dinput8, GetModuleHandleA(nullptr)) == 0,
              "GamepadManager_Initialize");
        const int32_t count = api.Jorvel_GamepadManager_GetDeviceCount(manager);
        // The count is signed, so a negative result or one of 0 skips the loop.
        for (int32_t i = 0; i < count; ++i) {
            JorvelGamepadDeviceInfo info{};
            api.Jorvel_GamepadManager_GetDeviceInfo(manager, static_cast<uint32_t>(i), &info);
        }
        api.Jorvel_GamepadManager_Delete(manager);
    }

private:
    static JorvelMatrix Identity() {
        JorvelMatrix m{};
        for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
        return m;
    }
    // Default pool is required for a render target in Direct3D 9, and it is also what makes the
    // rebuild in DeviceLoss necessary.
    bool MakeTarget() {
        const JorvelTextureSize size{kTargetSize, kTargetSize};
        return api.Jorvel_Texture_Reset(target, device, &size, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT) == 0;
    }
    void Draw(const gfx::Sprites& sprites, UINT first, UINT count) {
        api.Jorvel_GraphicsDevice_DrawSpritePrimitives(device, sprites.vertices.data(), sprites.indices.data(), first,
                                                       count);
    }

    bool leak;
    host::Jorvel& api = host::Api();
    HMODULE d3d9 = host::LoadModule("d3d9.dll");
    HMODULE dsound = host::LoadModule("dsound.dll");
    HMODULE dinput8 = host::LoadModule("dinput8.dll");
    HWND window = nullptr;
    JorvelDeviceSettings settings{};
    JorvelGraphicsDevice device = nullptr;
    JorvelTexture tile = nullptr;
    JorvelTexture target = nullptr;
    JorvelAudioDevice audio = nullptr;
    std::vector<JorvelTexture> leaked;
};

// ---- Calling the platform directly ------------------------------------------

template <class T>
void Release(T*& object) {
    // Clearing the pointer makes a second call harmless and lets the creating code fill it again.
    // DeviceLoss and the destructor both rely on this.
    if (object != nullptr) object->Release();
    object = nullptr;
}

class DirectLoop : public Loop {
public:
    // Takes the bound texture off the device, then releases surfaces and textures before the
    // device, and the device before its Direct3D object. Pointers that Open never filled are null
    // and are passed over.
    ~DirectLoop() override {
        if (device != nullptr) device->SetTexture(0, nullptr);
        Release(targetSurface);
        Release(target);
        Release(tile);
        Release(backBuffer);
        Release(device);
        Release(direct3D);
        Release(directSound);
    }

    bool Open(HWND window_) override {
        window = window_;
        using Create3D = IDirect3D9*(WINAPI*)(UINT);
        auto create3D = reinterpret_cast<Create3D>(reinterpret_cast<void (*)()>(GetProcAddress(d3d9, "Direct3DCreate9")));
        if (create3D == nullptr || (direct3D = create3D(D3D_SDK_VERSION)) == nullptr) return false;
        // A local copy, because CreateDevice may write the values it settled on back into the
        // structure.
        D3DPRESENT_PARAMETERS parameters = Parameters();
        // FPU_PRESERVE keeps Direct3D from switching the x87 unit to single precision, which would
        // affect the program's own double arithmetic; MULTITHREADED makes the device take its lock
        // on calls.
        if (FAILED(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                          D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED |
                                              D3DCREATE_FPU_PRESERVE,
                                          &parameters, &device)))
            return false;
        DefaultState();
        // GetRenderTarget adds a reference to the back buffer. Frame needs the pointer to switch
        // back from the target, and DeviceLoss must release it before the Reset.
        device->GetRenderTarget(0, &backBuffer);
        if (FAILED(device->CreateTexture(kTileSize, kTileSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tile, nullptr)))
            return false;
        D3DLOCKED_RECT locked{};
        if (FAILED(tile->LockRect(0, &locked, nullptr, 0))) return false;
        FillRows(locked.pBits, locked.Pitch, kTileSize, kTileSize, 0xFF8040C0);
        tile->UnlockRect(0);
        if (!MakeTarget()) return false;
        using CreateSound = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND8*, LPUNKNOWN);
        auto createSound =
            reinterpret_cast<CreateSound>(reinterpret_cast<void (*)()>(GetProcAddress(dsound, "DirectSoundCreate8")));
        if (createSound == nullptr || FAILED(createSound(nullptr, &directSound, nullptr))) return false;
        // DirectSound needs a cooperative level before buffers can be played, so this is part of
        // opening and its result is the result of Open.
        return SUCCEEDED(directSound->SetCooperativeLevel(window, DSSCL_PRIORITY));
    }

    // Must do the same drawing in the same order as DllLoop::Frame. A step added to only one of
    // the two would show up as a difference in growth that is not the library's.
    void Frame(bool makeTexture) override {
        Check(device->TestCooperativeLevel() == D3D_OK, "TestCooperativeLevel");
        D3DMATRIX identity{};
        for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
        device->SetTransform(D3DTS_WORLD, &identity);

        Check(SUCCEEDED(device->SetRenderTarget(0, targetSurface)), "SetRenderTarget");
        Clear(0xFF203040);
        device->BeginScene();
        device->SetTexture(0, tile);
        Draw(scene.grid, 0, 64);
        device->EndScene();
        Check(SUCCEEDED(device->SetRenderTarget(0, backBuffer)), "SetRenderTarget back");

        Clear(0xFF000000);
        device->BeginScene();
        device->SetTexture(0, tile);
        Draw(scene.grid, 0, scene.grid.Count());
        // Clear puts the number back to 0 and this is the one increment in a frame, so the mask is
        // written with the value 1.
        ++stencilLayer;
        // The test passes everywhere and REPLACE writes the layer number wherever a mask sprite is
        // drawn.
        Stencil(TRUE, D3DCMP_ALWAYS, stencilLayer, D3DSTENCILOP_REPLACE);
        Draw(scene.mask, 0, scene.mask.Count());
        // Now only pixels that hold the layer number pass, and KEEP leaves them as they are, so
        // the quad shows only where the mask was.
        Stencil(TRUE, D3DCMP_EQUAL, stencilLayer, D3DSTENCILOP_KEEP);
        device->SetTexture(0, target);
        Draw(scene.quad, 0, 1);
        Stencil(FALSE, D3DCMP_ALWAYS, 0, D3DSTENCILOP_KEEP);
        if (makeTexture) {
            D3DCAPS9 caps{};
            device->GetDeviceCaps(&caps);
            IDirect3DTexture9* made = nullptr;
            IDirect3DSurface9* level = nullptr;
            // The surface is asked for only when the texture was made. If either step fails, level
            // stays null, the fill below is skipped, and the frame goes on.
            Check(SUCCEEDED(device->CreateTexture(kMadeSize, kMadeSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made,
                                                  nullptr)) &&
                      SUCCEEDED(made->GetSurfaceLevel(0, &level)),
                  "CreateTexture");
            if (level != nullptr) {
                D3DSURFACE_DESC description{};
                level->GetDesc(&description);
                D3DLOCKED_RECT locked{};
                if (SUCCEEDED(level->LockRect(&locked, nullptr, 0))) {
                    FillRows(locked.pBits, locked.Pitch, kMadeSize, kMadeSize, 0xFF40C080);
                    level->UnlockRect();
                }
            }
            device->SetTexture(0, made);
            Draw(scene.quad, 0, 1);
            // The device holds a reference to a bound texture. Binding the tile drops it, so the
            // releases below really free the made texture.
            device->SetTexture(0, tile);
            Release(level);
            Release(made);
        }
        device->SetTexture(0, nullptr);
        device->EndScene();
        Check(SUCCEEDED(device->Present(nullptr, nullptr, nullptr, nullptr)), "Present");
        host::PumpMessages();
    }

    void PlaySound() override {
        // A DSBUFFERDESC only points to its wave format, so the format has to live in this scope
        // until the buffer is created.
        WAVEFORMATEX wave;
        DSBUFFERDESC description =
            directsound8::PcmBufferDescription(wave, 1, 22050, 16, static_cast<DWORD>(scene.tone.size()));
        IDirectSoundBuffer* created = nullptr;
        IDirectSoundBuffer8* buffer = nullptr;
        if (FAILED(directSound->CreateSoundBuffer(&description, &created, nullptr))) {
            Check(false, "CreateSoundBuffer");
            return;
        }
        // The newer interface carries its own reference, so the first pointer can be released at
        // once whether the query succeeded or not. On failure buffer is null and the sound is
        // given up.
        created->QueryInterface(IID_IDirectSoundBuffer8, reinterpret_cast<void**>(&buffer));
        Release(created);
        if (buffer == nullptr) {
            Check(false, "IDirectSoundBuffer8");
            return;
        }
        void* region1 = nullptr;
        void* region2 = nullptr;
        DWORD bytes1 = 0;
        DWORD bytes2 = 0;
        if (SUCCEEDED(buffer->Lock(0, description.dwBufferBytes, &region1, &bytes1, &region2, &bytes2, 0))) {
            // The lock starts at 0 and covers the whole buffer, so it does not wrap round and the
            // first region holds it all. The minimum keeps the copy within both the region and the
            // tone.
            std::memcpy(region1, scene.tone.data(), std::min<size_t>(bytes1, scene.tone.size()));
            buffer->Unlock(region1, bytes1, region2, bytes2);
        }
        buffer->Play(0, 0, 0);
        DWORD status = 0;
        buffer->GetStatus(&status);
        Check((status & DSBSTATUS_BUFFERLOST) == 0, "GetStatus");
        buffer->Stop();
        Release(buffer);
    }

    // Reset fails while a default pool resource or a reference to the back buffer is held, so all
    // three are released first. The managed tile may stay.
    void DeviceLoss() override {
        Release(targetSurface);
        Release(target);
        Release(backBuffer);
        D3DPRESENT_PARAMETERS parameters = Parameters();
        Check(SUCCEEDED(device->Reset(&parameters)), "Reset");
        // A Reset puts every render state back to Direct3D's defaults, so the loop's own states
        // must be set again before the next draw.
        DefaultState();
        // The Reset made a new back buffer, and the old pointer was released above.
        device->GetRenderTarget(0, &backBuffer);
        Check(MakeTarget(), "render target after Reset");
    }

    // Creates and releases the DirectInput object in each call, as the other loop does with its
    // manager.
    void ListControllers() override {
        using CreateInput = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);
        auto createInput =
            reinterpret_cast<CreateInput>(reinterpret_cast<void (*)()>(GetProcAddress(dinput8, "DirectInput8Create")));
        IDirectInput8A* directInput = nullptr;
        if (createInput == nullptr || FAILED(createInput(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION,
                                                         IID_IDirectInput8A, reinterpret_cast<void**>(&directInput),
                                                         nullptr))) {
            Check(false, "DirectInput8Create");
            return;
        }
        std::vector<DIDEVICEINSTANCEA> found;
        // EnumDevices calls back before it returns, so the address of a local vector is good as
        // context.
        directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &DirectLoop::OnDevice, &found, DIEDFL_ATTACHEDONLY);
        Release(directInput);
    }

private:
    // Static, because DirectInput takes a plain function pointer; the vector arrives through
    // context. The record is copied since the pointer is only good during the call, and
    // DIENUM_CONTINUE asks for the next device.
    static BOOL CALLBACK OnDevice(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
        static_cast<std::vector<DIDEVICEINSTANCEA>*>(context)->push_back(*instance);
        return DIENUM_CONTINUE;
    }

    D3DPRESENT_PARAMETERS Parameters() const { return direct3d9::PresentParameters(window, kWidth, kHeight); }

    // The layer number goes back to 0 together with the states, so that it fits a device that has
    // just been created or reset.
    void DefaultState() {
        jorvel::graphics::SetDefaultState(*device);
        stencilLayer = 0;
    }

    // Both pointers must be null or released on entry, because the calls overwrite them. On a
    // failure half way, what was made stays in the members for the next Release.
    bool MakeTarget() {
        D3DCAPS9 caps{};
        device->GetDeviceCaps(&caps);
        if (FAILED(device->CreateTexture(kTargetSize, kTargetSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                         D3DPOOL_DEFAULT, &target, nullptr)))
            return false;
        if (FAILED(target->GetSurfaceLevel(0, &targetSurface))) return false;
        D3DSURFACE_DESC description{};
        return SUCCEEDED(targetSurface->GetDesc(&description));
    }

    void Clear(D3DCOLOR color) {
        DWORD flags = D3DCLEAR_TARGET;
        // The stencil is cleared only if a layer has been marked since the previous Clear. The
        // depth value passed below has no effect, as the depth flag is not set.
        if (stencilLayer != 0) flags |= D3DCLEAR_STENCIL;
        stencilLayer = 0;
        device->Clear(0, nullptr, flags, color, 0.0f, 0);
    }

    void Stencil(DWORD enable, DWORD function, DWORD reference, DWORD pass) {
        device->SetRenderState(D3DRS_STENCILENABLE, enable);
        device->SetRenderState(D3DRS_STENCILFUNC, function);
        device->SetRenderState(D3DRS_STENCILREF, reference);
        device->SetRenderState(D3DRS_STENCILPASS, pass);
    }

    void Draw(const gfx::Sprites& sprites, UINT first, UINT count) {
        direct3d9::DrawSprites(device, sprites, first, count);
    }

    HMODULE d3d9 = host::LoadModule("d3d9.dll");
    HMODULE dsound = host::LoadModule("dsound.dll");
    HMODULE dinput8 = host::LoadModule("dinput8.dll");
    HWND window = nullptr;
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    IDirect3DTexture9* tile = nullptr;
    IDirect3DTexture9* target = nullptr;
    IDirect3DSurface9* targetSurface = nullptr;
    IDirectSound8* directSound = nullptr;
    // Number of the stencil layer in use, where 0 means that none has been marked since the last
    // Clear or DefaultState.
    DWORD stencilLayer = 0;
};

// ---- One loop in this process -------------------------------------------------

// Runs the warm-up, in whose first frame every periodic step runs once, then
// the measured frames; writes the first and last sample, the extremes, the
// errors and the time to the report file.
int RunLoop(const Options& options) {
    Sampler sampler;
    // Declared before the loop, so it is destroyed after it: the devices are gone before the
    // window they were opened on.
    host::Window window(kWidth, kHeight, "JorvelApi soak");
    // Only the loop that runs is made: the direct one never loads the DLL.
    std::unique_ptr<Loop> loop;
    if (options.mode == "dll") loop = std::make_unique<DllLoop>(options.leak);
    else if (options.mode == "direct") loop = std::make_unique<DirectLoop>();
    else return 2;
    if (window.Handle() == nullptr || !loop->Open(window.Handle())) {
        std::fprintf(stderr, "soak: the %s loop could not open its devices\n", options.mode.c_str());
        return 1;
    }

    for (long f = 0; f < options.warmup; ++f) {
        // The first frame also makes a texture. One-time costs, such as modules and caches loaded
        // on first use, thus fall before the first sample and do not look like growth.
        loop->Frame(f == 0);
        if (f == 0) {
            loop->PlaySound();
            loop->DeviceLoss();
            loop->ListControllers();
        }
    }

    const double start = GetTickCount() / 1000.0;
    // This sample is the base of the growth figures, and it also seeds the extremes so that low
    // and high include it.
    Sample first = sampler.Take();
    Sample low = first;
    Sample high = first;
    Sample last = first;
    // Replaces the last sample and widens the extremes. The frame number is used only for the
    // trace line.
    auto take = [&](long frame) {
        last = sampler.Take();
        for (int m = 0; m < kMeasures; ++m) {
            low.value[m] = std::min(low.value[m], last.value[m]);
            high.value[m] = std::max(high.value[m], last.value[m]);
        }
        if (options.trace)
            std::fprintf(stderr, "soak: %s frame %ld: heap %lld in %lld blocks, %lld handles, working set %lld, "
                                 "pagefile %lld\n",
                         options.mode.c_str(), frame, static_cast<long long>(last.value[kHeapBytes]),
                         static_cast<long long>(last.value[kHeapBlocks]), static_cast<long long>(last.value[kHandles]),
                         static_cast<long long>(last.value[kWorkingSet]), static_cast<long long>(last.value[kPagefile]));
    };
    // Samples are taken after a frame drawn since the last periodic step: the
    // platform gives memory back in a Reset and takes it again in the next
    // frame, so a sample right after a Reset would read low.
    for (long f = 1; f <= options.frames; ++f) {
        // Counting starts at 1, so the first texture of the measured part is made in frame 40 and
        // not at once.
        loop->Frame(f % kTextureEvery == 0);
        // With an interval of 100 the samples fall in frames 101, 201 and so on. A loss after
        // frame 500 is thus followed by frame 501 before the reading. Without f > 1, frame 1 would
        // be sampled too, since 0 is divisible by any interval.
        if (f > 1 && (f - 1) % options.sampleEvery == 0) take(f);
        if (f % kSoundEvery == 0) loop->PlaySound();
        if (f % kLossEvery == 0) loop->DeviceLoss();
        if (f % kListEvery == 0) loop->ListControllers();
    }
    // One more plain frame, for the same reason: frame 10000 ends with a device loss, and the
    // final sample, which decides the growth, must not follow it directly.
    loop->Frame(false);
    take(options.frames + 1);
    const double seconds = GetTickCount() / 1000.0 - start;

    // Opened after the last sample, so the file's handle and buffer are in none of the figures.
    FILE* report = std::fopen(options.report.c_str(), "w");
    if (report == nullptr) return 1;
    for (int m = 0; m < kMeasures; ++m)
        std::fprintf(report, "%s %lld %lld %lld %lld\n", kInfo[m].key, static_cast<long long>(first.value[m]),
                     static_cast<long long>(last.value[m]), static_cast<long long>(low.value[m]),
                     static_cast<long long>(high.value[m]));
    std::fprintf(report, "handle_source %s\n", sampler.handleSource);
    std::fprintf(report, "errors %ld\n", loop->errors);
    // Must stay the last line: RunChild takes its presence as the sign that the report is
    // complete.
    std::fprintf(report, "seconds %.1f\n", seconds);
    std::fclose(report);
    return loop->errors == 0 ? 0 : 1;
}

// ---- Both loops, compared ---------------------------------------------------------

struct Report {
    // Becomes true only when the seconds line was read and the child exited with 0, so a child
    // that crashed or stopped early is not judged on partial figures.
    bool ok = false;
    int64_t first[kMeasures] = {};
    int64_t last[kMeasures] = {};
    int64_t low[kMeasures] = {};
    int64_t high[kMeasures] = {};
    std::string handleSource;
    long errors = 0;
    double seconds = 0;

    // Net change between the two end samples. A peak in between does not count here; it shows in
    // low and high.
    int64_t Growth(int m) const { return last[m] - first[m]; }
};

// Runs one loop to its end and reads its report back. The separate process gives each loop fresh
// heaps and handles, so neither disturbs the figures of the other.
Report RunChild(const Options& options, const char* mode) {
    Report report;
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    char file[MAX_PATH];
    // With 0 as the number the system picks an unused name and creates the file at once, which
    // reserves it; the child then writes over it.
    GetTempFileNameA(folder, "soak", 0, file);
    // The paths are quoted because they may contain spaces. The frame count is passed on
    // explicitly, which overrules the environment variable the child inherits. Both children get
    // --leak, but only the DLL loop acts on it.
    std::string command = std::string("\"") + exe + "\" --mode " + mode + " --report \"" + file + "\" --frames " +
                          std::to_string(options.frames) + " --warmup " + std::to_string(options.warmup) +
                          " --sample-every " + std::to_string(options.sampleEvery) + (options.leak ? " --leak" : "") +
                          (options.trace ? " --trace" : "");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Together with the TRUE for inherited handles below, this sends the child's errors and trace
    // lines to the same place as the parent's.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // CreateProcess takes a writable, null-terminated buffer for the command line, which a const
    // string does not offer.
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    if (!CreateProcessA(exe, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "soak: could not start the %s loop (%lu)\n", mode, GetLastError());
        return report;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts as a failure, so if the exit code cannot be read the loop does not pass for finished.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    FILE* in = std::fopen(file, "r");
    if (in != nullptr) {
        char key[64];
        // Each round reads one key, and the branches below read the rest of its line. The width of
        // 63 leaves room for the terminator in key.
        while (std::fscanf(in, "%63s", key) == 1) {
            bool known = false;
            for (int m = 0; m < kMeasures; ++m) {
                if (std::strcmp(key, kInfo[m].key) != 0) continue;
                long long a = 0, b = 0, c = 0, d = 0;
                // The values are stored only when all four were read, so a damaged line leaves
                // zeros and not a mix.
                if (std::fscanf(in, "%lld %lld %lld %lld", &a, &b, &c, &d) == 4) {
                    report.first[m] = a;
                    report.last[m] = b;
                    report.low[m] = c;
                    report.high[m] = d;
                }
                known = true;
            }
            if (known) continue;
            if (std::strcmp(key, "handle_source") == 0) {
                char text[128];
                // The name of the source contains spaces, so the rest of the line is taken whole;
                // the line end and the space after the key are then cut off.
                if (std::fgets(text, sizeof text, in) != nullptr) {
                    report.handleSource = text;
                    while (!report.handleSource.empty() &&
                           (report.handleSource.back() == '\n' || report.handleSource.back() == '\r'))
                        report.handleSource.pop_back();
                    report.handleSource.erase(0, report.handleSource.find_first_not_of(' '));
                }
            } else if (std::strcmp(key, "errors") == 0) {
                std::fscanf(in, "%ld", &report.errors);
            } else if (std::strcmp(key, "seconds") == 0) {
                std::fscanf(in, "%lf", &report.seconds);
                report.ok = true;
            }
        }
        std::fclose(in);
    }
    DeleteFileA(file);
    if (code != 0) std::fprintf(stderr, "soak: the %s loop exited with %lu\n", mode, code);
    // Both conditions are needed: a loop that counted errors still writes a full report but exits
    // with 1.
    report.ok = report.ok && code == 0;
    return report;
}

// Returns the exit code of the whole soak: 0 when every counted measure is within its limit,
// otherwise 1.
int Compare(const Options& options) {
    std::printf("soak: %ld frames after %ld warm-up frames, sampled every %ld; per frame a render-target pass,\n"
                "      %u sprites, a stencil layer; a texture every %ld frames, a sound every %ld, the device-loss\n"
                "      road every %ld, the controller list every %ld%s\n",
                options.frames, options.warmup, options.sampleEvery, 256u + 8u + 2u, kTextureEvery, kSoundEvery,
                kLossEvery, kListEvery, options.leak ? "; the DLL loop leaks its textures (--leak)" : "");
    // Flushed before the children start, so that the heading does not appear after what they print
    // to the same console or pipe.
    std::fflush(stdout);
    // The loops run one after the other, since RunChild waits for its child. Run together they
    // would compete for the driver and the processor.
    const Report direct = RunChild(options, "direct");
    const Report dll = RunChild(options, "dll");
    // Without two complete reports there is nothing to compare, so this counts as a failure and
    // not as a pass.
    if (!direct.ok || !dll.ok) {
        std::printf("soak: FAILED: a loop did not finish cleanly\n");
        return 1;
    }
    std::printf("soak: direct loop %.1f s, DLL loop %.1f s; handles counted by %s\n", direct.seconds, dll.seconds,
                dll.handleSource.c_str());
    std::printf("%-50s %14s %14s %12s  %s\n", "measure (growth from first to last sample)", "direct", "DLL",
                "tolerance", "verdict");
    bool pass = true;
    for (int m = 0; m < kMeasures; ++m) {
        // A high of 0 in both loops means that no sample ever showed a value, as when a call is
        // not supported. Such a measure is listed but does not touch the verdict.
        const bool counted = direct.high[m] != 0 || dll.high[m] != 0;
        if (!counted) {
            std::printf("%-50s %14s %14s %12s  %s\n", kInfo[m].what, "-", "-", "-",
                        "not measured: the system reports 0");
            continue;
        }
        // If the direct loop's heap grows by 10000 bytes, the DLL's may grow by up to 10000 +
        // 65536 = 75536. If the direct loop shrinks by 20000, the limit falls to 45536.
        const bool within = dll.Growth(m) <= direct.Growth(m) + kInfo[m].tolerance;
        if (!within) pass = false;
        std::printf("%-50s %+14lld %+14lld %12lld  %s\n", kInfo[m].what, static_cast<long long>(direct.Growth(m)),
                    static_cast<long long>(dll.Growth(m)), static_cast<long long>(kInfo[m].tolerance),
                    within ? "ok" : "GROWS");
    }
    // The ranges are for the reader only. They show whether a growth figure is a steady climb or
    // lies within the usual swing of the samples.
    for (int m = 0; m < kMeasures; ++m) {
        if (direct.high[m] == 0 && dll.high[m] == 0) continue;
        std::printf("  %-12s direct %lld..%lld, DLL %lld..%lld over the samples\n", kInfo[m].key,
                    static_cast<long long>(direct.low[m]), static_cast<long long>(direct.high[m]),
                    static_cast<long long>(dll.low[m]), static_cast<long long>(dll.high[m]));
    }
    std::printf("soak: %s\n", pass ? "PASSED: the DLL grows no more than the platform called directly"
                                   : "FAILED: the DLL grows more than the platform called directly");
    return pass ? 0 : 1;
}

}  // namespace

// Exit codes are 0 for a pass, 1 for a failed run or comparison, and 2 for wrong arguments.
int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (options.mode == "compare") return Compare(options);
    // A single loop hands over its figures only through the file, so a missing name is refused
    // before the long run and not after it.
    if (options.report.empty()) {
        std::fprintf(stderr, "soak: --mode %s needs --report FILE\n", options.mode.c_str());
        return 2;
    }
    return RunLoop(options);
}
