#include "platform/services/app_services.hpp"

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>

#include "platform/core/log.hpp"

extern char** environ;

namespace platform::services {

namespace {
// Reaps the openers that have ended, so none is left as a zombie.
void reap(std::vector<int>& pids, int options) {
    std::erase_if(pids, [options](int pid) {
        int status = 0;
        return waitpid(pid, &status, options) != 0;
    });
}
}  // namespace

AppServices::AppServices(AppIdentity identity, bool launch_links)
    : identity_(std::move(identity)), launch_links_(launch_links) {}

AppServices::~AppServices() {
    reap(openers_, 0);
}

void AppServices::open_url(std::string_view url) {
    last_url_ = url;
    log::info("open link: \"{}\"", url);
    if (!launch_links_ || url.empty()) return;
    // The opener gets the link as its single argument: no shell parses it.
    std::string link(url);
    char opener[] = "xdg-open";
    char* argv[] = {opener, link.data(), nullptr};
    pid_t pid = 0;
    if (int err = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ); err != 0) {
        log::warning("cannot start the link opener xdg-open (error {})", err);
        return;
    }
    reap(openers_, WNOHANG);
    openers_.push_back(pid);
}

void AppServices::quit() {
    log::info("quit requested");
    quit_requested_ = true;
}

std::uint64_t AppServices::total_memory_mb() const {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit / (1024 * 1024);
}

void AppServices::on_foreground_changed(std::function<void(bool)> listener) {
    foreground_listeners_.push_back(std::move(listener));
}

void AppServices::set_foreground(bool foreground) {
    if (foreground == foreground_) return;
    foreground_ = foreground;
    log::info("application {}", foreground ? "back in the foreground" : "in the background");
    for (auto& l : foreground_listeners_) l(foreground);
}

void AppServices::on_low_memory(std::function<void()> listener) {
    low_memory_listeners_.push_back(std::move(listener));
}

void AppServices::notify_low_memory() {
    for (auto& l : low_memory_listeners_) l();
}

}  // namespace platform::services
