/* The public header compiles as strict C99 on its own. */
#include "JorvelApi.h"

int jorvel_header_c99_check(void) {
    DeviceSettings settings = {0, 640, 480, 1};
    return (int)sizeof settings;
}
