// The host's own interface: attach, drive and detach virtual controllers.
#include "JorvelVirtualGamepads.h"

#include <cstring>

#include "controllers.h"

namespace vg = virtual_gamepads;

static_assert(JORVEL_VIRTUAL_GAMEPADS_MAX_BUTTONS == vg::kMaxButtons, "button limit");
// The public limit leaves out the terminator: 259 characters and a zero fill a field of MAX_PATH,
// 260.
static_assert(JORVEL_VIRTUAL_GAMEPADS_MAX_NAME + 1 == MAX_PATH, "name field");
static_assert(JORVEL_VIRTUAL_GAMEPADS_RAW_MIN == vg::kRawMin && JORVEL_VIRTUAL_GAMEPADS_RAW_MAX == vg::kRawMax,
              "raw range");

namespace {

// One bit per button, from bit 0: 10 buttons give 0x3FF, none gives 0. The case of 32 is apart
// because shifting a 32-bit value by 32 is undefined.
uint32_t ButtonMask(DWORD buttonCount) {
    return buttonCount >= 32 ? 0xFFFFFFFFu : (1u << buttonCount) - 1u;
}

// Sets the state of an attached controller from axis positions 0..1.
uint8_t SetPositions(int32_t index, double x, double y, uint32_t buttons) {
    // Held until return, so that both axes and the buttons change together for whoever reads them
    // under the lock.
    vg::Lock lock;
    vg::Controller* controller = vg::Find(index);
    if (controller == nullptr || !controller->attached) return 0;
    controller->state.axis[0] = x;
    controller->state.axis[1] = y;
    controller->state.buttons = buttons & ButtonMask(controller->buttonCount);
    return 1;
}

}  // namespace

int32_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_Attach(const char* name, uint32_t buttonCount,
                                                                  uint8_t polled) {
    if (name == nullptr || buttonCount > vg::kMaxButtons) return JORVEL_VIRTUAL_GAMEPADS_FAILED;
    // The scan stops at MAX_PATH, so a name without a terminator is not read further; a result of
    // MAX_PATH means it is too long.
    const size_t length = strnlen(name, MAX_PATH);
    if (length >= MAX_PATH) return JORVEL_VIRTUAL_GAMEPADS_FAILED;

    // Zeroed first, so the bytes after the copied name end it.
    vg::Controller controller{};
    std::memcpy(controller.name, name, length);
    controller.buttonCount = buttonCount;
    controller.polled = polled != 0;
    controller.attached = true;

    // Taken before IndexCount is read: the instance GUID is made from the index the new entry is
    // to get, so no other attach may come between the count and Append.
    vg::Lock lock;
    controller.instance = vg::InstanceGuid(vg::IndexCount());
    return vg::Append(controller);
}

uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_SetState(int32_t index, float x, float y,
                                                                    uint32_t buttons) {
    // Written so that NaN fails too.
    if (!(x >= -1.0f && x <= 1.0f) || !(y >= -1.0f && y <= 1.0f)) return 0;
    // Maps -1..1 to 0..1: -1 gives 0, the centre 0 gives 0.5, and 1 gives 1.
    return SetPositions(index, (static_cast<double>(x) + 1.0) / 2.0, (static_cast<double>(y) + 1.0) / 2.0, buttons);
}

uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_SetRawState(int32_t index, int32_t x, int32_t y,
                                                                       uint32_t buttons) {
    if (x < vg::kRawMin || x > vg::kRawMax || y < vg::kRawMin || y > vg::kRawMax) return 0;
    // A double, so that the divisions below are not integer ones, which would give 0 for
    // everything short of the maximum.
    constexpr double span = vg::kRawMax - vg::kRawMin;
    return SetPositions(index, (x - vg::kRawMin) / span, (y - vg::kRawMin) / span, buttons);
}

uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_Detach(int32_t index) {
    vg::Lock lock;
    vg::Controller* controller = vg::Find(index);
    if (controller == nullptr || !controller->attached) return 0;
    // The entry is only marked, not removed, so the indexes of the other controllers do not move.
    controller->attached = false;
    controller->exclusiveOwner = nullptr;
    return 1;
}

int32_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_GetCount(void) {
    vg::Lock lock;
    int32_t count = 0;
    for (int32_t index = 0; index < vg::IndexCount(); ++index) count += vg::Find(index)->attached ? 1 : 0;
    return count;
}
