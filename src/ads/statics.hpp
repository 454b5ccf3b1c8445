#pragma once
// Puts the advertising statics back to their start values (program start and every test).
namespace ads {
void reset_statics();
}
