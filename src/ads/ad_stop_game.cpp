/*
 * Freezes play, silences the audio and hides the banners when the component is enabled, then puts
 * the saved state back when it is disabled. The two methods share the saved members and
 * currentBanner, and a disable before anything was saved does nothing.
 */
#include "ads/ad_stop_game.hpp"

#include "ads/ads_data_manager.hpp"
#include "ads/ads_starter.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/world.hpp"

namespace ads {

void AdStopGame::on_enable() {
    auto* audio = world().services().audio;
    // Read before the writes below: taken after them, the saved values would be a scale of 0 and
    // paused audio, and on_disable would leave the game frozen.
    saved_time_scale_ = world().time().time_scale;
    saved_audio_paused_ = audio && audio->paused();
    saved_ = true;
    // A later enable just saves the state again; the freeze and the choice of banner below run
    // once per component.
    if (paused_once_) return;
    paused_once_ = true;
    if (audio) audio->set_paused(true);
    world().time().time_scale = 0;
    AdsStarter* driver = AdsStarter::Instance.get();
    const AdsDataManager* c = AdsDataManager::Instance.get();
    if (!driver) return;
    // The small banner when it is showing, or when none is; else the first other one showing.
    currentBanner = driver->smallBanner;
    if (c && !c->SmallBannerShowing) {
        if (c->MediumBannerShwoing)
            currentBanner = driver->mediumBanner;
        else if (c->LargeBannerShowing)
            currentBanner = driver->largeBanner;
        else if (c->AdaptiveBannerShowing)
            currentBanner = driver->adaptiveBanner;
    }
    for (const auto* view :
         {&driver->smallBanner, &driver->mediumBanner, &driver->largeBanner, &driver->adaptiveBanner}) {
        if (*view) (*view)->hide();
    }
}

void AdStopGame::on_disable() {
    if (!saved_) return;
    if (auto* audio = world().services().audio) audio->set_paused(saved_audio_paused_);
    world().time().time_scale = saved_time_scale_;
    if (currentBanner) currentBanner->show();
}

}  // namespace ads
