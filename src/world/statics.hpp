#pragma once
// Puts the in-level controls' statics back to their start values (program start and every test).
namespace world {
void reset_statics();
}
