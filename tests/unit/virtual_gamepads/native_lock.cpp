// The module's lock in the native build: a mutex, as the Windows shell's
// slim reader/writer lock.
#include <mutex>

#include "model/lock.h"

namespace virtual_gamepads {
namespace {

std::mutex mutex;

}  // namespace

Lock::Lock() noexcept {
    mutex.lock();
}

Lock::~Lock() {
    mutex.unlock();
}

}  // namespace virtual_gamepads
