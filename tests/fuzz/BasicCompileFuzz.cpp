// The BASIC front end on any text: it reads the whole text and gives either a
// program or the problems that keep it from running, never a crash.

#include "tests/fuzz/CheckedCompile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckedCompile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
