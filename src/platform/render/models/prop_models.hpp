#pragma once
// Built-in street furniture, in metres, the origin on the ground unless said otherwise.
#include "platform/render/mesh.hpp"

namespace platform::render::models {

// A broadleaf tree about 5.5 m tall: trunk and a crown of three leafy balls.
enum TreeSlot { kTreeBark, kTreeLeaves, kTreeSlots };
Mesh make_tree();

// A street lamp whose origin is its lamp head, where the light shines from: the post stands
// 6 m down to the ground, the glowing face looks down.
enum LampSlot { kLampPost, kLampGlow, kLampSlots };
Mesh make_lamp_post();

// A traffic light 3.6 m tall facing +Z: post, housing and its red, amber and green lamps.
enum TrafficLightSlot { kSignalPost, kSignalHousing, kSignalRed, kSignalAmber, kSignalGreen, kSignalSlots };
Mesh make_traffic_light();

// A traffic cone 0.75 m tall on its square foot, with a white band.
enum ConeSlot { kConeBody, kConeBand, kConeSlots };
Mesh make_traffic_cone();

// A bus shelter 5 m long along Z with its back wall at +X: posts, roof, glass back wall, a
// bench and the stop sign on its post at the front.
enum ShelterSlot { kShelterFrame, kShelterGlass, kShelterBench, kShelterSign, kShelterSlots };
Mesh make_bus_shelter();

// A coin 1.2 m across, its faces towards +Z and -Z, its centre at the origin: a raised
// face inside a rim, so that it glints as it spins.
enum CoinSlot { kCoinFace, kCoinRim, kCoinSlots };
Mesh make_coin();

// A park bench 1.8 m long along Z, its seat facing -X.
enum BenchSlot { kBenchWood, kBenchIron, kBenchSlots };
Mesh make_bench();

}  // namespace platform::render::models
