// The heap as the library sees it: the library allocates only through the
// non-throwing operator new, which the test executable replaces once, here,
// so that a test can make one of those allocations fail.
#pragma once

namespace fakes {

// Makes the non-throwing allocation `after` allocations from now fail (0: the
// next one), once; negative: none fails.
void FailNothrowAllocation(int after);

// Whether a failure asked for has not happened yet.
bool NothrowFailurePending();

}  // namespace fakes
