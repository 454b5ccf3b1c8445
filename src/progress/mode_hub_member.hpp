#pragma once
// ModeHubMember: the shared implementation of the mode hub family (sceneManager and
// sceneManager1 .. sceneManager5), one member per mode. A member runs the small vehicle
// carousel, confirms the vehicle, launches a level of its mode after a 2-second loading
// overlay, and serves the buttons of the complete, fail and pause panels (next level, replay,
// home, vehicle selection, settings, sound, quit). What differs between members is one row of
// a table (HubMemberRow): the member's mode, whose row of the mode table gives the current-level
// static, the level count, the gameplay scene and the mode that follows the last level, and a
// few things of the member's own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/toggle.hpp"
#include "progress/mode_id.hpp"

namespace platform {
class Object;
}

namespace progress {

using platform::Object;
using platform::Ref;

struct HubMemberRow {
    Mode mode;
    bool* mute;             // the member's own mute static
    bool has_homed;         // offers Homed() besides Home()
    int carousel_vehicles;  // 4, or 6 for the passenger member
};

class ModeHubMember : public platform::Component {
public:
    explicit ModeHubMember(const HubMemberRow& row);

    void on_create() override;
    void start() override;

    // Buttons.
    void LockCheck();
    void Next() { step_carousel(true); }
    void Prev() { step_carousel(false); }
    void carrearchose();
    void mission(int level);
    void LoadGameScene();
    void sceneselection();
    void playagain();
    void BUSSselection();
    void Gotomainmenu();
    void Home();
    void soundon();
    void soundoff();
    void settings();
    void backsettings();
    void moreapps();
    void rateus();
    void Quitapp();

    const ModeRow& mode() const { return mode_; }

    Ref<Object> loading;
    Ref<Object> setting;
    // Carousel vehicles 1..6: Player, Player1, .. Player5 (members other than the passenger one use 1..4).
    std::array<Ref<Object>, 6> vehicles;
    std::vector<Ref<Object>> ColorChange;
    Ref<Object> playerLock1;
    Ref<Object> playerLock2;
    Ref<Object> selectButton;
    // The settings' sound switch, if the scene has one: shown on while this member's mute is off.
    Ref<platform::ui::Toggle> soundSwitch;

protected:
    // Fields and operations of every member, in the family's declared order.
    template <class Self, class V>
    void describe_member(V& v);

    // Hooks for the passenger member around the shared start.
    virtual void before_start() {}
    virtual void after_start() {}
    // Called after the vehicle on show is chosen: the passenger member lets the garage capture it.
    virtual void on_vehicle_confirmed() {}
    // The passenger member hides vehicle 5 when stepping from 1 to 2.
    virtual void on_next_to_second() {}

private:
    void step_carousel(bool forward);
    void lock_test(int car_key, Ref<Object>& overlay);
    platform::Sequence GameLoading();
    int level_count() const;

    const HubMemberRow& row_;
    const ModeRow& mode_;
};

template <class Self, class V>
void ModeHubMember::describe_member(V& v) {
    v.field("loading", loading);
    v.field("setting", setting);
    static constexpr const char* kVehicleNames[] = {"Player",  "Player1", "Player2",
                                                    "Player3", "Player4", "Player5"};
    for (int i = 0; i < row_.carousel_vehicles; ++i)
        v.field(kVehicleNames[i], vehicles[static_cast<std::size_t>(i)]);
    v.field("ColorChange", ColorChange);
    v.field("playerLock1", playerLock1);
    v.field("playerLock2", playerLock2);
    v.field("selectButton", selectButton);
    v.field("soundSwitch", soundSwitch);

    v.operation("LockCheck", &ModeHubMember::LockCheck);
    v.operation("Next", &ModeHubMember::Next);
    v.operation("Prev", &ModeHubMember::Prev);
    v.operation("carrearchose", &ModeHubMember::carrearchose);
    for (int k = 1; k <= level_count(); ++k) {
        v.operation("mission" + std::to_string(k), [k](Self& self) { self.mission(k); });
    }
    v.operation("LoadGameScene", &ModeHubMember::LoadGameScene);
    v.operation("sceneselection", &ModeHubMember::sceneselection);
    v.operation("playagain", &ModeHubMember::playagain);
    v.operation("BUSSselection", &ModeHubMember::BUSSselection);
    v.operation("Gotomainmenu", &ModeHubMember::Gotomainmenu);
    v.operation("Home", &ModeHubMember::Home);
    if (row_.has_homed) v.operation("Homed", &ModeHubMember::Home);
    v.operation("soundon", &ModeHubMember::soundon);
    v.operation("soundoff", &ModeHubMember::soundoff);
    v.operation("settings", &ModeHubMember::settings);
    v.operation("backsettings", &ModeHubMember::backsettings);
    v.operation("moreapps", &ModeHubMember::moreapps);
    v.operation("rateus", &ModeHubMember::rateus);
    v.operation("Quitapp", &ModeHubMember::Quitapp);
}

}  // namespace progress
