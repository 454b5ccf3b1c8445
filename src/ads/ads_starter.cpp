/*
 * Starts both ad networks, requests the primary network's ads and owns their handles. Once
 * initialisation is reported, RequestAds starts the formats that are switched on; the handlers
 * installed on the ads log events, call the configured operations and, for several formats, queue
 * a reload. Handlers hold a Ref to the component and test it, since an event may arrive after the
 * component is gone. Work that replaces or drops an ad from inside its own handler is posted to
 * the main-thread queue, so the handler returns before its ad goes. Test mode is settled in start,
 * before the first request, because it selects the ids and the request contents.
 */
#include "ads/ads_starter.hpp"

#include <algorithm>

#include "ads/ads_controller.hpp"
#include "ads/ads_data_manager.hpp"
#include "ads/rewarded_video_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"
#include "platform/ui/rect_layout.hpp"
#include "remote/remote_setup.hpp"

namespace ads {

namespace {

using platform::log::info;
// Attached to requests in test mode and left out otherwise.
constexpr const char* kTestKeyword = "vidnet-prinet-sample";

// Runs the operations in list order. The list is walked in place, so an operation called from here
// must not add to it or remove from it.
void fire(const std::vector<platform::OperationCall>& calls) {
    for (const auto& c : calls) c.invoke();
}

// Takes its own copy, so the configured id stays as it was. "ab c " becomes "abc"; tabs and line
// breaks are kept.
std::string without_spaces(std::string id) {
    std::erase(id, ' ');
    return id;
}

void paid_line(const char* text, const svc::AdValue& value) {
    info("{} (currency: {}, value: {}", text, value.currency_code, value.value);
}

// A backdrop that is not assigned, or that has no RectLayout, is skipped, so a scene may leave
// some of them out.
void set_size(platform::Object* backdrop, platform::Vec2 size) {
    if (!backdrop) return;
    if (auto* layout = backdrop->get_component<platform::ui::RectLayout>()) layout->set_size_delta(size);
}

}  // namespace

// What differs between the four banner kinds.
struct AdsStarter::BannerKind {
    const char* log_name;
    const char* paid_text;
    svc::AdSize size;
    // Pointers to members let request_banner fill the right handle, read the right id and set the
    // right flag without a switch over the kinds.
    std::shared_ptr<svc::BannerView> AdsStarter::*view;
    std::string AdsDataManager::*id;
    bool AdsDataManager::*loaded;
};

void AdsStarter::on_create() {
    platform::keep_first_instance(Instance, *this);
    // A duplicate stops here. Going on, it would switch off the backdrops assigned to it and start
    // a second sizing sequence.
    if (Instance.get() != this) return;
    for (auto* backdrop : {BG_For_Large_Banner.get(), BG_For_Small_Banner.get(), BG_For_Medium_Banner.get(),
                           BG_For_Adaptive_Banner.get(), InterAd.get()}) {
        if (backdrop) backdrop->set_active(false);
    }
    // Without app services dpi keeps its present value, and size_backdrops goes on waiting for as
    // long as that is 0.
    if (auto* app = world().services().app) dpi = app->display_dpi();
    start_sequence(size_backdrops());
}

// Turns nominal ad sizes into canvas units: a nominal unit is one pixel at 160 dpi, so dpi / 160
// gives pixels and dividing by the canvas scale gives canvas units. With 480 dpi and a scale of
// 1.5, d is 3 and the small banner becomes 320 * 3 / 1.5 = 640 by 50 * 3 / 1.5 = 100.
platform::Sequence AdsStarter::size_backdrops() {
    // Sizes computed from a dpi of 0 would collapse to nothing, apart from the adaptive width, so
    // the work waits for a real value.
    co_await platform::wait_until([this] { return dpi != 0; });
    const float d = dpi / 160.0f;
    const float s = canvas ? canvas->scale() : 1.0f;
    const float screen_width = canvas ? canvas->screen_size().x : platform::ui::Canvas::kDefaultScreen.x;
    // The component's own members, not the record's fields of the same names. The medium size and
    // the adaptive height repeat the numbers passed to AdSize in the request methods, so a change
    // to one belongs in both places.
    smallBannerSize = {320 * d / s, 50 * d / s};
    mediumBannerSize = {320 * d / s, 100 * d / s};
    largeBannerSize = {300 * d / s, 250 * d / s};
    adaptiveBannerSize = {screen_width, 60 * d / s};
    const AdsDataManager* config = AdsDataManager::Instance.get();
    // The record is read after the wait, so margins that arrived in the meantime are used; without
    // a record the backdrops get the bare banner sizes.
    const platform::Vec2 small_margin = config ? config->safetyMarginForSmallBanners : platform::Vec2{};
    const platform::Vec2 large_margin = config ? config->safetyMarginForLargeBanners : platform::Vec2{};
    auto plus = [](platform::Vec2 a, platform::Vec2 b) { return platform::Vec2{a.x + b.x, a.y + b.y}; };
    set_size(BG_For_Small_Banner.get(), plus(smallBannerSize, small_margin));
    set_size(BG_For_Medium_Banner.get(), plus(mediumBannerSize, large_margin));
    set_size(BG_For_Large_Banner.get(), plus(largeBannerSize, large_margin));
    set_size(BG_For_Adaptive_Banner.get(), plus(adaptiveBannerSize, small_margin));
}

// The order matters: test mode first, since unit() and CreateAdRequest() depend on it, then the
// request configuration, then initialisation. A duplicate instance returns at once, so the
// networks are not started twice.
void AdsStarter::start() {
    if (Instance.get() != this) return;
    auto* setup = remote::RemoteSetup::Instance.get();
    auto* app = world().services().app;
    // Test mode needs an exact match of the running app's identifier with the configured testing
    // identifier. If the setup or the app services are absent, the mode is off and the configured
    // ids are used.
    test_mode_ = setup && app && app->identity().identifier == setup->testingIdentifier;
    if (setup) {
        setup->priNetTestMode = test_mode_;
        setup->vidnetTestMode = test_mode_;
    }
    auto* network = primary();
    if (network) {
        if (test_mode_) network->set_request_configuration({{"SIMULATOR"}, -1});
        // The callback captures a Ref and not a bare pointer, because initialisation may finish
        // after the component was destroyed.
        network->initialize([self = Ref<AdsStarter>(this)] {
            info("Initialization complete.");
            // Already on the main thread; the second line marks the step that touches game state.
            if (!self) return;
            info("Initialization complete.");
            // Set before the requests go out, so code that runs because of a request already sees
            // the network as ready.
            AdsDataManager::isAdsInit = true;
            self->RequestAds();
        });
        network->on_app_state_changed([self = Ref<AdsStarter>(this)](svc::AppState state) {
            if (self) self->OnAppStateChanged(state);
        });
    }
    // Independent of the primary network: either may be absent. Without a configuration record the
    // app id is passed as an empty string.
    if (auto* secondary = world().services().secondary_ads) {
        const AdsDataManager* config = AdsDataManager::Instance.get();
        secondary->Initialize(config ? config->vidnetAppID : std::string(), test_mode_, this, this);
    }
}

// The one place that chooses between test and configured ids, so a new format should pass its pair
// through here. Spaces are stripped from whichever id was chosen.
std::string AdsStarter::unit(const std::string& test_id, const std::string& id) const {
    return without_spaces(test_mode_ ? test_id : id);
}

svc::PrimaryAdNetwork* AdsStarter::primary() const {
    return world().services().primary_ads;
}

// Queues a member function for the main-thread step and drops it if the component is gone by then.
// Handlers use it when the work replaces the ad that is calling them.
void AdsStarter::later(void (AdsStarter::*work)()) {
    world().main_thread().post([self = Ref<AdsStarter>(this), work] {
        if (self) (self.get()->*work)();
    });
}

svc::AdRequest AdsStarter::CreateAdRequest() const {
    svc::AdRequest request;
    if (test_mode_) request.keywords.push_back(kTestKeyword);
    return request;
}

// Tests the switches as they stand now, one after another; a switch turned on later has no effect
// until this runs again.
void AdsStarter::RequestAds() {
    const AdsDataManager* c = AdsDataManager::Instance.get();
    if (!c) return;
    if (c->SmallBannerAdsOnOff) RequestSmallBannerAd();
    if (c->MediumBannerAdsOnOff) RequestMediumBannerAd();
    if (c->LargeBannerAdsOnOff) RequestLargeBannerAd();
    if (c->AdaptiveBannerAdsOnOff) RequestAdaptiveBannerAd();
    // One interstitial handle serves these hooks, so a single request is enough however many of
    // the switches are on.
    if (c->LoadingAdsOnOff || c->FailAdsOnOff || c->PauseAdsOnOff || c->CompleteAdsOnOff)
        RequestAndLoadInterstitialAd();
    if (c->RewardedAdsOnOff && c->usingPrinetRewarded) RequestAndLoadRewardedAd();
    if (c->RewardedAdsOnOff && c->RewardedInterstitialAdsOnOff) RequestAndLoadRewardedInterstitialAd();
    if (c->AppOpenAdsOnOff) RequestAndLoadAppOpenAd();
}

// Builds the view for one kind and puts it in that kind's member. The handlers are installed
// before load, so a result reported during the call is not lost. Without a network or a record it
// returns before touching the old view, which then stays usable.
void AdsStarter::request_banner(const BannerKind& kind) {
    auto* network = primary();
    AdsDataManager* config = AdsDataManager::Instance.get();
    if (!network || !config) return;
    info("Requesting {} ad.", kind.log_name);
    auto& view = this->*kind.view;
    // Destroyed before the new view takes its place in the member, since the old one cannot be
    // reached through it afterwards.
    if (view) view->destroy();
    const std::string id = unit(config->prinetBannerTestId, config->*kind.id);
    view = network->create_banner(id, kind.size, svc::AdPosition::Top);
    const std::string name = kind.log_name;
    // Captures copies of the name and the flag pointer, because the handler outlives this call.
    // The record is looked up when the event arrives, not now, so the flag goes to the current
    // record or is skipped if there is none.
    view->loaded = [self = Ref<AdsStarter>(this), name, loaded = kind.loaded] {
        info("{} ad loaded.", name);
        if (!self) return;
        fire(self->OnAdLoadedEvent);
        if (auto* c = AdsDataManager::Instance.get()) c->*loaded = true;
    };
    view->failed_to_load = [self = Ref<AdsStarter>(this), name](const svc::AdError& error) {
        info("{} ad failed to load with error: {}", name, error.message);
        if (self) fire(self->OnAdFailedToLoadEvent);
    };
    view->opening = [self = Ref<AdsStarter>(this), name] {
        info("{} ad opening.", name);
        if (self) fire(self->OnAdOpeningEvent);
    };
    view->closed = [self = Ref<AdsStarter>(this), name] {
        info("{} ad closed.", name);
        if (self) fire(self->OnAdClosedEvent);
    };
    // Captures just the text pointer, which must outlive the view; the kinds pass string literals,
    // which last as long as the program.
    view->paid = [paid = kind.paid_text](const svc::AdValue& value) { paid_line(paid, value); };
    view->load(CreateAdRequest());
    // A requested banner starts hidden. Finishing the load does not reveal it from here; it
    // appears when some code calls show on the view.
    view->hide();
}

// The kind is a function-local static, built on the first call and shared by later ones. It holds
// no instance data, just member pointers that are applied to the current component.
void AdsStarter::RequestSmallBannerAd() {
    static const BannerKind kind{"Small Banner",
                                 "Small Banner ad received a paid event.",
                                 svc::AdSize::banner(),
                                 &AdsStarter::smallBanner,
                                 &AdsDataManager::smallBannerID,
                                 &AdsDataManager::SmallBannerLoaded};
    request_banner(kind);
}

// Nominally 320 by 100, the same numbers size_backdrops uses for this kind.
void AdsStarter::RequestMediumBannerAd() {
    static const BannerKind kind{"Medium Banner",
                                 "Medium Banner ad received a paid event.",
                                 svc::AdSize::custom(320, 100),
                                 &AdsStarter::mediumBanner,
                                 &AdsDataManager::mediumBannerID,
                                 &AdsDataManager::MediumBannerLoaded};
    request_banner(kind);
}

// Differs from the other kinds in its preset size, a medium rectangle, and in a paid text that
// does not name the size.
void AdsStarter::RequestLargeBannerAd() {
    static const BannerKind kind{
        "Large Banner",           "Banner ad received a paid event.", svc::AdSize::medium_rectangle(),
        &AdsStarter::largeBanner, &AdsDataManager::largeBannerID,     &AdsDataManager::LargeBannerLoaded};
    request_banner(kind);
}

// The 60 passed here is the height that size_backdrops gives the adaptive backdrop; the width
// there is that of the screen.
void AdsStarter::RequestAdaptiveBannerAd() {
    static const BannerKind kind{"Adaptive Banner",
                                 "Banner ad received a paid event.",
                                 svc::AdSize::adaptive(60),
                                 &AdsStarter::adaptiveBanner,
                                 &AdsDataManager::adaptiveBannerID,
                                 &AdsDataManager::AdaptiveBannerLoaded};
    request_banner(kind);
}

// Replaces the interstitial with a fresh one and starts loading it. The handle is in place at
// once, before the load ends, so callers have to test is_loaded and not just the pointer. It runs
// after initialisation and again each time a shown ad closes.
void AdsStarter::RequestAndLoadInterstitialAd() {
    auto* network = primary();
    const AdsDataManager* config = AdsDataManager::Instance.get();
    if (!network || !config) return;
    info("Requesting Interstitial ad.");
    // Comes after the checks above, so a request that cannot go ahead leaves the present ad alone,
    // and before the assignment that overwrites its handle.
    DestroyInterstitialAd();
    interstitialAd = network->create_interstitial(unit(config->prinetInterTestId, config->interstitialID));
    // Copied into the handlers below; a copy turns false when the component goes, and the handler
    // then does no more than log.
    Ref<AdsStarter> self(this);
    interstitialAd->loaded = [self] {
        info("Interstitial ad loaded.");
        if (self) fire(self->OnAdLoadedEvent);
    };
    interstitialAd->failed_to_load = [self](const svc::AdError& error) {
        info("Interstitial ad failed to load with error: {}", error.message);
        if (self) fire(self->OnAdFailedToLoadEvent);
    };
    interstitialAd->events.opening = [self] {
        info("Interstitial ad opening.");
        if (self) fire(self->OnAdOpeningEvent);
    };
    interstitialAd->events.closed = [self] {
        // The reload replaces this very handle: it runs after this handler has returned.
        if (self) self->later(&AdsStarter::RequestAndLoadInterstitialAd);
        info("Interstitial ad Closed");
    };
    interstitialAd->events.impression = [] { info("Interstitial ad recorded an impression."); };
    interstitialAd->events.failed_to_show = [](const svc::AdError&) {
        info("Interstitial ad failed to show.");
    };
    interstitialAd->events.paid = [](const svc::AdValue& v) {
        paid_line("Interstitial ad received a paid event.", v);
    };
    interstitialAd->load(CreateAdRequest());
}

// Loads the rewarded video and ties its outcome to RewardedVideoManager. The ticket stored by
// ShowRewardedAd tells the manager which pending reward an event is about, so a close or a failed
// show settles that one and not a newer request.
void AdsStarter::RequestAndLoadRewardedAd() {
    auto* network = primary();
    const AdsDataManager* config = AdsDataManager::Instance.get();
    if (!network || !config) return;
    info("Requesting Rewarded ad.");
    rewardedAd = network->create_rewarded(unit(config->prinetRewardedTestId, config->rewardedVideoID));
    Ref<AdsStarter> self(this);
    rewardedAd->loaded = [self] {
        info("Reward ad loaded.");
        if (self) fire(self->OnAdLoadedEvent);
    };
    rewardedAd->failed_to_load = [self](const svc::AdError&) {
        info("Reward ad failed to load.");
        if (self) fire(self->OnAdFailedToLoadEvent);
    };
    rewardedAd->events.opening = [self] {
        info("Reward ad opening.");
        if (self) fire(self->OnAdOpeningEvent);
    };
    rewardedAd->events.failed_to_show = [self](const svc::AdError& error) {
        info("Reward ad failed to show with error: {}", error.message);
        if (!self) return;
        // The manager is told first and the configured operations run after it, so they see the
        // reward already settled.
        if (auto* m = RewardedVideoManager::Instance.get()) m->not_earned(self->shown_reward_ticket_);
        fire(self->OnAdFailedToShowEvent);
    };
    rewardedAd->events.closed = [self] {
        info("Reward ad closed.");
        if (!self) return;
        // Closed after the reward event when it was watched to the end; else it earned nothing.
        if (auto* m = RewardedVideoManager::Instance.get()) m->not_earned(self->shown_reward_ticket_);
        fire(self->OnAdClosedEvent);
        // Queued because the reload overwrites rewardedAd, the ad whose handler is running now.
        self->later(&AdsStarter::RequestAndLoadRewardedAd);
    };
    rewardedAd->events.impression = [] { info("Reward ad recorded an impression."); };
    rewardedAd->events.paid = [](const svc::AdValue& v) {
        paid_line("Rewarded ad received a paid event.", v);
    };
    rewardedAd->load(CreateAdRequest());
}

// Unlike the formats above, the ad object arrives through the load callback, so
// rewardedInterstitialAd stays empty until a load succeeds. Its handlers are therefore installed
// in the callback, before the ad can be shown from here.
void AdsStarter::RequestAndLoadRewardedInterstitialAd() {
    auto* network = primary();
    const AdsDataManager* config = AdsDataManager::Instance.get();
    if (!network || !config) return;
    info("Requesting Rewarded Interstitial ad.");
    const std::string id = unit(config->prinetRewardedInterstitialTestID, config->rewardedInterstitialID);
    network->load_rewarded_interstitial(
        id, CreateAdRequest(),
        [self = Ref<AdsStarter>(this)](const std::shared_ptr<svc::RewardedInterstitialAd>& ad,
                                       std::optional<svc::AdError> error) {
            // Tested before the ad is used. A failed load returns without touching the member, so
            // an ad from an earlier load is kept.
            if (error) {
                info("Rewarded Interstitial ad load failed with error: {}", error->message);
                return;
            }
            if (!self) return;
            self->rewardedInterstitialAd = ad;
            info("Rewarded Interstitial ad loaded.");
            ad->events.opening = [] { info("Rewarded Interstitial ad presented."); };
            ad->events.closed = [self] {
                info("Rewarded Interstitial ad dismissed.");
                // The handle is dropped in a queued step: releasing it here could destroy the ad
                // while its own handler is still running. The Ref is tested again in that step, as
                // the component may go in between.
                if (self)
                    self->world().main_thread().post([self] {
                        if (self) self->rewardedInterstitialAd.reset();
                    });
            };
            ad->events.failed_to_show = [self](const svc::AdError& e) {
                info("Rewarded Interstitial ad failed to present with error: {}", e.message);
                if (self)
                    self->world().main_thread().post([self] {
                        if (self) self->rewardedInterstitialAd.reset();
                    });
            };
            ad->events.paid = [](const svc::AdValue& v) {
                paid_line("Rewarded Interstitial ad received a paid event.", v);
            };
            ad->events.impression = [] { info("Rewarded Interstitial ad recorded an impression."); };
        });
}

// Stores the ad together with the moment it stops being usable. Both are set in the same callback,
// so the expiry time belongs to the ad that is held.
void AdsStarter::RequestAndLoadAppOpenAd() {
    auto* network = primary();
    const AdsDataManager* config = AdsDataManager::Instance.get();
    if (!network || !config) return;
    // The public sample id is a setting like the other test ids (same default), not a constant.
    network->load_app_open(unit(config->appOpenAdTestId, config->AppOpenAdID), CreateAdRequest(),
                           [self = Ref<AdsStarter>(this)](std::shared_ptr<svc::AppOpenAd> ad,
                                                          std::optional<svc::AdError> error) {
                               if (error) {
                                   info("App Open ad failed to load with error: {}", error->message);
                                   return;
                               }
                               info("App Open ad loaded. Please background the app and return.");
                               if (!self) return;
                               // Ownership moves from the callback's argument into the component,
                               // which keeps the ad until the show has ended or another load
                               // replaces it.
                               self->appOpenAd = std::move(ad);
                               // Measured from the end of the load, not from the request. If the
                               // load ends at wall time 1000 and the timeout were 100, the ad
                               // could be shown at 1099 but no longer at 1100.
                               self->appOpenExpireTime =
                                   self->world().time().wall_time + self->APPOPEN_TIMEOUT;
                           });
}

// Tests readiness itself although AdsController has done so, because it is public and other
// callers may not have checked. An ad that is not ready causes a log line and no new request.
void AdsStarter::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->is_loaded()) {
        interstitialAd->show();
    } else {
        info("Interstitial ad is not ready yet.");
    }
}

