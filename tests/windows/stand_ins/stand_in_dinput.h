// The stand-in DirectInput 8 module of the Windows tier, as a test host sees
// it: DirectInput8Create for the library, and a journal of what the library
// handed it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace stand_in {

inline constexpr char kModule[] = "jorvel_dinput_stand_in.dll";

// Two controllers: "Stand-in Pad" needs no polling (DIDC_POLLEDDEVICE only),
// "Stand-in Polled Pad" has a polled data format.
inline constexpr GUID kPadOne = {0x5A5A0001, 0x0001, 0x0002, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x81}};
inline constexpr GUID kPadTwo = {0x5A5A0002, 0x0001, 0x0002, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x82}};

// The journal: one line per call, newline-separated; cleared on demand.
using JournalFunction = const char*(__cdecl*)();
using ClearFunction = void(__cdecl*)();

struct Module {
    HMODULE handle = LoadLibraryA(kModule);
    JournalFunction journal =
        handle != nullptr ? reinterpret_cast<JournalFunction>(reinterpret_cast<void (*)()>(GetProcAddress(handle, "StandIn_Journal")))
                          : nullptr;
    ClearFunction clear =
        handle != nullptr ? reinterpret_cast<ClearFunction>(reinterpret_cast<void (*)()>(GetProcAddress(handle, "StandIn_ClearJournal")))
                          : nullptr;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::string text = journal();
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

}  // namespace stand_in
