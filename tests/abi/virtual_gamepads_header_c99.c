/* The virtual controllers' header compiles as strict C99 on its own. */
#include "JorvelVirtualGamepads.h"

int jorvel_virtual_gamepads_header_c99_check(void) {
    return JORVEL_VIRTUAL_GAMEPADS_FAILED + (int)JORVEL_VIRTUAL_GAMEPADS_MAX_BUTTONS;
}
