/*
 * Turns a DirectInput module supplied by the host into a list of attached controllers that the
 * host reads by index. Initialize finds the factory, creates the DirectInput object and starts the
 * enumeration, during which the platform calls EnumDeviceCallback to append one record per
 * controller. The count and info getters then read only that list, so a controller plugged in
 * later does not appear.
 */
#include "input/gamepad_manager.h"

#include <cstring>

#include "platform/com.h"
#include "platform/module.h"
#include "platform/platform_call.h"

namespace jorvel {

static_assert(sizeof(DIDEVICEINSTANCEA::tszInstanceName) == sizeof(JorvelGamepadDeviceInfo::instanceName),
              "the instance name is copied whole");

GamepadManager::~GamepadManager() {
    platform::ReleaseAndClear(directInput);
}

HRESULT GamepadManager::Initialize(HMODULE module, HINSTANCE instance) noexcept {
    // An existing object refuses another run, so the list is not filled twice. The object stays
    // after a failed enumeration too, and a retry is then refused.
    if (directInput != nullptr) return E_FAIL;
    if (module == nullptr || instance == nullptr) return E_FAIL;
    const auto create =
        platform::FindFunction<platform::DirectInput8CreateFunction>(module, platform::kDirectInput8Create);
    if (create == nullptr) return E_FAIL;
    // The new object lands directly in the field.
    const HRESULT created = JORVEL_PLATFORM("DirectInput8Create",
                                            create(instance, platform::kDirectInputVersion, platform::kIidDirectInput8A,
                                                   reinterpret_cast<LPVOID*>(&directInput), nullptr));
    if (FAILED(created)) return created;
    return JORVEL_PLATFORM("IDirectInput8A::EnumDevices",
                           directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &GamepadManager::EnumDeviceCallback, &devices,
                                                    DIEDFL_ATTACHEDONLY));
}

BOOL CALLBACK GamepadManager::EnumDeviceCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context) noexcept {
    auto* list = static_cast<DeviceList*>(context);
    if (list == nullptr) return DIENUM_CONTINUE;
    // Value-initialised, so the reserved bytes reach the host as zeros.
    JorvelGamepadDeviceInfo record{};
    std::memcpy(&record.instanceGuid, &instance->guidInstance, sizeof record.instanceGuid);
    std::memcpy(record.instanceName, instance->tszInstanceName, sizeof record.instanceName);
    // No memory: the controller goes unlisted.
    list->Append(record);
    // The enumeration goes on even after a failed append, so later controllers still get their
    // chance.
    return DIENUM_CONTINUE;
}

std::int32_t GamepadManager::GetDeviceCount() const noexcept {
    return static_cast<std::int32_t>(devices.Count());
}

void GamepadManager::GetDeviceInfo(std::uint32_t index, JorvelGamepadDeviceInfo* info) const noexcept {
    if (info == nullptr) return;
    // The index is unsigned, so a host's -1 arrives as 4294967295 and gets a zeroed record; an
    // empty list refuses index 0 the same way.
    if (index >= devices.Count()) {
        std::memset(info, 0, sizeof *info);
        return;
    }
    std::memcpy(info, &devices[index], sizeof *info);
}

}  // namespace jorvel
