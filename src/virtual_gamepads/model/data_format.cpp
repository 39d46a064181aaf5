/*
 * Turns the host's list of format entries into pairs of offset and object, then uses the pairs to
 * lay out controller states and to answer lookups in either direction. Parse runs Resolve over the
 * entries twice, once to check and count and once to keep, and replaces the target only when
 * nothing can fail any more. Resolve picks objects through Matches and marks them in a bit mask
 * that Parse owns, so earlier entries have first choice. Write, OffsetOf and ObjectAt then depend
 * only on the stored pairs.
 */
#include "model/data_format.h"

#include <cstring>
#include <utility>

namespace virtual_gamepads {
namespace {

// The value DIDFT_GETINSTANCE extracts from DIDFT_ANYINSTANCE.
constexpr DWORD kAnyInstance = 0xFFFF;

bool Matches(DWORD object, const DIOBJECTDATAFORMAT& wanted) noexcept {
    const DWORD type = ObjectType(object);
    // An entry without type bits takes any type; otherwise one shared bit is enough, so DIDFT_AXIS
    // accepts an object that is DIDFT_ABSAXIS.
    if ((wanted.dwType & kTypeBits) != 0 && (type & wanted.dwType & kTypeBits) == 0) return false;
    // No object has an attribute, so an entry that demands one matches nothing.
    if ((wanted.dwType & kAttributeBits) != 0) return false;
    // Every axis reports a position, none a velocity, acceleration or force.
    const DWORD aspect = wanted.dwFlags & DIDOI_ASPECTMASK;
    if (aspect != 0 && aspect != DIDOI_ASPECTPOSITION) return false;
    const DWORD instance = DIDFT_GETINSTANCE(wanted.dwType);
    if (instance != kAnyInstance && instance != DIDFT_GETINSTANCE(type)) return false;
    return wanted.pguid == nullptr || SameGuid(*wanted.pguid, ObjectGuid(object));
}

// An entry asks for a hat by GUID_POV, or by type alone.
bool AsksForHat(const DIOBJECTDATAFORMAT& wanted) noexcept {
    // A GUID decides alone here; the type bits count only without one, and then DIDFT_POV must
    // stand by itself.
    if (wanted.pguid != nullptr) return SameGuid(*wanted.pguid, kGuidPov);
    return (wanted.dwType & (DIDFT_AXIS | DIDFT_BUTTON | DIDFT_POV)) == DIDFT_POV;
}

// What one entry of the host's format becomes.
struct Resolved {
    HRESULT result;  // DI_OK, or the format's refusal
    bool stored;     // whether the entry is written at all
    DWORD object;    // the object, or the absent hat marker
};

// Bit k of `used` says that object k is taken, so there may be at most 64 objects. The bit is set
// only once the entry has passed the layout check.
Resolved Resolve(const DIOBJECTDATAFORMAT& wanted, DWORD objects, uint64_t& used, DWORD dataSize,
                 DWORD absentHat) noexcept {
    DWORD match = objects;
    for (DWORD object = 0; object < objects; ++object) {
        if ((used >> object & 1u) == 0 && Matches(object, wanted)) {
            match = object;
            break;
        }
    }
    const bool hat = match == objects && AsksForHat(wanted);
    // An entry without an object is sized by its type bits. With a layout of 80 bytes, an axis at
    // offset 76 fits (80 - 76 = 4), while one at 80 has no bytes left; testing the offset against
    // the size first keeps the subtraction from wrapping.
    DWORD size;
    if (match < objects)
        size = IsAxis(match) ? 4 : 1;
    else
        size = hat || (wanted.dwType & (DIDFT_AXIS | DIDFT_POV)) != 0 ? 4 : 1;
    // Every entry must fit the layout, also one the controller cannot fill.
    if (wanted.dwOfs > dataSize || dataSize - wanted.dwOfs < size || wanted.dwOfs % size != 0)
        return {DIERR_INVALIDPARAM, false, 0};
    if (match < objects) {
        used |= uint64_t{1} << match;
        return {DI_OK, true, match};
    }
    if ((wanted.dwType & DIDFT_OPTIONAL) == 0) return {DIERR_INVALIDPARAM, false, 0};  // no such object
    // Anything but a hat is not stored, and its bytes keep the zeros that Write starts with.
    return {DI_OK, hat, absentHat};
}

}  // namespace

HRESULT DataFormat::Parse(const DIDATAFORMAT* format, DWORD buttonCount, DataFormat& parsed) noexcept {
    if (format == nullptr) return E_POINTER;
    if (format->dwSize != sizeof(DIDATAFORMAT) || format->dwObjSize != sizeof(DIOBJECTDATAFORMAT))
        return DIERR_INVALIDPARAM;
    // Both axis flags together are refused, but a format with neither passes.
    if ((format->dwFlags & ~(DIDF_ABSAXIS | DIDF_RELAXIS)) != 0 || format->dwFlags == (DIDF_ABSAXIS | DIDF_RELAXIS))
        return DIERR_INVALIDPARAM;
    if ((format->dwFlags & DIDF_RELAXIS) != 0) return DIERR_UNSUPPORTED;
    if (format->dwDataSize % 4 != 0) return DIERR_INVALIDPARAM;
    // A format without entries may have a null array; it parses to an empty layout that still
    // counts as set.
    if (format->dwNumObjs != 0 && format->rgodf == nullptr) return DIERR_INVALIDPARAM;

    // Checked and counted first, then kept, so that a refusal allocates nothing.
    const DWORD objects = kAxisCount + buttonCount;
    uint64_t used = 0;
    std::size_t count = 0;
    for (DWORD i = 0; i < format->dwNumObjs; ++i) {
        const Resolved entry = Resolve(format->rgodf[i], objects, used, format->dwDataSize, kAbsentHat);
        if (FAILED(entry.result)) return entry.result;
        count += entry.stored ? 1 : 0;
    }
    Array<Entry> entries;
    if (!entries.Resize(count)) return DIERR_OUTOFMEMORY;
    // Clearing the mask lets the second pass make the same choices as the first; with the old bits
    // kept, entries would find their objects already taken.
    used = 0;
    std::size_t kept = 0;
    for (DWORD i = 0; i < format->dwNumObjs; ++i) {
        const Resolved entry = Resolve(format->rgodf[i], objects, used, format->dwDataSize, kAbsentHat);
        if (entry.stored) entries[kept++] = Entry{format->rgodf[i].dwOfs, entry.object};
    }

    // The move swaps the two runs, so the former entries are freed when the local array goes out
    // of scope.
    parsed.entries_ = std::move(entries);
    parsed.dataSize_ = format->dwDataSize;
    parsed.set_ = true;
    return DI_OK;
}

void DataFormat::Write(const ControllerState& state, const AxisSettings (&axes)[kAxisCount], BYTE* data) const noexcept {
    std::memset(data, 0, dataSize_);
    for (const Entry& entry : entries_) {
        if (entry.object == kAbsentHat) {
            const DWORD centred = 0xFFFFFFFF;
            // Copied bytewise because only the offset is known to be aligned, not `data` itself.
            std::memcpy(data + entry.offset, &centred, sizeof centred);
        } else if (IsAxis(entry.object)) {
            const AxisSettings& axis = axes[entry.object];
            const LONG value = Scale(state.axis[entry.object], axis.min, axis.max);
            std::memcpy(data + entry.offset, &value, sizeof value);
        } else {
            // Buttons follow the axes in the object numbering, so object kAxisCount + 3 is bit 3.
            const bool pressed = (state.buttons >> (entry.object - kAxisCount) & 1u) != 0;
            data[entry.offset] = pressed ? 0x80 : 0x00;
        }
    }
}

// Resolve gives an object to at most one entry, so the first hit is the only one. `offset` stays
// untouched on false.
bool DataFormat::OffsetOf(DWORD object, DWORD& offset) const noexcept {
    for (const Entry& entry : entries_) {
        if (entry.object == object) {
            offset = entry.offset;
            return true;
        }
    }
    return false;
}

// Only the exact start of an entry counts: with an axis at offset 0, offset 2 finds nothing unless
// another entry starts there.
ObjectResult DataFormat::ObjectAt(DWORD offset) const noexcept {
    for (const Entry& entry : entries_)
        if (entry.offset == offset && entry.object != kAbsentHat) return {DI_OK, entry.object};
    return {DIERR_NOTFOUND, 0};
}

}  // namespace virtual_gamepads
