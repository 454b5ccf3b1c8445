#pragma once
// Puts every process-wide static of the progress scripts back to its start value. Called at
// program start and by every test, so no test sees another's state.
namespace progress {
void reset_statics();
}
