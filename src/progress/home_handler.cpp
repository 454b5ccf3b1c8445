/*
 * Answers the home screen's controls by swapping panels, writing settings to the store and calling
 * the audio, app and ad objects. Each of those objects is tested before use, so when one is absent
 * its call is skipped while the panel and store changes still happen.
 */
#include "progress/home_handler.hpp"

#include "ads/rewarded_video_manager.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"
#include "progress/progress_keys.hpp"

namespace progress {

using platform::hide;
using platform::show;

void HomeHandler::set_master_volume(float volume) {
    if (auto* audio = world().services().audio) audio->set_master_volume(volume);
}

void HomeHandler::start() {
    const bool on = sound_on(world().store());
    show(btnSoundOff, !on);
    show(btnSoundOn, on);
    set_master_volume(on ? 1.0f : 0.0f);
}

void HomeHandler::Play() {
    hide(HomePanel);
}

void HomeHandler::LoadNextScene() {
    // The time scale belongs to the world, not to this screen, so a value set elsewhere is undone
    // before the loading wait begins.
    world().time().time_scale = 1;
    show(loadingPanel);
    // Each press schedules its own load, as the players of a slow device may press twice.
    start_sequence(load_after_delay());
}

platform::Sequence HomeHandler::load_after_delay() {
    co_await platform::wait_for(5.0);
    LoadScene();
}

void HomeHandler::LoadScene() {
    world().load_scene("mainmenu");
}

// Named after the button it hides, not the state it leaves: sound ends up stored as off and the
// volume at 0, the same picture start() builds from a stored off.
void HomeHandler::SoundOn() {
    show(btnSoundOff);
    hide(btnSoundOn);
    set_sound_on(world().store(), false);
    set_master_volume(0);
}

void HomeHandler::SoundOff() {
    show(btnSoundOn);
    hide(btnSoundOff);
    set_sound_on(world().store(), true);
    set_master_volume(1);
}

void HomeHandler::PlayerInforSelect() {
    hide(PlayerInfoPanel);
    show(HomePanel);
}

void HomeHandler::More() {
    if (auto* app = world().services().app) app->open_url(kOtherGamesPage);
}

void HomeHandler::Rate() {
    if (auto* app = world().services().app) app->open_url(kThisGamePage);
}

void HomeHandler::Exit() {
    show(ExitPanel);
    hide(HomePanel);
}

void HomeHandler::Yes() {
    if (auto* app = world().services().app) app->quit();
}

void HomeHandler::No() {
    show(HomePanel);
    hide(ExitPanel);
}

void HomeHandler::ShowAd(const std::string& reward) {
    // Stored before the video is requested, so the text is in place by the time a reward is
    // handled; it is written even when no video manager exists.
    world().store().set_string(keys::Reward, reward);
    if (auto* videos = ads::RewardedVideoManager::Instance.get())
        videos->ShowAd(ads::Reward_OnRewardedVideo::Cash);
}

}  // namespace progress
