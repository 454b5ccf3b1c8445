#pragma once
// Puts every process-wide static of the physics module back to its start value. Called at
// program start and by every test.
namespace platform::physics {

void reset_statics();

}  // namespace platform::physics
