// Host records that are the platform's own records under the header's names:
// the one place where their layouts are checked against the platform's and
// where the exports turn one into the other. The library hands them on
// unread, so a layout that drifted would reach the platform unnoticed.
#pragma once

#include <cstddef>

#include "JorvelApi.h"
#include "platform/direct3d9.h"
#include "platform/directinput8.h"

namespace jorvel::api {

// Size alone would miss swapped fields, so each offset is compared too. A GUID is 4 + 2 + 2 + 8 =
// 16 bytes, with Data4 at offset 8.
static_assert(sizeof(JorvelGuid) == sizeof(GUID) && offsetof(GUID, Data1) == offsetof(JorvelGuid, data1) &&
                  offsetof(GUID, Data2) == offsetof(JorvelGuid, data2) &&
                  offsetof(GUID, Data3) == offsetof(JorvelGuid, data3) &&
                  offsetof(GUID, Data4) == offsetof(JorvelGuid, data4),
              "JorvelGuid has the layout of GUID");
// Four 4-byte fields make 16 bytes in whatever order they stand. Swapping top and right would move
// right from offset 8 to 4, and only the offset tests would notice.
static_assert(sizeof(JorvelRect) == sizeof(RECT) && offsetof(RECT, left) == offsetof(JorvelRect, left) &&
                  offsetof(RECT, top) == offsetof(JorvelRect, top) &&
                  offsetof(RECT, right) == offsetof(JorvelRect, right) &&
                  offsetof(RECT, bottom) == offsetof(JorvelRect, bottom),
              "JorvelRect has the layout of RECT");
static_assert(sizeof(JorvelPoint) == sizeof(POINT) && offsetof(POINT, x) == offsetof(JorvelPoint, x) &&
                  offsetof(POINT, y) == offsetof(JorvelPoint, y),
              "JorvelPoint has the layout of POINT");
// D3DMATRIX overlays sixteen named floats with m, so one offset and the 64-byte size cover both
// views. Row or column order is a convention this check cannot see.
static_assert(sizeof(JorvelMatrix) == sizeof(D3DMATRIX) && offsetof(D3DMATRIX, m) == offsetof(JorvelMatrix, m),
              "JorvelMatrix has the layout of D3DMATRIX");
// The 24 bytes are four DWORDs and two floats, with MinZ at offset 16. Both types take 4 bytes, so
// the test proves position and size, not type.
static_assert(sizeof(JorvelViewport) == sizeof(D3DVIEWPORT9) && offsetof(D3DVIEWPORT9, X) == offsetof(JorvelViewport, x) &&
                  offsetof(D3DVIEWPORT9, Y) == offsetof(JorvelViewport, y) &&
                  offsetof(D3DVIEWPORT9, Width) == offsetof(JorvelViewport, width) &&
                  offsetof(D3DVIEWPORT9, Height) == offsetof(JorvelViewport, height) &&
                  offsetof(D3DVIEWPORT9, MinZ) == offsetof(JorvelViewport, minZ) &&
                  offsetof(D3DVIEWPORT9, MaxZ) == offsetof(JorvelViewport, maxZ),
              "JorvelViewport has the layout of D3DVIEWPORT9");

// These overloads change only the pointer type: null stays null, and the result points into the
// host's record and lives no longer than it. A new record needs its layout check as well as its
// overload, since the cast would accept any layout.
inline const GUID* ToPlatform(const JorvelGuid* guid) noexcept {
    return reinterpret_cast<const GUID*>(guid);
}
inline const RECT* ToPlatform(const JorvelRect* rect) noexcept {
    return reinterpret_cast<const RECT*>(rect);
}
inline const POINT* ToPlatform(const JorvelPoint* point) noexcept {
    return reinterpret_cast<const POINT*>(point);
}
inline const D3DMATRIX* ToPlatform(const JorvelMatrix* matrix) noexcept {
    return reinterpret_cast<const D3DMATRIX*>(matrix);
}
inline const D3DVIEWPORT9* ToPlatform(const JorvelViewport* viewport) noexcept {
    return reinterpret_cast<const D3DVIEWPORT9*>(viewport);
}

}  // namespace jorvel::api
