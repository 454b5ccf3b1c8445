#pragma once
// HeadlessPage: the autopilot's run (index.html?play=all, or any other plan --play takes) in the
// page. It plays on the fake clock as the headless program does, a slice of frames per animation
// frame of the page so the page stays responsive, and logs the same lines and summary; the page
// shows them and the console has them. When the run ends, the page's busgameDone(exit code) is
// called.
#include "app/options.hpp"

namespace app::web {

bool start_headless_page(const Options& options);

}  // namespace app::web
