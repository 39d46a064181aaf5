// The debug header compiles as strict C++ on its own, and a C++ host's
// callback converts to its type.
#include "JorvelApiDebug.h"

namespace {

void JORVEL_CALL OnMessage(void*, uint32_t, const char*, const char*) {}

}  // namespace

JorvelDebugMessageCallback jorvel_debug_header_cpp_callback();
JorvelDebugMessageCallback jorvel_debug_header_cpp_callback() {
    return OnMessage;
}
