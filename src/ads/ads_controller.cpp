/*
 * Decides which full-screen ad a hook shows and takes a short lock when one is started. A hook
 * goes through run_hook, which checks the lock and reads the configuration, to ShowInterstital,
 * which applies the switch and the memory gate and then tries the sources in order until one
 * reports that it showed. The load callbacks of the secondary network maintain the flags that
 * show_vidnet reads, and a sequence started on creation releases the lock. Callers get no result:
 * a hook that shows nothing returns like one that does.
 */
#include "ads/ads_controller.hpp"

#include <exception>
#include <stdexcept>

#include "ads/ads_data_manager.hpp"
#include "ads/ads_starter.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "ads/performance_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/world.hpp"

namespace ads {

namespace {

using platform::log::info;
// Counted in real seconds, because AdStopGame sets the time scale to 0 while the house ad is up
// and scaled time would then stand still.
constexpr double kLockSeconds = 2.0;

// Runs the work and turns a std::exception into a log line headed by the given name, so a missing
// configuration or a failing network call does not reach the gameplay code that called the hook.
// Whatever the work did before it threw stays done, a lock already taken included.
template <class Work>
void guarded(const char* what, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        platform::log::error("{}: {}", what, e.what());
    }
}

}  // namespace

void AdsController::on_create() {
    platform::keep_first_instance(Instance, *this);
    // Fixes the generator's starting state before a hook can draw from it; seed() can replace that
    // state later.
    world().services().seeds.seed(rand_, "AdsController");
    start_sequence(Interstitial_Safety_Check_Performance());
}

// Sleeps until a show function sets the lock, waits, clears it and starts over. A lock taken at
// real second 10.0 is released at about 12.0. Setting the flag again during the wait does not
// extend it, since the flag is not looked at until the wait is over.
platform::Sequence AdsController::Interstitial_Safety_Check_Performance() {
    for (;;) {
        co_await platform::wait_until([this] { return interstitial_Safety_Check; });
        co_await platform::wait_for_real(kLockSeconds);
        interstitial_Safety_Check = false;
    }
}

// What differs between the five hooks: the switch and the source order in the configuration.
struct AdsController::Hook {
    const char* name;
    bool AdsDataManager::*on;
    std::vector<AdsPriority> AdsDataManager::*order;
    PanelType type;
};

// The lock is tested here and not in ShowInterstital, so a direct call to that method is not held
// back by it. The hook stores member pointers, not values, so the switch and the order are read
// from the record that is current at the moment of the call.
void AdsController::run_hook(const Hook& hook) {
    if (interstitial_Safety_Check) return;
    guarded(hook.name, [&] {
        AdsDataManager* c = AdsDataManager::Instance.get();
        if (!c) throw std::runtime_error("no ad configuration");
        ShowInterstital(c->*hook.order, c->*hook.on, hook.type);
    });
}

void AdsController::ShowLevelLoadingAds() {
    static constexpr Hook hook{"ShowLevelLoadingAds", &AdsDataManager::LoadingAdsOnOff,
                               &AdsDataManager::LoadingAds, PanelType::Level_Loading};
    run_hook(hook);
}

void AdsController::ShowPauseAds() {
    static constexpr Hook hook{"ShowPauseAds", &AdsDataManager::PauseAdsOnOff, &AdsDataManager::PauseAds,
                               PanelType::Pause};
    run_hook(hook);
}

void AdsController::ShowCompleteAds() {
    static constexpr Hook hook{"ShowCompleteAds", &AdsDataManager::CompleteAdsOnOff,
                               &AdsDataManager::CompleteAds, PanelType::Complete};
    run_hook(hook);
}

void AdsController::ShowFailAds() {
    static constexpr Hook hook{"ShowFailAds", &AdsDataManager::FailAdsOnOff, &AdsDataManager::FailAds,
                               PanelType::Fail};
    run_hook(hook);
}

void AdsController::ShowExitAds() {
    static constexpr Hook hook{"ShowExitAds", &AdsDataManager::ExitAdsOnOff, &AdsDataManager::ExitAds,
                               PanelType::Exit};
    run_hook(hook);
}

