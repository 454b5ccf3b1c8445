// Shared by every fuzz target: silences the log, which would otherwise print a line for each
// of the millions of refused inputs and slow the run down to the speed of the terminal.
#include <cstddef>

#include "platform/core/log.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::log::set_console(nullptr);
    platform::log::set_level(platform::log::Level::off);
    return 0;
}
