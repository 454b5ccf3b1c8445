#include "progress/statics.hpp"

namespace progress {

void reset_statics() {}

}  // namespace progress
