// Platform object references: the library owns exactly one reference to each
// stored interface and gives it up with one Release.
#pragma once

namespace jorvel::platform {

// Releases `object` when it is set and clears the field right after.
template <class Interface>
void ReleaseAndClear(Interface*& object) noexcept {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

}  // namespace jorvel::platform
