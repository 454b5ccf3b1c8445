/*
 * Brings up analytics and remote configuration as a chain of callbacks, each step starting the
 * next: dependency check, initialise, fetch, activation, then applying the records. Progress is
 * reported to the log and to flags on the RemoteSetup. That object may disappear midway, so each
 * use of setup_ is guarded, while the World is held by plain reference and must outlive the chain.
 */
#include "remote/backend_startup.hpp"

#include <chrono>
#include <ctime>

#include <fmt/chrono.h>

#include "platform/core/log.hpp"
#include "platform/services/analytics.hpp"
#include "remote/remote_records.hpp"
#include "remote/remote_setup.hpp"

namespace remote {

namespace {

using platform::log::info;
using platform::services::DependencyStatus;
using platform::services::FetchFailureReason;
using platform::services::FetchStatus;
using platform::services::TaskOutcome;

// 30 * 60 = 1800 seconds, half an hour.
constexpr double kSessionTimeoutSeconds = 30 * 60;

// The date and time as the game's diagnostics show them: local time, "2024-05-01 14:03:59".
std::string date_time_text(std::chrono::system_clock::time_point t) {
    // to_time_t reduces the time point to whole seconds, so no fractions are printed.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::chrono::system_clock::to_time_t(t)));
}

}  // namespace

void BackendStartup::begin(platform::World& world, platform::Ref<RemoteSetup> setup) {
    // This is the one null check for the service. config() dereferences the pointer unchecked in
    // every later step, so a chain must not be started without it.
    if (!world.services().remote_config) {
        platform::log::info("no remote configuration service: the scene values stay in force");
        return;
    }
    // The chain has to be owned by a shared_ptr from the start, because later steps call
    // shared_from_this. The copy captured by the callback keeps it alive after begin returns.
    auto chain = std::make_shared<BackendStartup>(world, std::move(setup));
    chain->config().check_dependencies([chain](DependencyStatus status) { chain->on_dependencies(status); });
}

void BackendStartup::on_dependencies(DependencyStatus status) {
    // Recorded before the test below, so the setup object also sees a failing status.
    if (setup_) setup_->dependencyStatus = status;
    if (status != DependencyStatus::available) {
        platform::log::error("Could not resolve all Backend dependencies: {}",
                             platform::services::dependency_status_name(status));
        return;
    }
    initialise();
}

void BackendStartup::initialise() {
    // Analytics is optional: when it is null only its two calls are skipped, and remote
    // configuration still goes ahead.
    auto* analytics = world_.services().analytics;
    info("Enabling data collection.");
    if (analytics) analytics->set_collection_enabled(true);
    info("Set user properties.");
    if (analytics) analytics->set_session_timeout(kSessionTimeoutSeconds);
    if (setup_) setup_->isBackendAnalyticsInitialized = true;
    // The fetch is started from the completion callback, so it is not requested until the defaults
    // have been dealt with.
    config().set_defaults({{"config_test_string", std::string("default local string")},
                           {"config_test_int", std::int64_t{1}},
                           {"config_test_float", 1.0},
                           {"config_test_bool", false}},
                          [self = shared_from_this()] {
                              info("RemoteConfig configured and ready!");
                              if (self->setup_) self->setup_->isBackendRemoteInitialized = true;
                              self->fetch();
                          });
}

void BackendStartup::fetch() {
    info("Fetching data...");
    config().fetch(std::chrono::seconds(0),
                   [self = shared_from_this()](TaskOutcome outcome) { self->on_fetched(outcome); });
}

void BackendStartup::on_fetched(TaskOutcome outcome) {
    // The task outcome only chooses a log line. What happens next depends on the service's own
    // fetch status, read in the second switch.
    switch (outcome) {
        case TaskOutcome::cancelled:
            info("Fetch canceled.");
            break;
        case TaskOutcome::faulted:
            info("Fetch encountered an error.");
            break;
        case TaskOutcome::completed:
            info("Fetch completed successfully!");
            break;
    }
    auto& c = config();
    switch (c.last_fetch_status()) {
        case FetchStatus::success:
            // The flag passed by activate is ignored, so the records are applied whether it is
            // true or false.
            c.activate([self = shared_from_this()](bool) { self->on_activated(); });
            break;
        case FetchStatus::failure:
            // A failure for a reason other than these two ends the chain without a further log
            // line.
            if (c.last_failure_reason() == FetchFailureReason::throttled) {
                info("Fetch throttled until {}", date_time_text(c.throttle_end()));
            } else if (c.last_failure_reason() == FetchFailureReason::error) {
                info("Fetch failed for unknown reason");
            }
            break;
        case FetchStatus::pending:
            info("Latest Fetch call still pending.");
            break;
    }
}

void BackendStartup::on_activated() {
    info("LoadingData..");
    info("Remote data loaded and ready (last fetch time {}).", date_time_text(config().last_fetch_time()));
    // Runs last because the records are read from the configuration once activation has reported
    // back.
    RemoteRecords::apply(config());
}

}  // namespace remote
