#pragma once
// The autopilot's run (index.html?play=all, or any other plan --play takes) in the page: the
// headless program's HeadlessRun on the fake clock, played in slices of a few tens of
// milliseconds between which the page gets the thread back, so it stays responsive and shows
// the log as it comes; the lines and the summary are those of the headless program. When the
// run ends, the page's busgameDone(exit code, frames played, milliseconds spent playing them)
// is called.
#include <cstdint>

#include "app/options.hpp"

namespace app::web {

bool start_headless_page(const Options& options);

// Tells the page the run has ended (also a run that could not start: no frames).
void report_run_end(int exit_code, std::uint64_t frames = 0, double logic_ms = 0);

}  // namespace app::web
