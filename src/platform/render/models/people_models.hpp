#pragma once
// Built-in low-poly people, 1.75 m tall, in parts that a walk cycle swings: the origin of every
// part is its joint, and a figure's root stands at hip height (0.875 m), facing +Z.
//   person_torso at the root: hips, torso, neck, head and hair
//   person_leg   at a hip joint (x = +-0.1), hanging down to the sole
//   person_arm   at a shoulder joint (x = +-0.27, y = +0.52), hanging down to the hand
#include "platform/render/mesh.hpp"

namespace platform::render::models {

inline constexpr float kHipHeight = 0.875f;

enum TorsoSlot { kTorsoShirt, kTorsoSkin, kTorsoHair, kTorsoSlots };
Mesh make_person_torso();
enum LegSlot { kLegTrousers, kLegShoe, kLegSlots };
Mesh make_person_leg();
enum ArmSlot { kArmSleeve, kArmHand, kArmSlots };
Mesh make_person_arm();

}  // namespace platform::render::models
