#pragma once
// HomeHandler: the home screen "Home1". Applies the stored sound setting when it opens, leads
// through a 5-second loading panel to "mainmenu", switches sound, opens the store pages, asks
// before quitting and offers a rewarded video for coins.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace platform {
class Object;
}

namespace progress {

using platform::Object;
using platform::Ref;

// Store pages the home screen links to (settings of the game, not of a platform).
inline constexpr const char* kOtherGamesPage = "https://busgame.example.org/games";
inline constexpr const char* kThisGamePage = "https://busgame.example.org/games/busgame";

class HomeHandler final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("btnSoundOff", btnSoundOff);
        v.field("btnSoundOn", btnSoundOn);
        v.field("ExitPanel", ExitPanel);
        v.field("HomePanel", HomePanel);
        v.field("PlayerInfoPanel", PlayerInfoPanel);
        v.field("loadingPanel", loadingPanel);
        v.operation("Play", &HomeHandler::Play);
        v.operation("LoadNextScene", &HomeHandler::LoadNextScene);
        v.operation("LoadScene", &HomeHandler::LoadScene);
        v.operation("SoundOn", &HomeHandler::SoundOn);
        v.operation("SoundOff", &HomeHandler::SoundOff);
        v.operation("PlayerInforSelect", &HomeHandler::PlayerInforSelect);
        v.operation("More", &HomeHandler::More);
        v.operation("Rate", &HomeHandler::Rate);
        v.operation("Exit", &HomeHandler::Exit);
        v.operation("Yes", &HomeHandler::Yes);
        v.operation("No", &HomeHandler::No);
        v.operation("ShowAd", &HomeHandler::ShowAd);
    }

    void start() override;

    void Play();
    void LoadNextScene();
    void LoadScene();
    void SoundOn();
    void SoundOff();
    void PlayerInforSelect();
    void More();
    void Rate();
    void Exit();
    void Yes();
    void No();
    void ShowAd(const std::string& reward);

    Ref<Object> btnSoundOff;
    Ref<Object> btnSoundOn;
    Ref<Object> ExitPanel;
    Ref<Object> HomePanel;
    Ref<Object> PlayerInfoPanel;
    Ref<Object> loadingPanel;

private:
    void set_master_volume(float volume);
    platform::Sequence load_after_delay();
};

}  // namespace progress
