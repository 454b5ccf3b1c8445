#pragma once
// PrimaryAdNetwork: our simulation of the primary ad network's SDK: a request configuration,
// initialisation with a completion, banner views of the standard sizes at standard or custom
// positions, interstitial and rewarded ads with their events, rewarded-interstitial and
// app-open ads loaded through a completion, the ad inspector, and application state changes.
//
// What happens (fill, latency, failure codes, watched or skipped, expiry) comes from the
// primary part of AdSimulation and the seeded dice. Every completion and event is delivered on
// the main thread through the AdScreen's schedule, later than the call that caused it. Ad
// handles are shared: the network keeps only weak references, so an event whose handle was
// destroyed meanwhile is dropped, and a handle destroyed inside one of its own events stays
// alive until that event has returned.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ad_screen.hpp"
#include "platform/services/ad_simulation.hpp"

namespace platform::services {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct RequestConfiguration {
    std::vector<std::string> test_device_ids;
    int child_directed_treatment = -1;  // -1: unspecified
};

struct AdValue {
    std::string currency_code = "USD";
    long long value = 0;  // micros
};

struct AdReward {
    std::string type = "coins";
    double amount = 0;
};

struct AdSize {
    int width = 0;  // points; 0 with full_width
    int height = 0;
    bool full_width = false;
    static AdSize banner() { return {320, 50, false}; }
    static AdSize medium_rectangle() { return {300, 250, false}; }
    static AdSize custom(int w, int h) { return {w, h, false}; }
    static AdSize adaptive(int h) { return {0, h, true}; }
};

enum class AppState { Background, Foreground };

class PrimaryAdNetwork;

// The events every full-screen ad reports.
struct FullScreenEvents {
    std::function<void()> opening;
    std::function<void()> impression;
    std::function<void(const AdError&)> failed_to_show;
    std::function<void()> closed;
    std::function<void(const AdValue&)> paid;
};

class BannerView {
public:
    std::function<void()> loaded;
    std::function<void(const AdError&)> failed_to_load;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const AdValue&)> paid;

    void load(const AdRequest& request);
    void show();
    void hide();
    void set_position(AdPosition position);
    void set_position(int x, int y);
    void destroy();
    bool visible() const;
    bool destroyed() const { return destroyed_; }
    const std::string& unit() const { return unit_; }
    std::uint64_t screen_id() const { return screen_id_; }

private:
    friend class PrimaryAdNetwork;
    PrimaryAdNetwork* network_ = nullptr;
    std::weak_ptr<BannerView> self_;
    std::string unit_;
    std::uint64_t screen_id_ = 0;
    bool destroyed_ = false;
};

// Interstitial, rewarded, rewarded interstitial and app-open ads share this life: load, be
// ready until shown or expired, show once.
class FullScreenAdHandle {
public:
    virtual ~FullScreenAdHandle() = default;
    FullScreenEvents events;
    bool is_loaded() const;
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    const std::string& unit() const { return unit_; }

protected:
    friend class PrimaryAdNetwork;
    PrimaryAdNetwork* network_ = nullptr;
    std::string unit_;
    std::string kind_;
    bool loaded_ = false;
    bool destroyed_ = false;
    double expires_at_ = 0;
};

class InterstitialAd final : public FullScreenAdHandle {
public:
    std::function<void()> loaded;
    std::function<void(const AdError&)> failed_to_load;
    void load(const AdRequest& request);
    void show();

private:
    friend class PrimaryAdNetwork;
    std::weak_ptr<InterstitialAd> self_;
};

class RewardedAd final : public FullScreenAdHandle {
public:
    std::function<void()> loaded;
    std::function<void(const AdError&)> failed_to_load;
    void load(const AdRequest& request);
    // `earned` runs once, before closed, when the video was watched to the end.
    void show(std::function<void(const AdReward&)> earned);

private:
    friend class PrimaryAdNetwork;
    std::weak_ptr<RewardedAd> self_;
};

class RewardedInterstitialAd final : public FullScreenAdHandle {
public:
    void show(std::function<void(const AdReward&)> earned);

private:
    friend class PrimaryAdNetwork;
    std::weak_ptr<RewardedInterstitialAd> self_;
};

class AppOpenAd final : public FullScreenAdHandle {
public:
    void show();

private:
    friend class PrimaryAdNetwork;
    std::weak_ptr<AppOpenAd> self_;
};

class PrimaryAdNetwork {
public:
    PrimaryAdNetwork(AdScreen& screen, AdNetworkBehaviour behaviour, std::uint64_t seed);

    void set_request_configuration(RequestConfiguration configuration);
    const RequestConfiguration& request_configuration() const { return configuration_; }
    // Completes once, on the main thread; a second call completes too, without a second start.
    void initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }

    std::shared_ptr<BannerView> create_banner(std::string unit, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> create_interstitial(std::string unit);
    std::shared_ptr<RewardedAd> create_rewarded(std::string unit);
    using RewardedInterstitialLoaded =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    void load_rewarded_interstitial(std::string unit, const AdRequest& request,
                                    RewardedInterstitialLoaded done);
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    void load_app_open(std::string unit, const AdRequest& request, AppOpenLoaded done);

    // The inspector window of the SDK: the simulation reports that it opened and closed.
    void open_ad_inspector(std::function<void(std::optional<AdError>)> closed);

    // Application state notices: the front end tells the network, the network tells listeners.
    void on_app_state_changed(std::function<void(AppState)> listener);
    void notify_app_state(AppState state);

    // The last request's keywords, for tests of test mode.
    const AdRequest& last_request() const { return last_request_; }
    AdScreen& screen() { return screen_; }

private:
    // A new handle of this network for `unit`.
    template <class Ad>
    std::shared_ptr<Ad> make_handle(std::string unit, const char* kind);
    // Loads a handle after the drawn latency and tells it, if it is still alive, how that went.
    template <class Ad>
    void load_handle(Ad& ad, const AdRequest& request);
    // Loads a handle that exists only once loaded (rewarded interstitial, app-open).
    template <class Ad, class Done>
    void load_new_handle(std::string unit, const AdRequest& request, const char* kind, Done done);

    friend class BannerView;
    friend class FullScreenAdHandle;
    friend class InterstitialAd;
    friend class RewardedAd;
    friend class RewardedInterstitialAd;
    friend class AppOpenAd;

    // Draws the outcome of a load request: the failure, or nothing when it is filled.
    std::optional<AdError> draw_load(const AdRequest& request, double& latency);
    void mark_loaded(FullScreenAdHandle& ad);
    // Shows a loaded full-screen ad; `earned` is empty for ads without a reward.
    void present(const std::shared_ptr<FullScreenAdHandle>& ad, std::function<void(const AdReward&)> earned);

    AdScreen& screen_;
    AdNetworkBehaviour behaviour_;
    AdDice dice_;
    RequestConfiguration configuration_;
    AdRequest last_request_;
    bool initialising_ = false;
    bool initialized_ = false;
    std::vector<std::function<void()>> waiting_for_init_;
    std::vector<std::function<void(AppState)>> app_state_listeners_;
};

}  // namespace platform::services
