/* The public header compiles as strict C on its own, in every standard from
 * C89 on, and its function-pointer types match the declarations: a host's
 * table of looked-up exports is filled from the declarations without a cast. */
#include "JorvelApi.h"

struct Exports {
#define JORVEL_MEMBER(name) PFN_##name name;
    JORVEL_EXPORT_LIST(JORVEL_MEMBER)
#undef JORVEL_MEMBER
};

void jorvel_header_c_fill(struct Exports* exports);
void jorvel_header_c_fill(struct Exports* exports) {
#define JORVEL_ASSIGN(name) exports->name = name;
    JORVEL_EXPORT_LIST(JORVEL_ASSIGN)
#undef JORVEL_ASSIGN
}

int jorvel_header_c_check(void);
int jorvel_header_c_check(void) {
    /* The short names still work unless a host turns them off. */
    DeviceSettings settings = {0, 640, 480, 1};
    JorvelStencilMode mode = StencilMode_InsideLayer;
    JorvelHResult failure = JORVEL_E_FAIL;
    return (int)sizeof settings + (int)mode + (failure < JORVEL_S_OK);
}
