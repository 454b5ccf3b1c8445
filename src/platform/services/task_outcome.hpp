#pragma once
// How an asynchronous service task ended, as its completion reports it.
#include <cstdint>

namespace platform::services {

enum class TaskOutcome : std::uint8_t { completed, cancelled, faulted };

}  // namespace platform::services
