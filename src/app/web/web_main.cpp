// busgame in a browser page: the page passes its URL query as command-line options
// (index.html?play=all is --play all). With a play plan the autopilot runs it headless in the
// page; otherwise the game opens in the page's canvas. The frame loop belongs to the page, so
// main returns once everything is started. A start that fails (a mistyped option, a plan naming
// no level, a game that cannot be built) is reported to the page, which would otherwise wait
// for a run that never comes.
#include <cstdlib>
#include <exception>

#include "app/options.hpp"
#include "app/web/headless_page.hpp"
#include "app/web/web_app.hpp"
#include "platform/core/log.hpp"

namespace {

int start(int argc, char** argv) {
    app::Options options;
    if (auto exit_code = app::parse_options(argc, argv, options)) return *exit_code;
    platform::log::set_level(platform::log::level_named(options.log_level));
    if (!options.play.empty()) options.headless = true;  // the autopilot: links are only logged
    bool started = false;
    try {
        started =
            options.play.empty() ? app::web::WebApp::start(options) : app::web::start_headless_page(options);
    } catch (const std::exception& e) {
        platform::log::error("the game stopped while starting: {}", e.what());
    }
    if (!started) {
        platform::log::error("the game cannot start in this page");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const int exit_code = start(argc, argv);
    if (exit_code != EXIT_SUCCESS) app::web::report_run_end(exit_code);
    return exit_code;
}