// Returns false without touching the lock when there is no loaded ad, which lets the caller go on
// to its next source.
bool AdsController::show_primary() {
    AdsStarter* driver = AdsStarter::Instance.get();
    if (!driver || !driver->interstitialAd || !driver->interstitialAd->is_loaded()) return false;
    // Set before the show, so that a hook called from code the show runs already finds the lock
    // taken.
    interstitial_Safety_Check = true;
    driver->ShowInterstitialAd();
    return true;
}

bool AdsController::show_vidnet() {
    AdsDataManager* c = AdsDataManager::Instance.get();
    auto* network = world().services().secondary_ads;
    if (!c || !network) return false;
    // A loaded video wins over a loaded image; with neither, the pointer stays null and the source
    // counts as not ready.
    const std::string* placement = c->vidnetVideoLoaded   ? &c->vidnetVideoID
                                   : c->vidnetInterLoaded ? &c->vidnetImageID
                                                          : nullptr;
    if (!placement) return false;
    interstitial_Safety_Check = true;
    network->Show(*placement, this, this);
    return true;
}

// Ready means that the configuration flag is set and the starter has a house-ad object to
// activate; the flag alone is not enough.
bool AdsController::show_house_ad() {
    AdsDataManager* c = AdsDataManager::Instance.get();
    AdsStarter* driver = AdsStarter::Instance.get();
    if (!c || !c->if_Any_Cross_Promo_Inter_Loaded || !driver || !driver->InterAd) return false;
    // The lock is taken now although the object becomes active at the next queued step, so a
    // second hook in between is refused.
    interstitial_Safety_Check = true;
    activate_house_ad();
    return true;
}

void AdsController::activate_house_ad() {
    // At the next queued-work step, like a network ad: the panel whose hook asked has by then
    // finished ending the level (frozen, silent), and the house ad keeps exactly that state.
    world().main_thread().post([] {
        if (AdsStarter* driver = AdsStarter::Instance.get(); driver && driver->InterAd)
            driver->InterAd->set_active(true);
    });
}

// Tries the sources from first to last and stops at the first that shows; an empty order, or one
// with nothing ready, shows nothing and leaves the lock alone. Its own guard catches what the
// sources throw, so the guard in run_hook is left with the missing configuration it tests for
// itself.
void AdsController::ShowInterstital(const std::vector<AdsPriority>& order, bool on, PanelType panelType) {
    guarded("ShowInterstital", [&] {
        if (!on) return;
        const PerformanceManager* memory = PerformanceManager::Instance.get();
        if (!memory) throw std::runtime_error("no memory gate (PerformanceManager) in the game");
        AdsDataManager* c = AdsDataManager::Instance.get();
        if (!c) throw std::runtime_error("no ad configuration");
        // The comparison is strict: a device whose memory equals the minimum is treated as low on
        // memory.
        if (!(memory->systemMemory > memory->minimum_Memeory_Allowing_Ads)) {
            // Low memory: never a network ad; the house ad shows without taking the lock.
            AdsStarter* driver = AdsStarter::Instance.get();
            if (c->if_Any_Cross_Promo_Inter_Loaded && driver && driver->InterAd) activate_house_ad();
            return;
        }
        // Copied: showing an ad may run code that replaces the configuration's arrays.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const std::vector<AdsPriority> sources = order;
        for (AdsPriority source : sources) {
            switch (source) {
                case AdsPriority::Prinet:
                    if (show_primary()) return;
                    break;
                case AdsPriority::Vidnet:
                    if (show_vidnet()) return;
                    break;
                case AdsPriority::CrossPromo: {
                    // Outside the fail hook the house ad is a plain source with no draw: shown if
                    // ready, otherwise passed over.
                    if (panelType != PanelType::Fail) {
                        if (show_house_ad()) return;
                        break;
                    }
                    const OfflineAdDealer* dealer = OfflineAdDealer::Instance.get();
                    // Without a dealer the chance is 0, so the draw goes to the network ads except
                    // in the corner case of exactly 0.
                    const float frequency = dealer ? dealer->corssPrmotionFrequencyOnFail : 0.0f;
                    const double r = std::uniform_real_distribution<double>(0.0, 100.0)(rand_);
                    platform::log::debug("fail hook: house-ad draw {:.2f} of 100 against a chance of {}", r,
                                         frequency);
                    // The draw is a percentage: with a frequency of 30, a draw of 12.5 tries the
                    // house ad and a draw of 64.0 tries the primary ad and then the secondary one.
                    // The networks are tried here even if the order does not list them. When the
                    // chosen side has nothing ready, the loop goes on with the next source of the
                    // order.
                    if (r <= frequency) {
                        if (show_house_ad()) return;
                    } else if (show_primary() || show_vidnet()) {
                        return;
                    }
                    break;
                }
            }
        }
    });
}

