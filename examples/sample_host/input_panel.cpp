// The controllers attached at start, and the first one read every frame.
#include "sample.h"

namespace sample {

InputPanel::~InputPanel() {}

void InputPanel::Open(HMODULE, HINSTANCE, HWND) {}

ControllerView InputPanel::Read() {
    return {};
}

}  // namespace sample
