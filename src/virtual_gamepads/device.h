// One device object on a virtual controller: what IDirectInput8A::CreateDevice
// hands out.
#pragma once

#include "controllers.h"

namespace virtual_gamepads {

// A new device object on the attached controller with this index, holding one
// reference; null without memory. Only under a Lock.
IDirectInputDevice8A* NewDevice(int32_t index);

}  // namespace virtual_gamepads
