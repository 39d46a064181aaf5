// Module handles for the native tests: the test executable itself exports the
// fake factories, and the C library stands in for a module without them.
#pragma once

#include <dlfcn.h>

#include "JorvelApi.h"

namespace fakes {

inline JorvelModule FakeModule() {
    return dlopen(nullptr, RTLD_NOW);
}

inline JorvelModule ModuleWithoutFactories() {
    return dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
}

}  // namespace fakes
