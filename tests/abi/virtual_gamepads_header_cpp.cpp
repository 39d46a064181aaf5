// The virtual controllers' header compiles as C++ under the strictest
// warnings a host may use (old-style casts among them), its failure value
// needs no cast, and every function-pointer type is the type of its function.
#include "JorvelVirtualGamepads.h"

#if __cplusplus >= 201103L
#include <type_traits>

static_assert(std::is_same<decltype(JORVEL_VIRTUAL_GAMEPADS_FAILED), int>::value, "a plain int");
static_assert(JORVEL_VIRTUAL_GAMEPADS_FAILED == -1, "-1");

#define JORVEL_CHECK_TYPE(name) \
    static_assert(std::is_same<PFN_##name, decltype(&name)>::value, "PFN_" #name " is the type of " #name);
JORVEL_VIRTUAL_GAMEPADS_EXPORT_LIST(JORVEL_CHECK_TYPE)
#undef JORVEL_CHECK_TYPE
#endif

PFN_JorvelVirtualGamepads_Attach jorvel_virtual_gamepads_header_cpp_attach();
PFN_JorvelVirtualGamepads_Attach jorvel_virtual_gamepads_header_cpp_attach() {
    return JorvelVirtualGamepads_Attach;
}

int jorvel_virtual_gamepads_header_cpp_check(int32_t index);
int jorvel_virtual_gamepads_header_cpp_check(int32_t index) {
    return index == JORVEL_VIRTUAL_GAMEPADS_FAILED ? 1 : 0;
}
