// The public header compiles as C++ under the strictest warnings a host may
// use, its result codes need no cast, and every function-pointer type is the
// type of its export.
#include "JorvelApi.h"

#if __cplusplus >= 201103L
#include <type_traits>

static_assert(std::is_same<decltype(JORVEL_E_FAIL), JorvelHResult>::value, "JORVEL_E_FAIL is a JorvelHResult");
static_assert(std::is_same<decltype(JORVEL_S_OK), JorvelHResult>::value, "JORVEL_S_OK is a JorvelHResult");
static_assert(JORVEL_E_FAIL == static_cast<JorvelHResult>(0x80004005u), "JORVEL_E_FAIL is 0x80004005");
static_assert(JORVEL_S_OK == 0, "JORVEL_S_OK is 0");

#define JORVEL_CHECK_TYPE(name) \
    static_assert(std::is_same<PFN_##name, decltype(&name)>::value, "PFN_" #name " is the type of " #name);
JORVEL_EXPORT_LIST(JORVEL_CHECK_TYPE)
#undef JORVEL_CHECK_TYPE
#endif

int jorvel_header_cpp_check();
int jorvel_header_cpp_check() {
    const JorvelSpriteVertex vertex = {0.0f, 0.0f, 0.5f, 0xFF000000u, 0.0f, 0.0f};
    SpriteVertex alias = vertex;
    return alias.diffuse == vertex.diffuse ? JORVEL_S_OK : JORVEL_E_FAIL;
}
