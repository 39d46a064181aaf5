// The host's own interface: attach, drive and detach virtual controllers,
// each a call into the controller list under the lock.
#include "JorvelVirtualGamepads.h"

#include "shell/shell.h"

namespace vg = virtual_gamepads;

// The public header repeats the model's limits as its own constants. These assertions stop the
// build when one side changes alone.
static_assert(JORVEL_VIRTUAL_GAMEPADS_MAX_BUTTONS == vg::kMaxButtons, "button limit");
// The public limit leaves out the terminating null, which the model's field size includes.
static_assert(JORVEL_VIRTUAL_GAMEPADS_MAX_NAME + 1 == vg::kNameSize, "name field");
static_assert(JORVEL_VIRTUAL_GAMEPADS_RAW_MIN == vg::kRawMin && JORVEL_VIRTUAL_GAMEPADS_RAW_MAX == vg::kRawMax,
              "raw range");
static_assert(JORVEL_VIRTUAL_GAMEPADS_FAILED == -1, "Attach's failure");

int32_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_Attach(const char* name, uint32_t buttonCount,
                                                                  uint8_t polled) {
    vg::Lock lock;
    // Any nonzero byte counts as polled, so 2 means the same as 1. The model's index or failure
    // value goes back unchanged.
    return vg::Controllers().Attach(lock, name, buttonCount, polled != 0);
}

uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_SetState(int32_t index, float x, float y,
                                                                    uint32_t buttons) {
    vg::Lock lock;
    // The model's bool becomes exactly 1 or 0, so the C interface needs no bool type.
    return vg::Controllers().SetState(lock, index, x, y, buttons) ? 1 : 0;
}

uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_SetRawState(int32_t index, int32_t x, int32_t y,
                                                                       uint32_t buttons) {
    vg::Lock lock;
    // Same path as SetState, but with integer axis positions instead of floats.
    return vg::Controllers().SetRawState(lock, index, x, y, buttons) ? 1 : 0;
}

uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_Detach(int32_t index) {
    vg::Lock lock;
    return vg::Controllers().Detach(lock, index) ? 1 : 0;
}

int32_t JORVEL_VIRTUAL_GAMEPADS_CALL JorvelVirtualGamepads_GetCount(void) {
    vg::Lock lock;
    // The count holds only while the lock does; another thread may attach or detach before the
    // host reads it.
    return vg::Controllers().AttachedCount(lock);
}
