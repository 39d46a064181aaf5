// The manager's list of listed controllers: records by value, appended in
// enumeration order. It grows through the non-throwing new, so a failed
// growth leaves the list as it was and nothing unwinds into the platform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "JorvelApi.h"

namespace jorvel {

class DeviceList {
public:
    DeviceList() noexcept = default;
    ~DeviceList();

    DeviceList(const DeviceList&) = delete;
    DeviceList& operator=(const DeviceList&) = delete;

    // False when there was no memory for the record; the list is unchanged.
    bool Append(const JorvelGamepadDeviceInfo& record) noexcept;
    std::size_t Count() const noexcept { return count; }
    const JorvelGamepadDeviceInfo& operator[](std::size_t index) const noexcept { return records[index]; }

private:
    JorvelGamepadDeviceInfo* records = nullptr;
    std::size_t count = 0;
    std::size_t capacity = 0;
};

}  // namespace jorvel