void AdsStarter::ShowRewardedAd() {
    if (!rewardedAd) {
        info("Rewarded ad is not ready yet.");
        return;
    }
    // The reward belongs to the video started now: a late or repeated event of another grants nothing.
    const RewardedVideoManager* manager = RewardedVideoManager::Instance.get();
    // Stored for the close and failure handlers, which were installed at load time and could not
    // know the ticket then. Without a manager it is 0.
    shown_reward_ticket_ = manager ? manager->pending_ticket() : 0;
    // The reward handler has its own copy of the ticket, so a later show that changes the member
    // cannot redirect this reward. The grant needs the manager alone; the configured operations
    // also need this component to be alive.
    rewardedAd->show(
        [self = Ref<AdsStarter>(this), ticket = shown_reward_ticket_](const svc::AdReward& reward) {
            info("User earned Reward ad reward: {}", reward.amount);
            if (auto* m = RewardedVideoManager::Instance.get()) m->grant(ticket);
            if (self) fire(self->OnUserEarnedRewardEvent);
        });
}

// The handlers set at load time drop the ad once it has closed or failed to show, so a further
// call finds no ad until another load has succeeded.
void AdsStarter::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        info("Rewarded Interstitial ad is not ready yet.");
        return;
    }
    rewardedInterstitialAd->show(
        [](const svc::AdReward& reward) { info("Rewarded Interstitial ad Rewarded : {}", reward.amount); });
}

