#pragma once
// Puts the remote-tuning statics back to their start values (program start and every test).
namespace remote {
void reset_statics();
}