// Backdrops go first and do not depend on the configuration record. The showing flags are cleared
// after the last view was hidden, so an exception from a view leaves them untouched even though
// the backdrops are already gone.
void AdsController::HideAllBanners() {
    AdsStarter* driver = AdsStarter::Instance.get();
    AdsDataManager* c = AdsDataManager::Instance.get();
    if (!driver) return;
    for (auto* backdrop : {driver->BG_For_Small_Banner.get(), driver->BG_For_Medium_Banner.get(),
                           driver->BG_For_Large_Banner.get(), driver->BG_For_Adaptive_Banner.get()}) {
        if (backdrop) backdrop->set_active(false);
    }
    try {
        for (const auto* view :
             {&driver->smallBanner, &driver->mediumBanner, &driver->largeBanner, &driver->adaptiveBanner}) {
            if (*view) (*view)->hide();
        }
    } catch (const std::exception&) {
        return;  // the showing flags stay as they were
    }
    if (!c) return;
    c->SmallBannerShowing = false;
    c->MediumBannerShwoing = false;
    c->LargeBannerShowing = false;
    c->AdaptiveBannerShowing = false;
}

// The outcome arrives later in OnVidnetAdsAdLoaded or OnVidnetAdsFailedToLoad, because this object
// is passed as the listener.
void AdsController::LoadVidnetInterAds() {
    info("LoadingVidnetAds");
    AdsDataManager* c = AdsDataManager::Instance.get();
    if (auto* network = world().services().secondary_ads; network && c)
        network->Load(c->vidnetImageID, this, this);
}

void AdsController::LoadVidnetVideoAds() {
    AdsDataManager* c = AdsDataManager::Instance.get();
    if (auto* network = world().services().secondary_ads; network && c)
        network->Load(c->vidnetVideoID, this, this);
}

// Two separate tests, not an else: if both placements are configured with the same id, one event
// sets both flags. An id that matches neither is ignored.
void AdsController::OnVidnetAdsAdLoaded(const std::string& placement) {
    AdsDataManager* c = AdsDataManager::Instance.get();
    if (!c) return;
    if (placement == c->vidnetVideoID) c->vidnetVideoLoaded = true;
    if (placement == c->vidnetImageID) c->vidnetInterLoaded = true;
}

// Clearing the flag takes the placement out of show_vidnet's choice, so a failed video load lets a
// loaded image be used.
void AdsController::OnVidnetAdsFailedToLoad(const std::string& placement, svc::VidnetLoadError,
                                            const std::string&) {
    AdsDataManager* c = AdsDataManager::Instance.get();
    if (!c) return;
    if (placement == c->vidnetVideoID) c->vidnetVideoLoaded = false;
    if (placement == c->vidnetImageID) c->vidnetInterLoaded = false;
}

// Requests the next ad for the placement that has just ended, whatever the completion state, so
// that a later hook can find one ready.
void AdsController::OnVidnetAdsShowComplete(const std::string& placement, svc::VidnetShowCompletionState) {
    AdsDataManager* c = AdsDataManager::Instance.get();
    if (!c) return;
    if (placement == c->vidnetImageID) LoadVidnetInterAds();
    if (placement == c->vidnetVideoID) LoadVidnetVideoAds();
}

}  // namespace ads
