#include "app/ad_tour.hpp"

#include "platform/core/log.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/primary_ad_network.hpp"

namespace app {

namespace {
constexpr double kHouseAdLook = 2.0;  // seconds of real time the player looks at a house ad
constexpr const char* kHouseAd = "/AdsStarter/InterAd";
constexpr const char* kProfile = "/Canvas/HomePanel/ProfileButton";
constexpr const char* kWithdraw = "/Canvas/PlayerInfoPanel/WithdrawConsent";
constexpr const char* kProfileBack = "/Canvas/PlayerInfoPanel/Back";
constexpr const char* kFirstScene = "startup";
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
    // The home panel counts as on show from its second frame: on the scene's first frame it
    // shows as the scene file has it, before the consent gate's first step may hide it.
    const bool home_shown = shown("/Canvas/HomePanel/FreeCoins");
    const bool home = home_shown && home_shown_before_;
    home_shown_before_ = home_shown;
    if (home && !on_home_) ++home_visits_;
    on_home_ = home;
    if (withdraw(home)) return true;
    // Back home after the first level (and after a withdrawal): free coins for a video, once.
    if (home && home_visits_ >= 2 && settled() && !asked_for_coins_) {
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

bool AdTour::withdraw(bool home) {
    switch (withdrawal_) {
        case Withdrawal::none:
        case Withdrawal::done:
            return false;
        case Withdrawal::wanted:
            if (!home || home_visits_ < 2) return false;
            if (press(kProfile)) withdrawal_ = Withdrawal::on_profile;
            return true;
        case Withdrawal::on_profile:
            if (press(kWithdraw)) {
                withdrawal_ = Withdrawal::restarting;
            } else {
                platform::log::error("tour: cannot press {}; consent stays given", kWithdraw);
                press(kProfileBack);
                withdrawal_ = Withdrawal::done;
            }
            return true;
        case Withdrawal::restarting:
            if (world_.active_scene_name() == kFirstScene) withdrawal_ = Withdrawal::returning;
            return true;
        case Withdrawal::returning:
            // Consent is asked for and given above; the home screen shows after the loading wait.
            if (!home) return true;
            platform::log::info("tour: consent withdrawn and given again; playing on");
            withdrawal_ = Withdrawal::done;
            return false;
    }
    return false;
}

}  // namespace app
