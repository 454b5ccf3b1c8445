#pragma once
// Puts the level-runtime statics back to their start values (program start and every test).
namespace level {
void reset_statics();
}
