/*
 * Assembles street props from primitive shapes, adding each to a material slot with its own
 * placement. The shapes are centred on their own origin, so a part standing on the ground is
 * raised by half its height. Each builder is sized by the last value of its slot enum, which is
 * the number of slots before it.
 */
#include "platform/render/models/prop_models.hpp"

#include "platform/render/models/model_parts.hpp"

namespace platform::render::models {

Mesh make_tree() {
    MeshBuilder b(kTreeSlots);
    // The trunk ends at y = 3, inside the largest ball, whose flattened underside is at about 2.6.
    b.add(kTreeBark, make_cone(0.24f, 0.14f, 3.0f, 8), at({0, 1.5f, 0}));
    b.add(kTreeBark, make_cone(0.1f, 0.05f, 1.2f, 6), at({0.35f, 3.0f, 0}, {0, 0, -35}));
    b.add(kTreeLeaves, make_sphere(1.5f, 10, 7), at({0, 3.9f, 0}, {}, {1.0f, 0.85f, 1.0f}));
    b.add(kTreeLeaves, make_sphere(1.1f, 9, 6), at({0.75f, 4.6f, 0.35f}));
    b.add(kTreeLeaves, make_sphere(1.0f, 9, 6), at({-0.7f, 4.4f, -0.45f}));
    return b.build("tree");
}

Mesh make_lamp_post() {
    MeshBuilder b(kLampSlots);
    // The foot and the pole both start at y = -6; the pole rises through the foot.
    b.add(kLampPost, make_cylinder(0.2f, 0.5f, 10), at({0, -5.75f, 0}));
    b.add(kLampPost, make_cone(0.12f, 0.07f, 5.9f, 10), at({0, -3.05f, 0}));
    b.add(kLampPost, make_tapered_box({0.5f, 0.8f}, {0.22f, 0.4f}, 0.24f, 0), at({0, 0.16f, 0}));
    // Reaches from -0.005 to 0.045, so its top sits just inside the head, which starts at 0.04.
    b.add(kLampGlow, make_box({0.4f, 0.05f, 0.66f}), at({0, 0.02f, 0}));
    return b.build("lamp_post");
}

Mesh make_traffic_light() {
    MeshBuilder b(kSignalSlots);
    b.add(kSignalPost, make_cylinder(0.07f, 3.0f, 8), at({0, 1.5f, 0}));
    b.add(kSignalHousing, make_rounded_box({0.36f, 0.95f, 0.28f}, 0.06f, 2), at({0, 3.1f, 0}));
    // One lamp mesh serves all three slots. The slot order gives red at y = 3.4, amber at 3.1 and
    // green at 2.8.
    const Mesh lamp = make_cylinder(0.1f, 0.04f, 12);
    const int slots[] = {kSignalRed, kSignalAmber, kSignalGreen};
    for (int k = 0; k < 3; ++k) {
        const float y = 3.4f - 0.3f * static_cast<float>(k);
        // The housing's front is at z = 0.14 and the lamp's at 0.17, so the lamp stands out by
        // 0.03.
        b.add(static_cast<std::size_t>(slots[k]), lamp, at({0, y, 0.15f}, kAlongZ));
        b.add(kSignalHousing, make_box({0.26f, 0.04f, 0.12f}), at({0, y + 0.13f, 0.19f}));  // visor
    }
    return b.build("traffic_light");
}

Mesh make_traffic_cone() {
    MeshBuilder b(kConeSlots);
    b.add(kConeBody, make_box({0.4f, 0.04f, 0.4f}), at({0, 0.02f, 0}));
    b.add(kConeBody, make_cone(0.16f, 0.03f, 0.71f, 12), at({0, 0.395f, 0}));
    // Narrows with the body but stays about 0.013 outside it, so the two surfaces don't coincide.
    b.add(kConeBand, make_cone(0.112f, 0.085f, 0.14f, 12), at({0, 0.45f, 0}));
    return b.build("traffic_cone");
}

Mesh make_coin() {
    MeshBuilder b(kCoinSlots);
    b.add(kCoinRim, make_cylinder(0.6f, 0.12f, 24), at({}, kAlongZ));
    // Thicker than the rim, 0.16 against 0.12, so the face stands 0.02 proud on both sides.
    b.add(kCoinFace, make_cylinder(0.47f, 0.16f, 24), at({}, kAlongZ));
    return b.build("coin");
}

Mesh make_bench() {
    MeshBuilder b(kBenchSlots);
    // Slats 0.12 wide at steps of 0.14 leave gaps of 0.02.
    for (int k = 0; k < 3; ++k) {  // seat slats
        b.add(kBenchWood, make_box({0.12f, 0.04f, 1.8f}),
              at({-0.15f + 0.14f * static_cast<float>(k), 0.45f, 0}));
    }
    for (int k = 0; k < 2; ++k) {  // back slats
        b.add(kBenchWood, make_box({0.03f, 0.1f, 1.8f}),
              at({0.2f, 0.6f + 0.14f * static_cast<float>(k), 0}, {0, 0, -10}));
    }
    // One iron frame near each end: a bar under the seat, a short front leg at -X and a tall rear
    // one that also carries the back slats.
    for (const float z : {-0.75f, 0.75f}) {
        b.add(kBenchIron, make_box({0.45f, 0.05f, 0.05f}), at({0.02f, 0.42f, z}));
        b.add(kBenchIron, make_box({0.05f, 0.42f, 0.05f}), at({-0.15f, 0.21f, z}));
        b.add(kBenchIron, make_box({0.05f, 0.8f, 0.05f}), at({0.2f, 0.4f, z}));
    }
    return b.build("bench");
}

Mesh make_bus_shelter() {
    MeshBuilder b(kShelterSlots);
    // The roof's underside is at 2.55, exactly the height of the corner posts.
    b.add(kShelterFrame, make_box({1.7f, 0.1f, 5.1f}), at({0.05f, 2.6f, 0}));
    for (const float z : {-2.45f, 2.45f}) {
        for (const float x : {-0.7f, 0.75f})
            b.add(kShelterFrame, make_cylinder(0.05f, 2.55f, 8), at({x, 1.275f, z}));
        b.add(kShelterGlass, make_box({1.3f, 1.9f, 0.03f}), at({0.05f, 1.35f, z}));  // side panes
    }
    b.add(kShelterFrame, make_box({0.08f, 0.08f, 4.9f}), at({0.75f, 0.3f, 0}));
    b.add(kShelterGlass, make_box({0.03f, 2.1f, 4.8f}), at({0.75f, 1.45f, 0}));
    // The bench along the back wall.
    b.add(kShelterBench, make_box({0.42f, 0.06f, 3.0f}), at({0.45f, 0.48f, 0.4f}));
    // Each leg is 0.2 in from an end of the seat, which spans z from -1.1 to 1.9.
    for (const float z : {-0.9f, 1.7f})
        b.add(kShelterFrame, make_box({0.06f, 0.45f, 0.06f}), at({0.45f, 0.23f, z}));
    // The stop sign on its post at the front end, facing the road.
    b.add(kShelterFrame, make_cylinder(0.04f, 2.9f, 8), at({-0.85f, 1.45f, 2.8f}));
    // Turned so that the disc's flat sides look along X. Its post is at z = 2.8, clear of the
    // roof, which ends at 2.55.
    b.add(kShelterSign, make_cylinder(0.28f, 0.04f, 16), at({-0.85f, 2.8f, 2.8f}, {0, 0, 90}));
    return b.build("bus_shelter");
}

}  // namespace platform::render::models
