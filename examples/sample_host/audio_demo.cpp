// The sound that plays while the scene runs.
#include "sample.h"

namespace sample {

AudioDemo::~AudioDemo() {}

bool AudioDemo::Start(HMODULE, HWND) {
    return false;
}

bool AudioDemo::Finish(const std::string&) {
    return false;
}

}  // namespace sample
