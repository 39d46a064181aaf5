#include "input/device_list.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace jorvel {

static_assert(std::is_trivially_copyable_v<JorvelGamepadDeviceInfo>, "records move with memcpy");

DeviceList::~DeviceList() {
    ::operator delete(records);
}

bool DeviceList::Append(const JorvelGamepadDeviceInfo& record) noexcept {
    if (count == capacity) {
        // A machine lists a handful of controllers; doubling from 4 keeps
        // growth rare without a limit of its own.
        const std::size_t grown = capacity == 0 ? 4 : capacity * 2;
        if (grown > SIZE_MAX / sizeof record) return false;
        auto* larger = static_cast<JorvelGamepadDeviceInfo*>(::operator new(grown * sizeof record, std::nothrow));
        if (larger == nullptr) return false;
        if (count != 0) std::memcpy(larger, records, count * sizeof record);
        ::operator delete(records);
        records = larger;
        capacity = grown;
    }
    std::memcpy(&records[count], &record, sizeof record);
    ++count;
    return true;
}

}  // namespace jorvel
