// Runs a program and catches what the debug DLL says: it serves the system's
// OutputDebugStringA buffer (DBWIN_BUFFER, as DebugView does), so every
// process of the session writes its strings here, and counts the debug DLL's
// messages among them.
//
//   debug_monitor.exe [--allow ID,ID...] [--expect ID,ID...] program [arguments...]
//
// Prints each message; exits with the program's own failure, else 1 when a
// message came whose ID is not allowed (none is, by default) or an expected
// one did not come, else 0. An expected ID is allowed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

struct Buffer {
    DWORD processId;
    char text[4096 - sizeof(DWORD)];
};

// The message ID of a debug DLL line ("JorvelApi[<id>] ..."), or 0.
unsigned long MessageId(const char* text) {
    const char* prefix = "JorvelApi[";
    if (std::strncmp(text, prefix, std::strlen(prefix)) != 0) return 0;
    return std::strtoul(text + std::strlen(prefix), nullptr, 10);
}

// The command line from argument `first` on, quoted as CreateProcess wants it.
std::string CommandLine(int argc, char** argv, int first) {
    std::string line;
    for (int i = first; i < argc; ++i) {
        if (!line.empty()) line += ' ';
        line += '"';
        line += argv[i];
        line += '"';
    }
    return line;
}

// Adds the IDs of "ID,ID..." to `ids`.
void Parse(const char* list, std::set<unsigned long>& ids) {
    while (*list != '\0') {
        char* end = nullptr;
        ids.insert(std::strtoul(list, &end, 10));
        if (end == list) break;
        list = *end == ',' ? end + 1 : end;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::set<unsigned long> allowed;
    std::set<unsigned long> expected;
    int first = 1;
    while (first + 1 < argc && (std::strcmp(argv[first], "--allow") == 0 || std::strcmp(argv[first], "--expect") == 0)) {
        Parse(argv[first + 1], std::strcmp(argv[first], "--allow") == 0 ? allowed : expected);
        first += 2;
    }
    allowed.insert(expected.begin(), expected.end());
    if (first >= argc) {
        std::fprintf(stderr, "usage: debug_monitor.exe [--allow ID,ID...] [--expect ID,ID...] program [arguments...]\n");
        return 2;
    }

    HANDLE bufferReady = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_BUFFER_READY");
    const bool taken = GetLastError() == ERROR_ALREADY_EXISTS;
    HANDLE dataReady = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_DATA_READY");
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Buffer), "DBWIN_BUFFER");
    auto* buffer = mapping != nullptr ? static_cast<const Buffer*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) : nullptr;
    if (bufferReady == nullptr || dataReady == nullptr || buffer == nullptr || taken) {
        std::fprintf(stderr, "debug monitor: cannot serve the debug string buffer%s\n",
                     taken ? " (another monitor runs)" : "");
        return 2;
    }

    std::string command = CommandLine(argc, argv, first);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "debug monitor: cannot start %s (%lu)\n", argv[first], GetLastError());
        return 2;
    }
    SetEvent(bufferReady);

    unsigned long messages = 0;
    unsigned long unexpected = 0;
    std::set<unsigned long> seen;
    auto take = [&] {
        const unsigned long id = MessageId(buffer->text);
        if (id != 0) {
            ++messages;
            seen.insert(id);
            const bool ok = allowed.count(id) != 0;
            if (!ok) ++unexpected;
            std::printf("debug monitor: %s%s", ok ? "(allowed) " : "", buffer->text);
            const std::size_t length = std::strlen(buffer->text);
            if (length == 0 || buffer->text[length - 1] != '\n') std::printf("\n");
            std::fflush(stdout);
        }
        SetEvent(bufferReady);
    };
    HANDLE waits[2] = {dataReady, process.hProcess};
    for (;;) {
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (woken == WAIT_OBJECT_0) {
            take();
            continue;
        }
        break;
    }
    // What the program's last moments (its DLLs' unload) still wrote.
    while (WaitForSingleObject(dataReady, 200) == WAIT_OBJECT_0) take();

    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    unsigned long missing = 0;
    for (unsigned long id : expected) {
        if (seen.count(id) != 0) continue;
        std::printf("debug monitor: no message %lu came\n", id);
        ++missing;
    }
    std::printf("debug monitor: %lu message(s) from the debug DLL, %lu not allowed; the program exited with %lu\n",
                messages, unexpected, code);
    if (code != 0) return static_cast<int>(code);
    return unexpected != 0 || missing != 0 ? 1 : 0;
}
