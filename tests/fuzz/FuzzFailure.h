#pragma once
// A finding that is not a crash: the run stops as a crash would, with the
// reason on standard error.

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void FuzzFailure(const std::string& what) {
    std::fprintf(stderr, "fuzz target failure: %s\n", what.c_str());
    std::abort();
}
