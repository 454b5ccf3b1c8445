#include "app/ad_tour.hpp"

#include "platform/core/log.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/primary_ad_network.hpp"

namespace app {

namespace {
constexpr double kHouseAdLook = 2.0;  // seconds of real time the player looks at a house ad
constexpr const char* kHouseAd = "/AdsStarter/InterAd";
// The garage's unlock buttons, one on the tag of each locked bus.
constexpr const char* kUnlocks[] = {"/Canvas/MainMenu/Tags/Tag1/Unlock", "/Canvas/MainMenu/Tags/Tag2/Unlock",
                                    "/Canvas/MainMenu/Tags/Tag3/Unlock", "/Canvas/MainMenu/Tags/Tag4/Unlock",
                                    "/Canvas/MainMenu/Tags/Tag5/Unlock", "/Canvas/MainMenu/Tags/Tag6/Unlock"};
}  // namespace

bool AdTour::press(const char* path) {
    if (world_.scene_load_pending()) return false;
    if (!ui_.press(world_, path)) return false;
    platform::log::info("tour: pressed {}", path);
    return true;
}

bool AdTour::frame() {
    auto shown = [this](const char* path) {
        const platform::Object* o = world_.find_path(path);
        return o && o->active_in_hierarchy();
    };
    if (shown("/Canvas/ConsentPanel")) {
        press("/Canvas/ConsentPanel/Accept");
        return true;
    }
    if (shown("/Canvas/ConsentLoading")) return true;
    if (auto* primary = world_.services().primary_ads; primary && primary->screen().showing()) return true;
    if (shown(kHouseAd)) {
        const double now = world_.time().real_time;
        if (house_ad_since_ < 0) house_ad_since_ = now;
        if (now - house_ad_since_ >= kHouseAdLook && press("/AdsStarter/InterAd/Close")) {
            ++house_ads_closed_;
            house_ad_since_ = -1;
        }
        return true;
    }
    // In the garage, the first locked bus on show is unlocked with a video, once.
    if (!asked_for_bus_) {
        for (const char* unlock : kUnlocks) {
            if (shown(unlock) && press(unlock)) {
                asked_for_bus_ = true;
                return true;
            }
        }
    }
    const bool home = shown("/Canvas/HomePanel/FreeCoins");
    if (home && !on_home_) ++home_visits_;
    on_home_ = home;
    // Back home after the first level: free coins for a video, once.
    if (home && home_visits_ >= 2 && !asked_for_coins_) {
        asked_for_coins_ = press("/Canvas/HomePanel/FreeCoins");
        return asked_for_coins_;
    }
    // Then the player switches away and comes back.
    if (home && asked_for_coins_ && !went_to_background_) {
        if (auto* app = world_.services().app) {
            app->set_foreground(false);
            app->set_foreground(true);
        }
        went_to_background_ = true;
        return true;
    }
    return false;
}

}  // namespace app
