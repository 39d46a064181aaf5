/* A C host as MinGW users write it: links the import library and reports
 * what the DLL answered. Built once through the CMake package and once by a
 * plain compiler command. */
#include <stdio.h>

#include "JorvelApi.h"
#include "checks.h"

int main(void)
{
    int failed = jorvel_consumer_checks();
    if (failed) {
        printf("FAIL: the check at checks.c:%d\n", failed);
        return 1;
    }
    printf("JorvelApi %s: objects made and deleted, refusals as documented\n", JORVEL_VERSION_STRING);
    return 0;
}
