// A data format the host set, parsed against one controller: which object
// goes to which offset of the host's layout, and how a state is written
// there.
#pragma once

#include "model/memory.h"
#include "model/objects.h"

namespace virtual_gamepads {

class DataFormat {
public:
    DataFormat() noexcept = default;

    // Parses the host's format for a controller with `buttonCount` buttons:
    // DI_OK and `parsed` replaced, or the platform's refusal and `parsed` as
    // it was. Each entry takes the first object still free that matches its
    // type, instance and GUID; an optional entry that finds none stays empty
    // (0), or reads "centred" (-1) when it asks for a hat. Every entry must
    // lie inside the layout at its size's alignment (4 bytes for axes and
    // hats, 1 for buttons); entries may overlap, and are written in their
    // order.
    static HRESULT Parse(const DIDATAFORMAT* format, DWORD buttonCount, DataFormat& parsed) noexcept;

    bool IsSet() const noexcept { return set_; }
    DWORD DataSize() const noexcept { return dataSize_; }

    // Writes `state` in this layout: DataSize() bytes at `data`, every axis
    // scaled into its own range.
    void Write(const ControllerState& state, const AxisSettings (&axes)[kAxisCount], BYTE* data) const noexcept;

    // The offset of object k in this layout; false when it has none.
    bool OffsetOf(DWORD object, DWORD& offset) const noexcept;
    // The object at this offset (the first entry there that an object fills).
    ObjectResult ObjectAt(DWORD offset) const noexcept;

private:
    static constexpr DWORD kAbsentHat = 0xFFFFFFFF;
    struct Entry {
        DWORD offset;
        DWORD object;  // or kAbsentHat
    };

    Array<Entry> entries_;
    DWORD dataSize_ = 0;
    bool set_ = false;
};

}  // namespace virtual_gamepads
