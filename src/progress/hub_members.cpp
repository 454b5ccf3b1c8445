#include "progress/hub_members.hpp"

#include "progress/scene_manager.hpp"

namespace progress {

// Build indices of the gameplay scenes: 3 "scene 1", 4 "parkingmood", 5 "parkingmood 2",
// 6 "offroadparking", 7 "parkingmood 1", 8 "parkingmood 3"; 2 is the mode hub.
//
// After a mode's last level the next-level step starts the next mode at its level 1:
// passenger -> City Parking -> Night Parking -> Offroad Parking -> Multiplayer Parking -> hub;
// the fifteen-level mode goes on to the passenger levels.
namespace {
constexpr int kHub = 2;
constexpr int kNoIndex = -1;

// current level, mute, levels, gameplay scene, {next mode's level, fixed index, index offset, scene}, Homed,
// vehicles
constexpr HubMemberRow kPassenger{&sceneManager::level,
                                  &sceneManager::mute,
                                  20,
                                  "scene 1",
                                  {&sceneManager1::levels, kNoIndex, 1, {}},
                                  true,
                                  6};
constexpr HubMemberRow kCityParking{&sceneManager1::levels,
                                    &sceneManager1::mute,
                                    36,
                                    "parkingmood",
                                    {&sceneManager4::leveled, kNoIndex, 1, {}},
                                    false,
                                    4};
constexpr HubMemberRow kOffroadParking{&sceneManager2::levelss,
                                       &sceneManager2::mute,
                                       10,
                                       "offroadparking",
                                       {&sceneManager3::leveled, kNoIndex, 1, {}},
                                       true,
                                       4};
constexpr HubMemberRow kMultiplayerParking{
    &sceneManager3::leveled, &sceneManager3::mute, 10, "parkingmood 1", {nullptr, kHub, 0, {}}, true, 4};
constexpr HubMemberRow kNightParking{&sceneManager4::leveled,
                                     &sceneManager4::mute,
                                     36,
                                     "parkingmood 2",
                                     {&sceneManager2::levelss, kNoIndex, 1, {}},
                                     false,
                                     4};
constexpr HubMemberRow kParkingChallenge{&sceneManager5::levels,
                                         &sceneManager5::mute,
                                         15,
                                         "parkingmood 3",
                                         {&sceneManager::level, kNoIndex, 0, "scene 1"},
                                         false,
                                         4};
}  // namespace

const HubMemberRow& passenger_member_spec() {
    return kPassenger;
}

sceneManager1::sceneManager1() : ParkingHubMember(kCityParking) {}
sceneManager2::sceneManager2() : ParkingHubMember(kOffroadParking) {}
sceneManager3::sceneManager3() : ParkingHubMember(kMultiplayerParking) {}
sceneManager4::sceneManager4() : ParkingHubMember(kNightParking) {}
sceneManager5::sceneManager5() : ParkingHubMember(kParkingChallenge) {}

}  // namespace progress
