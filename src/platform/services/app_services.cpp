/*
 * Carries the game's requests out to the system and the front end's notices back to the game. A
 * quit only sets a flag for the front end to act on. Listeners run synchronously, in the order
 * they were added, and cannot be removed, so whatever they capture must stay valid for later
 * notices.
 */
#include "platform/services/app_services.hpp"

#include "platform/core/log.hpp"
#include "platform/services/system_link.hpp"

namespace platform::services {

AppServices::AppServices(AppIdentity identity, bool launch_links)
    : identity_(std::move(identity)), launch_links_(launch_links) {}

AppServices::~AppServices() {
    reap_link_openers(openers_, true);
}

void AppServices::open_url(std::string_view url) {
    last_url_ = url;
    log::info("open link: \"{}\"", url);
    // The link is already recorded and logged here, so last_opened_url() works without launching.
    if (!launch_links_ || url.empty()) return;
    launch_link(std::string(url), openers_);
}

void AppServices::quit() {
    log::info("quit requested");
    quit_requested_ = true;
}

std::uint64_t AppServices::total_memory_mb() const {
    return machine_memory_mb();
}

void AppServices::on_foreground_changed(std::function<void(bool)> listener) {
    foreground_listeners_.push_back(std::move(listener));
}

void AppServices::set_foreground(bool foreground) {
    // foreground_ starts true, so a first report of true reaches no listener.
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