// Ends the ad but leaves the handle in its member, where the next request for this kind replaces
// it. The three banner methods below work the same way.
void AdsStarter::DestroySmallBannerAd() {
    if (smallBanner) smallBanner->destroy();
}
void AdsStarter::DestroyMediumBannerAd() {
    if (mediumBanner) mediumBanner->destroy();
}
void AdsStarter::DestroyLargeBannerAd() {
    if (largeBanner) largeBanner->destroy();
}
void AdsStarter::DestroyAdaptiveBannerAd() {
    if (adaptiveBanner) adaptiveBanner->destroy();
}
// Called at the start of a new request as well, so it has to accept a handle that was never
// filled.
void AdsStarter::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

// Needs just the network, not the configuration record. An empty error means the inspector opened;
// either outcome is logged and changes no state.
void AdsStarter::OpenAdInspector() {
    info("Open ad Inspector.");
    auto* network = primary();
    if (!network) return;
    network->open_ad_inspector([](std::optional<svc::AdError> error) {
        if (error)
            info("ad Inspector failed to open with error: {}", error->message);
        else
            info("Ad Inspector opened successfully.");
    });
}

// Three conditions have to hold: no app-open ad on screen, an ad loaded, and its expiry still
// ahead. The time test is strict, so an ad is refused at the very moment it expires.
bool AdsStarter::IsAppOpenAdAvailable() const {
    return !isShowingAppOpenAd && appOpenAd && world().time().wall_time < appOpenExpireTime;
}

