// DirectInput 8 as the model sees it: the SDK's records and constants on
// Windows, the project's stand-ins elsewhere, the version it answers to and
// the few platform GUIDs it compares by value.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/directinput8.h"

namespace virtual_gamepads {

inline constexpr DWORD kDirectInputVersion = jorvel::platform::kDirectInputVersion;
inline constexpr GUID kGuidXAxis = jorvel::platform::kGuidXAxis;
inline constexpr GUID kGuidYAxis = jorvel::platform::kGuidYAxis;
inline constexpr GUID kGuidButton = {0xA36D02F0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID kGuidPov = {0xA36D02F2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

inline bool SameGuid(const GUID& a, const GUID& b) noexcept {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A record the host sizes itself (dwSize first): `full`, built completely,
// goes to the host up to the size the host gave, which stays in dwSize. The
// caller has checked that size against the record's known sizes.
template <class Record>
void CopyUpToSize(Record full, Record* host) noexcept {
    const DWORD size = host->dwSize;
    full.dwSize = size;
    std::memcpy(host, &full, size < sizeof full ? size : sizeof full);
}

// The property identifiers: the small numbers the platform passes in the
// place of a property GUID's address (MAKEDIPROP).
namespace property {
inline constexpr UINT_PTR kBufferSize = 1;
inline constexpr UINT_PTR kAxisMode = 2;
inline constexpr UINT_PTR kGranularity = 3;
inline constexpr UINT_PTR kRange = 4;
inline constexpr UINT_PTR kDeadZone = 5;
inline constexpr UINT_PTR kSaturation = 6;
}  // namespace property

}  // namespace virtual_gamepads
