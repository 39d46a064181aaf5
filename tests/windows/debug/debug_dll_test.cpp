// The debug DLL's own behaviour on the real platform: what a message says
// and where it goes, the limit on repeats, the live-object report, the
// thread check, and the break action. Each test case loads the debug DLL
// afresh and frees it at its end, so that its unload report comes too.
#include <windows.h>
#include <winternl.h>

#include <string>
#include <vector>

#include "JorvelApiDebug.h"
#include "JorvelVirtualGamepads.h"
#include "doctest_main.h"
#include "host.h"

namespace {

// Loads the debug DLL into the test process, provokes it, and compares what it says with exact
// texts, counts and positions. Messages arrive twice: OnMessage stores those sent to the callback,
// and Watch, a vectored exception handler, stores what goes through OutputDebugStringA and counts
// breakpoints. A DebugDll must be alive before either can run, because its constructor creates the
// critical section they share. Test cases then call through its `api` and read copies from
// Received(), which accumulate until the next DebugDll clears them. The threading cases add a
// second thread, driven by Race or by hand.
struct Message {
    uint32_t id;
    std::string exportName;
    std::string text;
};

// Guards both lists and onFirstMessage, since the DLL may report from whichever thread made the
// call.
CRITICAL_SECTION lock;
std::vector<Message> received;
// Strings that reached OutputDebugStringA, seen by a vectored handler.
std::vector<std::string> debugStrings;
// Called from inside the callback, once, when set.
void (*onFirstMessage)() = nullptr;

void JORVEL_CALL OnMessage(void*, uint32_t id, const char* exportName, const char* text) {
    EnterCriticalSection(&lock);
    // The strings are copied, so a stored message does not depend on the DLL's buffers, nor on the
    // DLL still being loaded when a test reads its unload report.
    received.push_back(Message{id, exportName, text});
    // Taken and cleared before it runs: the hook calls back into the DLL, whose next message
    // enters this function again and must not start the hook a second time. It runs after the lock
    // is released, so other threads can report meanwhile.
    void (*then)() = onFirstMessage;
    onFirstMessage = nullptr;
    LeaveCriticalSection(&lock);
    if (then != nullptr) then();
}

std::vector<Message> Received() {
    EnterCriticalSection(&lock);
    // A copy lets the caller index and search without holding the lock while another thread may
    // still append.
    std::vector<Message> copy = received;
    LeaveCriticalSection(&lock);
    return copy;
}

// DebugDll does not reset this, so a test that reads it sets it to 0 first.
long breakpoints = 0;

// Vectored handlers run before the handlers on the stack, so this one sees the exception
// OutputDebugStringA raises before that function handles it itself. Printed text is recorded and
// passed on; breakpoints end here, or they would terminate a process without a debugger.
LONG CALLBACK Watch(EXCEPTION_POINTERS* exception) {
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    // The exception carries the text's length in parameter 0 and its address in parameter 1, hence
    // the demand for two.
    if (code == DBG_PRINTEXCEPTION_C && exception->ExceptionRecord->NumberParameters >= 2) {
        EnterCriticalSection(&lock);
        debugStrings.push_back(reinterpret_cast<const char*>(exception->ExceptionRecord->ExceptionInformation[1]));
        LeaveCriticalSection(&lock);
        return EXCEPTION_CONTINUE_SEARCH;
    }
    if (code == EXCEPTION_BREAKPOINT) {
        ++breakpoints;
        // Step over the int3 (the context may point at it or after it).
#ifdef _WIN64
        auto& pc = exception->ContextRecord->Rip;
#else
        auto& pc = exception->ContextRecord->Eip;
#endif
        // Without the step, execution would resume on the same int3 and trap again without end.
        // The byte is tested first because adding 1 to a counter already past it would land inside
        // the next instruction.
        if (*reinterpret_cast<const unsigned char*>(pc) == 0xCC) ++pc;
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// The debug DLL beside this host's folder, loaded for one test case and
// freed at its end; its messages come to OnMessage.
struct DebugDll {
    // The DLL is loaded in the initialiser list, before the lock exists; that works because
    // neither the handler nor the callback is installed yet. The lock has to come before both, as
    // both enter it. The lists are globals that outlive a test case, so they are emptied here.
    DebugDll() : api(host::BesideHost("debug\\JorvelApi.dll").c_str()) {
        InitializeCriticalSection(&lock);
        received.clear();
        debugStrings.clear();
        watcher = AddVectoredExceptionHandler(1, Watch);
        REQUIRE(api.module != nullptr);
        // `missing` must be empty, so a release function that the debug DLL fails to export stops
        // the test case here.
        REQUIRE(api.missing.empty());
        setCallback =
            host::FindFunction<PFN_Jorvel_Debug_SetMessageCallback>(api.module, "Jorvel_Debug_SetMessageCallback");
        reportLive = host::FindFunction<PFN_Jorvel_Debug_ReportLiveObjects>(api.module, "Jorvel_Debug_ReportLiveObjects");
        setAction = host::FindFunction<PFN_Jorvel_Debug_SetMessageAction>(api.module, "Jorvel_Debug_SetMessageAction");
        REQUIRE((setCallback != nullptr));
        REQUIRE((reportLive != nullptr));
        REQUIRE((setAction != nullptr));
        setCallback(OnMessage, nullptr);
    }
    ~DebugDll() {
        // The library goes first, while the handler and the lock still exist, because freeing it
        // can send the unload report through both. A null module means Unload() already did this.
        if (api.module != nullptr) FreeLibrary(api.module);
        RemoveVectoredExceptionHandler(watcher);
        DeleteCriticalSection(&lock);
    }

    // Frees the DLL now, so that its unload report comes.
    void Unload() {
        // Afterwards the functions in `api` and the three pointers below must not be called.
        // Received() still works, as the lock and the lists belong to the test.
        FreeLibrary(api.module);
        api.module = nullptr;
    }

    host::Jorvel api;
    PFN_Jorvel_Debug_SetMessageCallback setCallback = nullptr;
    PFN_Jorvel_Debug_ReportLiveObjects reportLive = nullptr;
    PFN_Jorvel_Debug_SetMessageAction setAction = nullptr;
    void* watcher = nullptr;
};

// The module and offset a message names as its caller ("[from name+0x...]").
bool CallerIn(const std::string& text, const char* module, const void* start, size_t length) {
    // Finds the caller tag, reads the hexadecimal offset after it and accepts it if it falls
    // within `length` bytes of `start`. With a function at offset 0x1500 and a length of 64,
    // offsets 0x1500 to 0x153F pass.
    const std::string tag = std::string("[from ") + module + "+0x";
    const size_t at = text.find(tag);
    if (at == std::string::npos) return false;
    // The conversion stops by itself at the first character that is no hexadecimal digit.
    const uintptr_t offset = std::stoull(text.substr(at + tag.size()), nullptr, 16);
    // The base is that of the running executable, whatever `module` says, so `start` must be a
    // function of this test program.
    const auto base = reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr));
    const auto from = reinterpret_cast<uintptr_t>(start) - base;
    return offset >= from && offset < from + length;
}

// One Unlock without Lock, made here so that the caller's address is known;
// the result goes through a volatile so the call is no tail call.
__attribute__((noinline)) JorvelHResult UnlockHere(host::Jorvel& api, JorvelTexture texture) {
    volatile JorvelHResult result = api.Jorvel_Texture_Unlock(texture);
    return result;
}

// A texture without a platform object: no device needed.
JorvelTexture Unmade(host::Jorvel& api) {
    return api.Jorvel_Texture_New();
}

// The presence of the three functions is proved by DebugDll's constructor, which requires each of
// them; the body only has to show their absence from the release DLL.
TEST_CASE("the debug DLL exports the release DLL's functions and its own three; the release DLL lacks those") {
    DebugDll dll;
    host::Jorvel release(host::BesideHost("JorvelApi.dll").c_str());
    REQUIRE(release.module != nullptr);
    // Both files have the same name in different folders. Different handles show that the second
    // load did not simply return the first module.
    CHECK(release.module != dll.api.module);
    for (const char* name : {"Jorvel_Debug_SetMessageCallback", "Jorvel_Debug_ReportLiveObjects",
                             "Jorvel_Debug_SetMessageAction"})
        CHECK((GetProcAddress(release.module, name) == nullptr));
}

TEST_CASE("a message is one line: ID, export, handle and class, the rule, the caller; to the callback and "
          "OutputDebugStringA") {
    DebugDll dll;
    JorvelTexture texture = Unmade(dll.api);
    REQUIRE(texture != nullptr);
    CHECK(UnlockHere(dll.api, texture) == host::kFail);

    const std::vector<Message> messages = Received();
    REQUIRE(messages.size() == 1);
    const Message& message = messages[0];
    CHECK(message.id == JORVEL_DEBUG_MESSAGE_NOT_LOCKED);
    CHECK(message.exportName == "Jorvel_Texture_Unlock");
    CAPTURE(message.text);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    CHECK(message.text.rfind("JorvelApi[303] Jorvel_Texture_Unlock texture 0x", 0) == 0);
    // The number is 1 because the DLL was loaded afresh and this is the first object made in it.
    CHECK(message.text.find("(Texture #1): the texture is not locked") != std::string::npos);
    CHECK(message.text.find('\n') == std::string::npos);
    // The address named is the one the call returns to, so it lies a little after the start of
    // UnlockHere. If that function grows, 64 bytes may no longer cover it.
    CHECK(CallerIn(message.text, "debug_dll_test.exe", reinterpret_cast<const void*>(&UnlockHere), 64));
    // The same line went to the debugger channel, with its line break.
    REQUIRE(debugStrings.size() == 1);
    CHECK(debugStrings[0] == message.text + "\n");

    // A handle from the debug DLL is a serial number, never an address.
    const auto value = reinterpret_cast<uintptr_t>(texture);
    // Windows keeps the lowest 64 KB of the address space unmapped, so a value below 0x10000
    // cannot be a valid pointer.
    CHECK(value < 0x10000);
    dll.api.Jorvel_Texture_Delete(texture);
    CHECK(dll.reportLive() == 0);
    CHECK(Received().size() == 1);  // nothing live: no report
}

TEST_CASE("a failed platform call is named with its method and its symbolic code, and goes on") {
    DebugDll dll;
    host::Window window(64, 64);
    HMODULE pads = LoadLibraryA("JorvelVirtualGamepads.dll");
    REQUIRE(pads != nullptr);
    JorvelGamepadManager manager = dll.api.Jorvel_GamepadManager_New();
    REQUIRE(dll.api.Jorvel_GamepadManager_Initialize(manager, pads, GetModuleHandleA(nullptr)) >= 0);
    JorvelGamepad gamepad = dll.api.Jorvel_Gamepad_New();
    // No controller was attached in this test, so no GUID can match; the manager itself is sound,
    // and the failure comes from the platform's CreateDevice.
    const JorvelGuid nobody = {0x0BADF00D, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    CHECK(dll.api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &nobody) ==
          static_cast<JorvelHResult>(0x80040154u));
    const std::vector<Message> messages = Received();
    REQUIRE(messages.size() == 1);
    CHECK(messages[0].id == JORVEL_DEBUG_MESSAGE_PLATFORM_FAILURE);
    CHECK(messages[0].text.find("Jorvel_Gamepad_Initialize gamepad 0x") != std::string::npos);
    CHECK(messages[0].text.find("IDirectInput8A::CreateDevice failed: DIERR_DEVICENOTREG (0x80040154)") !=
          std::string::npos);
    // Taken down in reverse order: the gamepad was initialised with the manager, and the manager
    // with the `pads` module, which therefore is freed last.
    dll.api.Jorvel_Gamepad_Delete(gamepad);
    dll.api.Jorvel_GamepadManager_Delete(manager);
    FreeLibrary(pads);
}

TEST_CASE("ten identical messages are shown, the rest counted and their count reported at unload") {
    DebugDll dll;
    JorvelTexture texture = Unmade(dll.api);
    // All 25 calls go through UnlockHere, so they share one caller address and count as repeats of
    // one message.
    for (int i = 0; i < 25; ++i) UnlockHere(dll.api, texture);
    std::vector<Message> messages = Received();
    REQUIRE(messages.size() == 10);
    // Index 9 is the tenth message, the last one shown, and only it carries the note about
    // repeats; index 8 must not.
    CHECK(messages[9].text.find("10th time from here") != std::string::npos);
    CHECK(messages[8].text.find("10th time") == std::string::npos);
    // Another place is another message.
    dll.api.Jorvel_Texture_Unlock(texture);
    // The direct call returns to a different address, so it is counted afresh and shown: 10 + 1 =
    // 11.
    CHECK(Received().size() == 11);
    dll.api.Jorvel_Texture_Delete(texture);

    dll.Unload();
    messages = Received();
    // The unload adds one line, the summary for the repeated place. The place that reported once
    // gets none, and the deleted texture adds no live-object lines.
    REQUIRE(messages.size() == 12);
    CHECK(messages[11].id == JORVEL_DEBUG_MESSAGE_REPEATED_MESSAGES);
    CHECK(messages[11].text.find("message 303 from debug_dll_test.exe+0x") != std::string::npos);
    CHECK(messages[11].text.find("came 25 times; 10 were shown") != std::string::npos);
}

TEST_CASE("the live-object report names what the host forgot, in the order made, now and at unload") {
    DebugDll dll;
    host::Window window(64, 64);
    HMODULE d3d9 = LoadLibraryA("d3d9.dll");
    HMODULE dsound = LoadLibraryA("dsound.dll");
    JorvelGraphicsDevice device = dll.api.Jorvel_GraphicsDevice_New();
    const JorvelDeviceSettings settings = host::Settings(window.Handle(), 64, 64, false);
    REQUIRE(dll.api.Jorvel_GraphicsDevice_Initialize(device, d3d9, &settings) == 1);
    JorvelTexture texture = dll.api.Jorvel_Texture_New();
    const JorvelTextureSize size{8, 8};
    REQUIRE(dll.api.Jorvel_Texture_Reset(texture, device, &size, 0, 1) == 0);
    JorvelAudioDevice audio = dll.api.Jorvel_AudioDevice_New();
    REQUIRE(dll.api.Jorvel_AudioDevice_Initialize(audio, dsound, window.Handle()) == 0);
    JorvelSound sound = dll.api.Jorvel_Sound_New(audio);
    REQUIRE(sound != nullptr);
    // The host forgets the texture and the sound; the sound's device cannot go before it.
    dll.api.Jorvel_GraphicsDevice_Delete(device);
    // This delete is refused because the sound still lives, so the audio device stays in the count
    // below while the graphics device is gone.
    dll.api.Jorvel_AudioDevice_Delete(audio);
    REQUIRE(Received().size() == 1);
    CHECK(Received()[0].id == JORVEL_DEBUG_MESSAGE_DEVICE_HAS_SOUNDS);
    CHECK(Received()[0].text.find("1 sound made on this device still live") != std::string::npos);

    // The return value is the number of live objects, here the texture, the audio device and the
    // sound.
    CHECK(dll.reportLive() == 3);
    std::vector<Message> report = Received();
    // One message from the refused delete, one heading and three object lines make 5.
    REQUIRE(report.size() == 5);
    CHECK(report[1].id == JORVEL_DEBUG_MESSAGE_LIVE_OBJECTS);
    CHECK(report[1].text.find("3 objects still live now: 1 Texture, 1 AudioDevice, 1 Sound") != std::string::npos);
    CHECK(report[2].id == JORVEL_DEBUG_MESSAGE_LIVE_OBJECT);
    // The serial numbers run across all classes in the order of creation: the deleted graphics
    // device had #1, so the texture is #2, the audio device #3 and the sound #4.
    CHECK(report[2].text.rfind("JorvelApi[702] Texture #2 (handle 0x", 0) == 0);
    CHECK(report[2].text.find("made by Jorvel_Texture_New [from debug_dll_test.exe+0x") != std::string::npos);
    CHECK(report[2].exportName == "Jorvel_Texture_New");
    CHECK(report[3].text.rfind("JorvelApi[702] AudioDevice #3", 0) == 0);
    CHECK(report[4].text.rfind("JorvelApi[702] Sound #4", 0) == 0);
    CHECK(report[4].text.find("made by Jorvel_Sound_New") != std::string::npos);
    EnterCriticalSection(&lock);
    const size_t strings = debugStrings.size();
    LeaveCriticalSection(&lock);
    // Equal to the callback's count, so each message went to both places.
    CHECK(strings == 5);

    // Freeing the DLL reports the same objects once more.
    dll.Unload();
    report = Received();
    // The 5 earlier messages stay in the list; a new heading and the same three objects bring it
    // to 9.
    REQUIRE(report.size() == 9);
    CHECK(report[5].text.find("3 objects still live at unload") != std::string::npos);
    CHECK(report[6].text.rfind("JorvelApi[702] Texture #2", 0) == 0);
    CHECK(report[8].text.rfind("JorvelApi[702] Sound #4", 0) == 0);
}

// ---- Threads ----------------------------------------------------------------------

struct Loop {
    // What a second thread works on. Each test fills in the handles its loop function uses and
    // leaves the others null.
    host::Jorvel* api;
    JorvelSound sound;
    JorvelTexture texture;
    JorvelGraphicsDevice device;
    // Set with InterlockedExchange by the main thread and read before each call by the loop, which
    // ends once it is no longer 0.
    volatile LONG stop;
    // Written by the second thread alone and read by the main thread only after it has waited for
    // that thread to end, so it needs no lock.
    long calls;
};

DWORD WINAPI StatusLoop(void* context) {
    auto* loop = static_cast<Loop*>(context);
    for (; loop->stop == 0; ++loop->calls) loop->api->Jorvel_Sound_GetStatus(loop->sound);
    return 0;
}

DWORD WINAPI VolumeLoop(void* context) {
    auto* loop = static_cast<Loop*>(context);
    for (; loop->stop == 0; ++loop->calls) loop->api->Jorvel_Sound_SetVolume(loop->sound, -100);
    return 0;
}

DWORD WINAPI ResetLoop(void* context) {
    auto* loop = static_cast<Loop*>(context);
    const JorvelTextureSize size{8, 8};
    for (; loop->stop == 0; ++loop->calls) loop->api->Jorvel_Texture_Reset(loop->texture, loop->device, &size, 0, 1);
    return 0;
}

// Runs `body` on this thread and `other` beside it, until a message came or
// `bound` calls were made here.
template <class Body>
void Race(Loop& loop, LPTHREAD_START_ROUTINE other, long bound, Body body) {
    HANDLE thread = CreateThread(nullptr, 0, other, &loop, 0, nullptr);
    // An overlap is a matter of timing, so both threads call as fast as they can until one is
    // reported. `bound` ends the attempt if none is, and the caller's check for a message then
    // fails instead of the test hanging.
    for (long i = 0; i < bound && Received().empty(); ++i) body();
    InterlockedExchange(&loop.stop, 1);
    // The wait is needed before returning: `loop` lives on the caller's stack, and the caller goes
    // on to use and delete the objects the other thread was calling.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// An audio device with its own window. Declare it after the DebugDll, so that it is destroyed
// first, while the DLL is still loaded. Delete its sounds before it goes, because a device with
// live sounds refuses to be deleted.
struct Audio {
    explicit Audio(host::Jorvel& jorvel) : api(jorvel), window(64, 64) {
        device = api.Jorvel_AudioDevice_New();
        REQUIRE(api.Jorvel_AudioDevice_Initialize(device, LoadLibraryA("dsound.dll"), window.Handle()) == 0);
    }
    ~Audio() { api.Jorvel_AudioDevice_Delete(device); }
    JorvelSound Sound() {
        JorvelSound sound = api.Jorvel_Sound_New(device);
        std::vector<uint8_t> silence(4096, 0);
        api.Jorvel_Sound_SetBufferSize(sound, 4096);
        api.Jorvel_Sound_SetData(sound, 0, silence.data(), 4096);
        // Size first, then data; the sound must report a ready buffer before a test puts it to
        // use.
        REQUIRE(api.Jorvel_Sound_IsBufferReady(sound) == 1);
        return sound;
    }
    host::Jorvel& api;
    host::Window window;
    JorvelAudioDevice device = nullptr;
};

TEST_CASE("two threads inside calls on one sound are caught, both calls named, and the sound goes on") {
    DebugDll dll;
    Audio audio(dll.api);
    JorvelSound sound = audio.Sound();
    Loop loop{&dll.api, sound, nullptr, nullptr, 0, 0};
    long calls = 0;
    // The two threads use different functions on the same sound, so the checks below can tell that
    // the message names both sides and not one call twice.
    Race(loop, StatusLoop, 2000000, [&] {
        dll.api.Jorvel_Sound_SetVolume(sound, -200);
        ++calls;
    });
    const std::vector<Message> messages = Received();
    // Printed when a check fails. The two counts show whether both threads really got to run.
    INFO("calls here ", calls, ", calls on the other thread ", loop.calls);
    REQUIRE(!messages.empty());
    CHECK(messages[0].id == JORVEL_DEBUG_MESSAGE_CONCURRENT_CALLS);
    CAPTURE(messages[0].text);
    CHECK(messages[0].text.find("Jorvel_Sound_SetVolume") != std::string::npos);
    CHECK(messages[0].text.find("Jorvel_Sound_GetStatus") != std::string::npos);
    CHECK(messages[0].text.find("one object takes calls from one thread at a time") != std::string::npos);
    // The other thread has ended by now, so the sound is used by one thread again and the call
    // must succeed.
    CHECK(dll.api.Jorvel_Sound_SetVolume(sound, 0) == 0);
    dll.api.Jorvel_Sound_Delete(sound);
}

TEST_CASE("two threads on objects of their own are never flagged") {
    DebugDll dll;
    Audio audio(dll.api);
    JorvelSound mine = audio.Sound();
    // Both sounds belong to one audio device, so the test also shows that sharing the device does
    // not count as a conflict.
    JorvelSound theirs = audio.Sound();
    Loop loop{&dll.api, theirs, nullptr, nullptr, 0, 0};
    HANDLE thread = CreateThread(nullptr, 0, VolumeLoop, &loop, 0, nullptr);
    // A fixed number of calls instead of Race, which would stop at the first message; here the
    // whole run has to stay silent.
    for (int i = 0; i < 200000; ++i) dll.api.Jorvel_Sound_GetStatus(mine);
    InterlockedExchange(&loop.stop, 1);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    // Without this, silence would prove nothing if the second thread had not made a single call.
    CHECK(loop.calls > 0);
    CHECK(Received().empty());
    dll.api.Jorvel_Sound_Delete(mine);
    dll.api.Jorvel_Sound_Delete(theirs);
}

TEST_CASE("a texture reset on one thread while another thread binds it is caught") {
    DebugDll dll;
    host::Window window(64, 64);
    JorvelGraphicsDevice device = dll.api.Jorvel_GraphicsDevice_New();
    const JorvelDeviceSettings settings = host::Settings(window.Handle(), 64, 64, false);
    REQUIRE(dll.api.Jorvel_GraphicsDevice_Initialize(device, LoadLibraryA("d3d9.dll"), &settings) == 1);
    JorvelTexture texture = dll.api.Jorvel_Texture_New();
    Loop loop{&dll.api, nullptr, texture, device, 0, 0};
    // The texture is only an argument of SetTexture, yet the overlap with its reset must be
    // reported: an object passed to a call counts as in use just like the one the call is made on.
    Race(loop, ResetLoop, 2000000, [&] { dll.api.Jorvel_GraphicsDevice_SetTexture(device, texture); });
    const std::vector<Message> messages = Received();
    REQUIRE(!messages.empty());
    CHECK(messages[0].id == JORVEL_DEBUG_MESSAGE_CONCURRENT_CALLS);
    CAPTURE(messages[0].text);
    CHECK(messages[0].text.find("Jorvel_Texture_Reset") != std::string::npos);
    CHECK(messages[0].text.find("Jorvel_GraphicsDevice_SetTexture") != std::string::npos);
    // Unbinds the texture before it and the device are deleted.
    dll.api.Jorvel_GraphicsDevice_SetTexture(device, nullptr);
    dll.api.Jorvel_Texture_Delete(texture);
    dll.api.Jorvel_GraphicsDevice_Delete(device);
}

// ---- Calls from the callback, and the break action ---------------------------------

// The process environment block, whose BeingDebugged byte IsDebuggerPresent reads.
unsigned char* ProcessBlock() {
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    // Looked up by name at run time; information class 0 is ProcessBasicInformation. If the
    // function is absent or answers with a status other than 0 the result is null, which the
    // caller must check.
    const auto query = host::FindFunction<Query>(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess");
    PROCESS_BASIC_INFORMATION information{};
    if (query == nullptr || query(GetCurrentProcess(), 0, &information, sizeof information, nullptr) != 0)
        return nullptr;
    return reinterpret_cast<unsigned char*>(information.PebBaseAddress);
}

// Globals because onFirstMessage is a plain function pointer, and a lambda that captures does not
// convert to one.
host::Jorvel* reentrant = nullptr;
JorvelTexture reported = nullptr;

TEST_CASE("a call on the reported object from inside the callback is refused, not run") {
    DebugDll dll;
    JorvelTexture texture = Unmade(dll.api);
    reentrant = &dll.api;
    reported = texture;
    // Runs inside the first message's callback, while the Unlock that caused the message is still
    // in progress on the same texture.
    onFirstMessage = [] { reentrant->Jorvel_Texture_Delete(reported); };
    CHECK(dll.api.Jorvel_Texture_Unlock(texture) == host::kFail);
    const std::vector<Message> messages = Received();
    // First the unlock without a lock, then the refused delete. The second message finds the hook
    // already cleared, so the chain ends there.
    REQUIRE(messages.size() == 2);
    CHECK(messages[1].id == JORVEL_DEBUG_MESSAGE_CONCURRENT_CALLS);
    CHECK(messages[1].text.find("the same thread") != std::string::npos);
    // The texture was not deleted under the call that reported it.
    JorvelTextureLockResult locked{};
    CHECK(dll.api.Jorvel_Texture_Lock(texture, nullptr, &locked) == host::kFail);  // empty, yet live
    CHECK(Received().size() == 2);
    dll.api.Jorvel_Texture_Delete(texture);
    // Outside the callback the same delete works, leaving nothing live.
    CHECK(dll.reportLive() == 0);
}

TEST_CASE("the break action breaks into an attached debugger, and without one the host goes on") {
    DebugDll dll;
    // The function returns the action in force before the call, so this line also checks that
    // reporting is the default.
    CHECK(dll.setAction(JORVEL_DEBUG_ACTION_BREAK) == JORVEL_DEBUG_ACTION_REPORT);
    // Returns the current action and keeps it; the last call of this test still finds
    // JORVEL_DEBUG_ACTION_BREAK in force.
    CHECK(dll.setAction(7) == JORVEL_DEBUG_ACTION_BREAK);  // unknown: nothing changes
    JorvelTexture texture = Unmade(dll.api);

    // No debugger: reported, and on.
    breakpoints = 0;
    CHECK(dll.api.Jorvel_Texture_Unlock(texture) == host::kFail);
    CHECK(breakpoints == 0);
    CHECK(Received().size() == 1);

    // With a debugger (the process's own flag, as a debugger sets it), the
    // message comes first, then the break.
    unsigned char* peb = ProcessBlock();
    REQUIRE(peb != nullptr);
    // IsDebuggerPresent reads this byte at offset 2. It is set for one call only and cleared
    // straight after, so the rest of the process does not go on believing in a debugger.
    peb[2] = 1;  // BeingDebugged
    CHECK(IsDebuggerPresent());
    // The breakpoint reaches Watch, which counts it and steps over it, so the call still returns
    // its ordinary failure.
    CHECK(UnlockHere(dll.api, texture) == host::kFail);
    peb[2] = 0;
    CHECK(breakpoints == 1);
    CHECK(Received().size() == 2);

    CHECK(dll.setAction(JORVEL_DEBUG_ACTION_REPORT) == JORVEL_DEBUG_ACTION_BREAK);
    dll.api.Jorvel_Texture_Delete(texture);
}

}  // namespace