// Shows the held ad if it is usable and otherwise does nothing. The handlers are installed here
// and not at load time, and both ways a show can end share one closing routine.
void AdsStarter::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) return;
    Ref<AdsStarter> self(this);
    // Both ends of the show forget the ad and load a new one, after the handler has returned.
    auto finished = [self] {
        if (!self) return;
        // Cleared at once, while the disposal waits for the queue; until then the old ad is still
        // held.
        self->isShowingAppOpenAd = false;
        self->world().main_thread().post([self] {
            // If the handle is already gone, an earlier queued finish has dealt with it, and
            // leaving here avoids requesting a second replacement.
            if (!self || !self->appOpenAd) return;
            self->appOpenAd->destroy();
            // Emptied before the new request, so IsAppOpenAdAvailable answers false until the
            // replacement has loaded.
            self->appOpenAd.reset();
            self->RequestAndLoadAppOpenAd();
        });
    };
    appOpenAd->events.closed = [finished] {
        info("App Open ad dismissed.");
        finished();
    };
    appOpenAd->events.failed_to_show = [finished](const svc::AdError& e) {
        info("App Open ad failed to present with error: {}", e.message);
        finished();
    };
    appOpenAd->events.opening = [] { info("App Open ad opened."); };
    appOpenAd->events.impression = [] { info("App Open ad recorded an impression."); };
    appOpenAd->events.paid = [](const svc::AdValue& v) {
        paid_line("App Open ad received a paid event.", v);
    };
    // Set before show: if the ad reported its end during the call, setting the flag afterwards
    // would leave it stuck at true and block later app-open ads.
    isShowingAppOpenAd = true;
    appOpenAd->show();
}

// Reduces the state to foreground or not and queues the reaction, so the ad is shown from the
// main-thread step and not from inside the network's callback. Going to the background is logged
// and has no other effect.
void AdsStarter::OnAppStateChanged(svc::AppState state) {
    const bool foreground = state == svc::AppState::Foreground;
    info("App State is {}", foreground ? "Foreground" : "Background");
    world().main_thread().post([self = Ref<AdsStarter>(this), foreground] {
        if (self && foreground) self->ShowAppOpenAd();
    });
}

// The secondary placements are first loaded here, once the network reports that it is ready. The
// calls go through AdsController because it is the listener that records the results; without a
// controller nothing is loaded.
void AdsStarter::OnInitializationComplete() {
    if (auto* controller = AdsController::Instance.get()) {
        controller->LoadVidnetInterAds();
        controller->LoadVidnetVideoAds();
    }
}

// No placement is loaded from here after a failure, and the primary network's ads carry on
// regardless.
void AdsStarter::OnInitializationFailed(svc::VidnetInitializationError, const std::string&) {}

}  // namespace ads
