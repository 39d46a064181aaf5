// doctest for the Windows test hosts. Each host is one source file, so the
// runner's main comes with this header. The toolchain's win32 thread model
// has no std::mutex, and the hosts run single-threaded anyway.
#pragma once

#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#define DOCTEST_CONFIG_NO_MULTITHREADING
#include <doctest.h>
