#pragma once
// AdTour: the ads part of the headless tour, as a player meets them. It accepts the consent
// panel on first start and waits through the consent loading, waits while a network ad is on
// screen (the simulated player watches or skips it), closes a house interstitial after a short
// look, asks once for a rewarded video on the home screen (FREE COINS) and once in the garage
// (the unlock button of the first locked bus on show), and once sends the game
// to the background and back (which shows an app-open ad). Asked to, it first withdraws consent
// on the profile screen the first time it is back home after a level: the game restarts at its
// first scene and asks for consent again, the player gives it, and the tour waits for the home
// screen before it plays on. Like the tour it only presses buttons and gives the notices a
// window would; it never touches game state.
#include "platform/core/world.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace app {

class AdTour {
public:
    AdTour(platform::World& world, platform::ui::UiDispatcher& ui, bool withdraw_consent = false)
        : world_(world), ui_(ui), withdrawal_(withdraw_consent ? Withdrawal::wanted : Withdrawal::none) {}

    // One frame; true while the ads hold the player (the tour waits).
    bool frame();
    int house_ads_closed() const { return house_ads_closed_; }
    // Nothing asked of it is left to do (a consent withdrawal it was asked for has been made
    // and the home screen is back).
    bool settled() const { return withdrawal_ == Withdrawal::none || withdrawal_ == Withdrawal::done; }

private:
    // The steps of a consent withdrawal: the profile screen, the withdraw button, the restart at
    // the first scene, the way back to the home screen.
    enum class Withdrawal { none, wanted, on_profile, restarting, returning, done };

    bool press(const char* path);
    // One step of the withdrawal; true while it holds the player.
    bool withdraw(bool home);

    platform::World& world_;
    platform::ui::UiDispatcher& ui_;
    double house_ad_since_ = -1;
    int house_ads_closed_ = 0;
    bool asked_for_coins_ = false;
    bool asked_for_bus_ = false;
    bool went_to_background_ = false;
    int home_visits_ = 0;
    bool on_home_ = false;
    bool home_shown_before_ = false;  // the home panel was on show the frame before
    Withdrawal withdrawal_;
};

}  // namespace app
