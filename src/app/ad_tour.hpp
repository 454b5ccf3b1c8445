#pragma once
// AdTour: the ads part of the headless tour, as a player meets them. It accepts the consent
// panel on first start and waits through the consent loading, waits while a network ad is on
// screen (the simulated player watches or skips it), closes a house interstitial after a short
// look, asks once for a rewarded video on the home screen (FREE COINS) and once in the garage
// (the unlock button of the first locked bus on show), and once sends the game
// to the background and back (which shows an app-open ad). Like the tour it only presses buttons
// and gives the notices a window would; it never touches game state.
#include "platform/core/world.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace app {

class AdTour {
public:
    AdTour(platform::World& world, platform::ui::UiDispatcher& ui) : world_(world), ui_(ui) {}

    // One frame; true while the ads hold the player (the tour waits).
    bool frame();
    int house_ads_closed() const { return house_ads_closed_; }

private:
    bool press(const char* path);

    platform::World& world_;
    platform::ui::UiDispatcher& ui_;
    double house_ad_since_ = -1;
    int house_ads_closed_ = 0;
    bool asked_for_coins_ = false;
    bool asked_for_bus_ = false;
    bool went_to_background_ = false;
    int home_visits_ = 0;
    bool on_home_ = false;
};

}  // namespace app
