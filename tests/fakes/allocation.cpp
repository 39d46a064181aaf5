#include "allocation.h"

#include <cstddef>
#include <new>

namespace {

// Non-throwing allocations left before the next one fails; negative: none fails.
int allocationsBeforeFailure = -1;

}  // namespace

namespace fakes {

void FailNothrowAllocation(int after) {
    allocationsBeforeFailure = after;
}

bool NothrowFailurePending() {
    return allocationsBeforeFailure >= 0;
}

}  // namespace fakes

// Hands over to the ordinary new unless told to fail, so deletes stay matched.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (allocationsBeforeFailure == 0) {
        allocationsBeforeFailure = -1;
        return nullptr;
    }
    if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
