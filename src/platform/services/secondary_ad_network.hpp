#pragma once
// SecondaryAdNetwork: our simulation of the secondary video ad network's SDK: initialise with a
// game id, a test-mode flag and a listener; load and show placements by id, each call with a
// listener that hears how it went.
//
// Behaviour comes from the secondary part of AdSimulation and its own seeded dice. A placement
// is ready once a load has succeeded and stays ready until it is shown or expires; showing a
// placement that is not ready fails. Listeners are called on the main thread, later than the
// call; a listener whose owner has been destroyed meanwhile is not called.
#include <string>
#include <unordered_map>

#include "platform/core/ref.hpp"
#include "platform/services/ad_screen.hpp"
#include "platform/services/ad_simulation.hpp"

namespace platform::services {

enum class VidnetInitializationError { INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class VidnetLoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class VidnetShowError {
    NOT_INITIALIZED,
    NOT_READY,
    VIDEO_PLAYER_ERROR,
    INVALID_ARGUMENT,
    NO_CONNECTION,
    ALREADY_SHOWING,
    INTERNAL_ERROR
};
enum class VidnetShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

class VidnetInitializationListener {
public:
    virtual ~VidnetInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(VidnetInitializationError error, const std::string& message) = 0;
};

class VidnetLoadListener {
public:
    virtual ~VidnetLoadListener() = default;
    virtual void OnVidnetAdsAdLoaded(const std::string& placement) = 0;
    virtual void OnVidnetAdsFailedToLoad(const std::string& placement, VidnetLoadError error,
                                         const std::string& message) = 0;
};

class VidnetShowListener {
public:
    virtual ~VidnetShowListener() = default;
    virtual void OnVidnetAdsShowFailure(const std::string& placement, VidnetShowError error,
                                        const std::string& message) = 0;
    virtual void OnVidnetAdsShowStart(const std::string& placement) = 0;
    virtual void OnVidnetAdsShowClick(const std::string& placement) = 0;
    virtual void OnVidnetAdsShowComplete(const std::string& placement, VidnetShowCompletionState state) = 0;
};

class SecondaryAdNetwork {
public:
    SecondaryAdNetwork(AdScreen& screen, AdNetworkBehaviour behaviour, std::uint64_t seed);

    // `owner` is the object the listener lives in; the listener is dropped once it is gone.
    void Initialize(const std::string& game_id, bool test_mode, VidnetInitializationListener* listener,
                    const Trackable* owner);
    bool isInitialized() const { return initialized_; }
    bool test_mode() const { return test_mode_; }
    const std::string& game_id() const { return game_id_; }

    void Load(const std::string& placement, VidnetLoadListener* listener, const Trackable* owner);
    void Show(const std::string& placement, VidnetShowListener* listener, const Trackable* owner);
    bool ready(const std::string& placement) const;

private:
    // Calls `call(listener)` on the main thread if the owner still lives.
    template <class Listener, class Call>
    void tell(double delay, Listener* listener, const Trackable* owner, Call call);

    AdScreen& screen_;
    AdNetworkBehaviour behaviour_;
    AdDice dice_;
    std::string game_id_;
    bool test_mode_ = false;
    bool initialising_ = false;
    bool initialized_ = false;
    std::unordered_map<std::string, double> ready_until_;  // placement -> expiry time
};

}  // namespace platform::services
