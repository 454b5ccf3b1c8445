// Game logic per frame of a play plan, the same program on the desktop and, from the web build,
// under node (the browser's WebAssembly engine, physics in ammo behind the bridge): the autopilot
// plays the plan headless on the fake clock, as `busgame --headless --play PLAN --seed SEED`
// does and as the page's ?play= does, from an empty store, RUNS times in one process. As in the
// page, the frames are played in slices of 30 ms between which the event loop runs the work
// queued on it (the remote configuration and the house-ad pictures arrive that way); the time
// of the slices is counted. Prints the frames and the microseconds per frame of each run (CPU
// time, and wall-clock), then the median over the runs after the first (the first also pays for
// warming up: WebAssembly's code is compiled again, optimised, while it runs).
//   play_plan_time [PLAN] [SEED] [RUNS] [CONTENT_DIR] [LOG_LEVEL]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/play_plan.hpp"
#include "app/game.hpp"
#include "app/headless_run.hpp"
#include "app/options.hpp"
#include "game_statics.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The page's slice (src/app/web/headless_page.cpp).
constexpr std::chrono::milliseconds kSlice{30};

// CPU seconds of the process so far: on a shared machine the time a run waits for the core is
// left out, which wall-clock time counts.
#ifdef __EMSCRIPTEN__
EM_JS(double, cpu_seconds, (), {
    const used = process.cpuUsage();
    return (used.user + used.system) / 1e6;
});
#else
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
#endif

// Empties the save store before a run: the data folder on the desktop; under node the page's
// storage, which play_plan_node.js keeps in memory.
void empty_store(const std::filesystem::path& data_dir) {
    std::filesystem::remove_all(data_dir);
#ifdef __EMSCRIPTEN__
    EM_ASM(window.localStorage.clear());
#endif
}

class PlanTimer {
public:
    PlanTimer(app::Options options, int runs) : options_(std::move(options)), runs_(runs) {}

    // Plays frames for one slice, starting the next run when one ends; false once every run is
    // over, with the exit code in exit_code().
    bool slice() {
        if (!run_ && !start_run()) return false;
        const auto start = Clock::now();
        const double cpu_start = cpu_seconds();
        auto now = start;
        bool going = true;
        while (going && now - start < kSlice) {
            going = run_->frame();
            now = Clock::now();
        }
        seconds_ += std::chrono::duration<double>(now - start).count();
        cpu_seconds_ += cpu_seconds() - cpu_start;
        if (!going) end_run();
        return exit_code_ < 0;
    }
    int exit_code() const { return exit_code_; }

private:
    bool start_run() {
        std::string error;
        auto plan = app::autopilot::parse_play(options_.play, error);
        if (!plan) {
            std::fprintf(stderr, "play %s: %s\n", options_.play.c_str(), error.c_str());
            return fail();
        }
        game::reset_statics();
        empty_store(options_.data_dir);
        clock_ = std::make_unique<platform::FakeClock>();
        game_ = app::Game::create(options_, *clock_);
        if (!game_) return fail();
        run_ = std::make_unique<app::HeadlessRun>(*game_, *clock_, options_, std::move(*plan));
        seconds_ = 0;
        cpu_seconds_ = 0;
        return true;
    }

    void end_run() {
        const bool won = run_->finish() == EXIT_SUCCESS;
        const auto frames = static_cast<double>(run_->frames());
        const double us = 1e6 * cpu_seconds_ / frames;
        std::printf("run %zu: %llu frames in %.0f ms, %.1f us per frame (CPU time; wall-clock %.1f)\n",
                    times_.size() + 1, static_cast<unsigned long long>(run_->frames()), 1e3 * cpu_seconds_,
                    us, 1e6 * seconds_ / frames);
        std::fflush(stdout);
        run_.reset();
        game_.reset();
        if (!won) {
            std::fprintf(stderr, "play %s: a level was not won\n", options_.play.c_str());
            fail();
            return;
        }
        times_.push_back(us);
        if (static_cast<int>(times_.size()) < runs_) return;
        std::filesystem::remove_all(options_.data_dir);
        if (times_.size() > 1) {
            std::vector<double> later(times_.begin() + 1, times_.end());
            std::sort(later.begin(), later.end());
            std::printf("%s: median %.1f us per frame (CPU time) over runs 2 to %d\n", options_.play.c_str(),
                        later[later.size() / 2], runs_);
        }
        exit_code_ = EXIT_SUCCESS;
    }

    bool fail() {
        exit_code_ = EXIT_FAILURE;
        return false;
    }

    app::Options options_;
    int runs_;
    std::unique_ptr<platform::FakeClock> clock_;
    std::unique_ptr<app::Game> game_;
    std::unique_ptr<app::HeadlessRun> run_;
    double seconds_ = 0;  // in the slices of the current run, wall-clock
    double cpu_seconds_ = 0;
    std::vector<double> times_;
    int exit_code_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string plan = argc > 1 ? argv[1] : "city:1-10";
    const std::string seed = argc > 2 ? argv[2] : "1";
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const std::string content = argc > 4 ? argv[4] : BUSGAME_CONTENT_DIR;
    const std::string log_level = argc > 5 ? argv[5] : "error";  // "info" shows the run's lines
    const std::string data =
        (std::filesystem::temp_directory_path() /
         ("busgame-play-time-" + std::to_string(Clock::now().time_since_epoch().count())))
            .string();
    const char* args[] = {"play_plan_time", "--headless", "--play",      plan.c_str(),
                          "--seed",         seed.c_str(), "--content",   content.c_str(),
                          "--data-dir",     data.c_str(), "--log-level", log_level.c_str()};
    app::Options options;
    if (auto exit_code =
            app::parse_options(static_cast<int>(std::size(args)), const_cast<char**>(args), options))
        return *exit_code;
    platform::log::set_level(platform::log::level_named(options.log_level));

    static PlanTimer timer(std::move(options), runs);  // outlives main under the event loop
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop(
        [] {
            if (timer.slice()) return;
            emscripten_cancel_main_loop();
            std::exit(timer.exit_code());
        },
        0, false);
    // The slices follow one another as soon as the event loop has run its work, as in the page.
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    emscripten_exit_with_live_runtime();
#else
    while (timer.slice()) {
    }
#endif
    return timer.exit_code();
}
