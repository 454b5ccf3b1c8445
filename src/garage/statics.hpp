#pragma once
// Puts the garage statics back to their start values (program start and every test).
namespace garage {
void reset_statics();
}
