/* The virtual controllers' header compiles as strict C on its own, in every
 * standard from C89 on, and its function-pointer types match the
 * declarations: a host's table of looked-up functions is filled from the
 * declarations without a cast. */
#include "JorvelVirtualGamepads.h"

struct VirtualGamepads {
#define JORVEL_MEMBER(name) PFN_##name name;
    JORVEL_VIRTUAL_GAMEPADS_EXPORT_LIST(JORVEL_MEMBER)
#undef JORVEL_MEMBER
};

void jorvel_virtual_gamepads_header_c_fill(struct VirtualGamepads* functions);
void jorvel_virtual_gamepads_header_c_fill(struct VirtualGamepads* functions) {
#define JORVEL_ASSIGN(name) functions->name = name;
    JORVEL_VIRTUAL_GAMEPADS_EXPORT_LIST(JORVEL_ASSIGN)
#undef JORVEL_ASSIGN
}

int jorvel_virtual_gamepads_header_c_check(void);
int jorvel_virtual_gamepads_header_c_check(void) {
    int32_t failed = JORVEL_VIRTUAL_GAMEPADS_FAILED;
    return failed + (int)JORVEL_VIRTUAL_GAMEPADS_MAX_BUTTONS + JORVEL_VIRTUAL_GAMEPADS_RAW_MAX;
}
