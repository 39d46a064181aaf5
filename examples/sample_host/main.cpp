// The JorvelApi sample host: opens a window, hands the library the platform
// modules it loaded itself, draws a scene while a sound plays and the first
// controller is read, and leaves the last frame and the sound in a folder.
//
// Usage: sample_host [output folder] [frames]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "JorvelApiDebug.h"
#include "sample.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenWindow(HINSTANCE instance, int width, int height) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "JorvelSampleHost";
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "JorvelApi sample host", WS_POPUP | WS_VISIBLE, 0, 0,
                                  width, height, nullptr, nullptr, instance, nullptr);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        SetForegroundWindow(window);
    }
    return window;
}

// The debug build of JorvelApi.dll reports the host's mistakes; the sample
// counts them (it should make none) and prints each one as it comes.
volatile LONG debugMessages = 0;

void JORVEL_CALL OnDebugMessage(void*, uint32_t, const char*, const char* text) {
    InterlockedIncrement(&debugMessages);
    std::printf("%s\n", text);
}

// True when the JorvelApi.dll in use is the debug build.
bool WatchDebugMessages() {
    const auto setCallback = reinterpret_cast<PFN_Jorvel_Debug_SetMessageCallback>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("JorvelApi.dll"), "Jorvel_Debug_SetMessageCallback")));
    if (setCallback == nullptr) return false;
    setCallback(OnDebugMessage, nullptr);
    return true;
}

bool PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string output = argc > 1 ? argv[1] : "output";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 120;
    constexpr uint32_t kWidth = 640;
    constexpr uint32_t kHeight = 480;
    CreateDirectoryA(output.c_str(), nullptr);

    const bool debugBuild = WatchDebugMessages();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND window = OpenWindow(instance, kWidth, kHeight);
    if (window == nullptr) {
        std::printf("could not open a window\n");
        return 1;
    }
    PumpMessages();

    // The library loads nothing itself: the host loads the platform modules.
    HMODULE d3d9 = LoadLibraryA("d3d9.dll");
    HMODULE dsound = LoadLibraryA("dsound.dll");
    HMODULE dinput8 = LoadLibraryA("dinput8.dll");
    std::printf("modules: d3d9 %s, dsound %s, dinput8 %s\n", d3d9 ? "loaded" : "missing",
                dsound ? "loaded" : "missing", dinput8 ? "loaded" : "missing");

    int status = 0;
    {
        sample::InputPanel input;
        input.Open(dinput8, instance, window);

        sample::GraphicsScene scene;
        if (!scene.Open(d3d9, window, kWidth, kHeight)) {
            std::printf("could not open the graphics device\n");
            return 1;
        }

        sample::AudioDemo audio;
        const bool playing = audio.Start(dsound, window);
        if (!playing) {
            std::printf("could not play the sound\n");
            status = 1;
        }

        for (int frame = 0; frame < frames && PumpMessages(); ++frame) {
            input.Drive(frame);
            scene.DrawFrame(frame, input.Read());
        }

        const std::string picture = output + "/scene.png";
        if (scene.SaveFrame(picture)) {
            std::printf("picture: %s\n", picture.c_str());
        } else {
            std::printf("could not save %s\n", picture.c_str());
            status = 1;
        }
        if (playing) {
            const std::string sound = output + "/sound.wav";
            if (audio.Finish(sound)) {
                std::printf("sound: %s\n", sound.c_str());
            } else {
                std::printf("could not save %s\n", sound.c_str());
                status = 1;
            }
        }
    }
    DestroyWindow(window);
    if (debugBuild) {
        std::printf("library: the debug build of JorvelApi.dll, %ld message(s)\n", static_cast<long>(debugMessages));
        if (debugMessages != 0) status = 1;
    } else {
        std::printf("library: the release build of JorvelApi.dll\n");
    }
    return status;
}
