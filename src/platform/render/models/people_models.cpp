/*
 * Assembles body parts from rounded boxes, cylinders and spheres, each placed relative to the
 * part's joint at the origin. Neighbouring shapes overlap slightly, which hides the seams between
 * them.
 */
#include "platform/render/models/people_models.hpp"

#include "platform/render/models/model_parts.hpp"

namespace platform::render::models {

Mesh make_person_torso() {
    MeshBuilder b(kTorsoSlots);
    b.add(kTorsoShirt, make_rounded_box({0.36f, 0.16f, 0.22f}, 0.06f, 2), at({0, 0.04f, 0}));
    b.add(kTorsoShirt, make_rounded_box({0.44f, 0.5f, 0.25f}, 0.09f, 2), at({0, 0.33f, 0}));
    b.add(kTorsoSkin, make_cylinder(0.055f, 0.1f, 8), at({0, 0.62f, 0}));
    b.add(kTorsoSkin, make_sphere(0.12f, 12, 8), at({0, 0.76f, 0.01f}, {}, {0.9f, 1.05f, 1.0f}));
    // Slightly wider than the head but set 0.02 further back, so the face stays uncovered in
    // front.
    b.add(kTorsoHair, make_sphere(0.125f, 12, 8), at({0, 0.8f, -0.01f}, {}, {0.92f, 0.75f, 1.0f}));
    return b.build("person_torso");
}

Mesh make_person_leg() {
    MeshBuilder b(kLegSlots);
    b.add(kLegTrousers, make_rounded_box({0.15f, 0.8f, 0.17f}, 0.06f, 2), at({0, -0.4f, 0}));
    // The sole lands at exactly -kHipHeight, and the shoe's top at -0.795 reaches into the
    // trousers, which end at -0.8.
    b.add(kLegShoe, make_rounded_box({0.13f, 0.08f, 0.26f}, 0.035f, 2), at({0, -kHipHeight + 0.04f, 0.04f}));
    return b.build("person_leg");
}

Mesh make_person_arm() {
    MeshBuilder b(kArmSlots);
    b.add(kArmSleeve, make_rounded_box({0.1f, 0.56f, 0.11f}, 0.045f, 2), at({0, -0.27f, 0}));
    b.add(kArmHand, make_sphere(0.055f, 8, 6), at({0, -0.6f, 0}, {}, {0.9f, 1.2f, 1.0f}));
    return b.build("person_arm");
}

}  // namespace platform::render::models
