/*
 * Builds the advertising parts and ties their registration to this object's lifetime. The screen
 * comes first because both networks are built on it. The destructor uses the world and the
 * runtime, so both must outlive this object.
 */
#include "platform/services/ad_services.hpp"

namespace platform::services {

namespace {
// The secondary network draws from dice of its own, apart from the primary's.
constexpr std::uint64_t kSecondarySeedOffset = 0x9E3779B97F4A7C15ull;
}  // namespace

AdServices::AdServices(World& world, Runtime& runtime, AppServices* app, const AdSimulation& simulation,
                       PictureDownloadSettings pictures)
    : world_(world),
      runtime_(runtime),
      screen_(world.main_thread()),
      primary_(screen_, simulation.primary, simulation.seed),
      secondary_(screen_, simulation.secondary, simulation.seed + kSecondarySeedOffset),
      pictures_(world.main_thread(), std::move(pictures)) {
    runtime_.add_system(screen_);
    world_.services().primary_ads = &primary_;
    world_.services().secondary_ads = &secondary_;
    world_.services().pictures = &pictures_;
    if (app) {
        // The application may keep this listener longer than the object lives. The weak pointer
        // has then expired, and `this` is not touched.
        app->on_foreground_changed([this, alive = std::weak_ptr<bool>(alive_)](bool foreground) {
            if (alive.lock())
                primary_.notify_app_state(foreground ? AppState::Foreground : AppState::Background);
        });
    }
}

AdServices::~AdServices() {
    // Members still exist while this body runs, so they are unregistered before they are
    // destroyed.
    runtime_.remove_system(screen_);
    world_.services().primary_ads = nullptr;
    world_.services().secondary_ads = nullptr;
    world_.services().pictures = nullptr;
}

}  // namespace platform::services
