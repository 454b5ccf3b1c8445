#pragma once
// BackendStartup: the start-up chain of the remote-configuration and analytics services, run
// once per run by the first RemoteSetup: dependency check, analytics collection and session
// time-out, local defaults, a fetch with a cache age of zero, activation, and then the remote
// records are applied (RemoteRecords). Each step logs the lines the game's diagnostics expect.
//
// The chain owns itself: every service callback holds it, and it reaches the bootstrap only
// through a Ref, so a callback that arrives after the start-up scene is gone touches nothing
// destroyed. Nothing retries: a failed step leaves the scene values in force.
#include <memory>

#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"
#include "platform/services/remote_config.hpp"
#include "platform/services/task_outcome.hpp"

namespace remote {

class RemoteSetup;

class BackendStartup : public std::enable_shared_from_this<BackendStartup> {
public:
    static void begin(platform::World& world, platform::Ref<RemoteSetup> setup);

    BackendStartup(platform::World& world, platform::Ref<RemoteSetup> setup)
        : world_(world), setup_(std::move(setup)) {}

private:
    void on_dependencies(platform::services::DependencyStatus status);
    void initialise();
    void fetch();
    void on_fetched(platform::services::TaskOutcome outcome);
    void on_activated();

    platform::services::RemoteConfig& config() const { return *world_.services().remote_config; }

    platform::World& world_;
    platform::Ref<RemoteSetup> setup_;
};

}  // namespace remote
