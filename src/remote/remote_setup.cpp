/*
 * Shows one of two loading screens and has BackendStartup bring up the services. Both the timed
 * sequence and the bar driven by update() end in CheckLoadingIsCompleted(), which loads the next
 * scene. The static Instance, claimed in on_create(), decides in start() which object launches the
 * services, so on_create() has to run first. The analytics methods send nothing when no analytics
 * service is present.
 */
#include "remote/remote_setup.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/analytics_names.hpp"
#include "remote/backend_startup.hpp"
#include "remote/remote_records.hpp"

namespace remote {

namespace {

constexpr int kSimpleLoadingSeconds = 7;

using platform::services::AnalyticsParameter;
namespace names = platform::services::analytics_names;

}  // namespace

void RemoteSetup::on_create() {
    if (Instance) return;
    Instance.reset(this);
    object().set_persistent(true);
}

void RemoteSetup::start() {
    // The timed screen wins when both flags are set; with neither set, no scene change is started
    // from here.
    if (isControllingLoading) {
        start_sequence(simple_loading());
    } else if (isControllingLoadingAnimation) {
        loadingStarted = bar_.begin(loadingSlider, loadingScrollbar, loadingImg, loadingTime);
    }
    if (Instance.get() == this) BackendStartup::begin(world(), Ref<RemoteSetup>(this));
}

platform::Sequence RemoteSetup::simple_loading() {
    int counter = 0;
    do {
        ++counter;
        co_await platform::wait_for_real(1.0);
    } while (counter < kSimpleLoadingSeconds);
    CheckLoadingIsCompleted();
}

void RemoteSetup::update() {
    if (!loadingStarted) return;
    // Real frame time: a start-up scene entered with the game frozen still moves on.
    if (bar_.advance(world().time().unscaled_delta_time, loadingText.get())) {
        CheckLoadingIsCompleted();
        // The first instance's object outlives the scene change, so its update() can still be
        // called; without this reset a finished bar would ask for a further scene on each frame.
        loadingStarted = false;
    }
}

void RemoteSetup::CheckLoadingIsCompleted() {
    // The index is relative to the active scene, so a second call after the change would move one
    // scene further.
    world().load_scene(world().active_scene_index() + 1);
}

void RemoteSetup::LoadData() {
    // Without the service nothing is applied and isValuesFetched keeps its value. The result is
    // dropped here; a text that failed has already been logged by then.
    if (const auto* config = world().services().remote_config) RemoteRecords::apply(*config);
}

void RemoteSetup::AnalyticsLogin() {
    platform::log::info("Logging a login event.");
    if (auto* a = world().services().analytics) a->log_event(names::kLogin);
}

void RemoteSetup::AnalyticsProgress() {
    platform::log::info("Logging a progress event.");
    // The float is widened, not rounded back, so the value sent is about 0.400000006 and not
    // exactly 0.4.
    if (auto* a = world().services().analytics) a->log_event("progress", {"percent", double{0.4f}});
}

void RemoteSetup::AnalyticsScore() {
    platform::log::info("Logging a post-score event.");
    if (auto* a = world().services().analytics)
        a->log_event(names::kPostScore, {names::kParamScore, std::int64_t{42}});
}

void RemoteSetup::AnalyticsGroupJoin() {
    platform::log::info("Logging a group join event.");
    if (auto* a = world().services().analytics)
        a->log_event(names::kJoinGroup, {names::kParamGroupId, std::string_view("spoon_welders")});
}

void RemoteSetup::AnalyticsLevelUp() {
    platform::log::info("Logging a level up event.");
    if (auto* a = world().services().analytics) {
        const AnalyticsParameter parameters[] = {
            {names::kParamLevel, std::int64_t{5}},
            {names::kParamCharacter, std::string_view("mrspoon")},
            {"hit_accuracy", double{3.14f}},
        };
        a->log_event(names::kLevelUp, parameters);
    }
}

void RemoteSetup::ResetAnalyticsData() {
    platform::log::info("Reset analytics data.");
    if (auto* a = world().services().analytics) a->reset_analytics_data();
}

void RemoteSetup::DisplayAnalyticsInstanceId() {
    auto* a = world().services().analytics;
    if (!a) return;
    // The answer may come later, so the callback captures nothing and does not depend on this
    // component still existing.
    a->request_instance_id(
        [](platform::services::TaskOutcome outcome, const std::string& id, const std::string& error) {
            using platform::services::TaskOutcome;
            if (outcome == TaskOutcome::cancelled) {
                platform::log::info("App instance ID fetch was canceled.");
            } else if (outcome == TaskOutcome::faulted) {
                platform::log::info("Encounted an error fetching app instance ID {}", error);
            } else {
                platform::log::info("App instance ID: {}", id);
            }
        });
}

}  // namespace remote
