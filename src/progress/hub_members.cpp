/*
 * Holds the constant rows that set the mode hubs apart, so the shared base can vary by data
 * instead of by overrides. Each row carries the address of its own class's static mute flag, which
 * lets code that knows only the row reach the right flag.
 */
#include "progress/hub_members.hpp"

#include "progress/scene_manager.hpp"

namespace progress {

// This row has six carousel vehicles where the parking rows have four.
const HubMemberRow sceneManager::kRow{
    .mode = Mode::passenger, .mute = &sceneManager::mute, .has_homed = true, .carousel_vehicles = 6};
const HubMemberRow sceneManager1::kRow{
    .mode = Mode::city_parking, .mute = &sceneManager1::mute, .has_homed = false, .carousel_vehicles = 4};
const HubMemberRow sceneManager2::kRow{
    .mode = Mode::offroad_parking, .mute = &sceneManager2::mute, .has_homed = true, .carousel_vehicles = 4};
const HubMemberRow sceneManager3::kRow{.mode = Mode::multiplayer_parking,
                                       .mute = &sceneManager3::mute,
                                       .has_homed = true,
                                       .carousel_vehicles = 4};
const HubMemberRow sceneManager4::kRow{
    .mode = Mode::night_parking, .mute = &sceneManager4::mute, .has_homed = false, .carousel_vehicles = 4};
const HubMemberRow sceneManager5::kRow{.mode = Mode::parking_challenge,
                                       .mute = &sceneManager5::mute,
                                       .has_homed = false,
                                       .carousel_vehicles = 4};

}  // namespace progress
