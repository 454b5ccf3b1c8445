#pragma once
// sceneManager: the passenger member of the mode hub family. Besides what every member does
// (ModeHubMember) it holds the hub's mode panels and switches between them, carries two more
// carousel vehicles, lets the garage capture the body colour on confirm, and in the mode hub
// opens or locks the mode buttons from the tuning rows and the saved progress.
// Its row is with the other members' in hub_members.cpp.
#include "progress/mode_hub_member.hpp"
#include "progress/mode_lock.hpp"

namespace progress {

class sceneManager final : public ModeHubMember {
public:
    static const HubMemberRow kRow;
    sceneManager() : ModeHubMember(kRow) {}

    template <class V>
    void describe(V& v) {
        describe_member<sceneManager>(v);
        v.field("MoodPanel", MoodPanel);
        v.field("ParkingMoodSelection", ParkingMoodSelection);
        v.field("CityParkingMood", CityParkingMood);
        v.field("MultiPlayerParkingMood", MultiPlayerParkingMood);
        v.field("OffroadCarParkingMood", OffroadCarParkingMood);
        v.field("PassengerMood", PassengerMood);
        v.field("PassengerMood1", PassengerMood1);
        v.field("PassangerMood2", PassangerMood2);
        v.field("MultiPlayerSelect", MultiPlayerSelect);
        v.field("NightParkingLevel", NightParkingLevel);
        v.field("SkyTrackLevels", SkyTrackLevels);
        v.field("modeLocks", modeLocks);
        v.operation("ModeLockCheck", &sceneManager::ModeLockCheck);
        v.operation("Passanger", &sceneManager::Passanger);
        v.operation("Passanger1", &sceneManager::Passanger1);
        v.operation("Passanger2", &sceneManager::Passanger2);
        v.operation("ParkingMood1", &sceneManager::ParkingMood1);
        v.operation("CityParking", &sceneManager::CityParking);
        v.operation("NightParkingLevels", &sceneManager::NightParkingLevels);
        v.operation("OffroadParking", &sceneManager::OffroadParking);
        v.operation("SkyTrackModeLevel", &sceneManager::SkyTrackModeLevel);
        v.operation("MultiplayerParking", &sceneManager::MultiplayerParking);
        v.operation("MultiPlayer", &sceneManager::MultiPlayer);
    }

    void on_create() override;

    void ModeLockCheck();
    void Passanger();
    void Passanger1();
    void Passanger2();
    void ParkingMood1();
    void CityParking();
    void NightParkingLevels();
    void OffroadParking();
    void SkyTrackModeLevel();
    void MultiplayerParking();
    void MultiPlayer();

    static inline std::int32_t level = 0;
    static inline bool mute = false;
    static inline Ref<sceneManager> Instance;

    Ref<Object> MoodPanel;
    Ref<Object> ParkingMoodSelection;
    Ref<Object> CityParkingMood;
    Ref<Object> MultiPlayerParkingMood;
    Ref<Object> OffroadCarParkingMood;
    Ref<Object> PassengerMood;
    Ref<Object> PassengerMood1;
    Ref<Object> PassangerMood2;
    Ref<Object> MultiPlayerSelect;
    Ref<Object> NightParkingLevel;
    Ref<Object> SkyTrackLevels;
    std::vector<ModeLock> modeLocks = std::vector<ModeLock>(4);

private:
    void before_start() override;
    void after_start() override;
    void on_vehicle_confirmed() override;
    void on_next_to_second() override;
};

}  // namespace progress
