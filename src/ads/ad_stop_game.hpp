#pragma once
// AdStopGame: sits on a full-screen ad object (the house interstitial). While the ad is up the
// game is frozen and silent and the network banners are hidden; when it goes, the game gets back
// exactly the time scale and audio state it had when the ad came (a level that had already ended
// stays frozen behind it) and the banner that was showing comes back.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/services/primary_ad_network.hpp"

namespace ads {

class AdStopGame final : public platform::Component {
public:
    void on_enable() override;
    void on_disable() override;

    std::shared_ptr<platform::services::BannerView> currentBanner;  // the banner to bring back

private:
    bool paused_once_ = false;
    bool saved_ = false;
    float saved_time_scale_ = 1;
    bool saved_audio_paused_ = false;
};

}  // namespace ads
