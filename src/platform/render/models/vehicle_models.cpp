/*
 * Assembles low-poly vehicle meshes from boxes, cylinders and tubes: each function places its
 * primitives with at(), adds them to a MeshBuilder under a material slot, and returns the built,
 * named mesh. The cars share one recipe fed by a table of proportions, and both the wheels built
 * into a car and the centres given to callers come from wheels_of, so the two agree. The bus parts
 * are built from constants of their own; the tail lamps and the trim round them share kLampX and
 * have to move together.
 */
#include "platform/render/models/vehicle_models.hpp"

#include <numbers>

#include "platform/render/models/model_parts.hpp"

namespace platform::render::models {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// What tells the five car bodies apart: the lower body, the glass house on it and the wheels.
struct CarShape {
    float length, width;
    float clearance;                // ground to the underside of the body
    float body_height;              // the lower body, up to the window line
    float cabin_height;             // the glass house above it
    float cabin_bottom, cabin_top;  // its length at the window line and at the roof
    float cabin_z;                  // its middle along the car (positive: forward)
    // Signed along Z like cabin_z, so the table's negative values are what put the roof behind.
    // The sedan's roof is centred at -0.15 - 0.1 = -0.25.
    float cabin_lean;               // how far the roof sits behind the window line's middle
    float wheel_radius;
    float axle_from_end;  // front and rear axles' distance from their ends
    bool bed;             // an open load bed behind the cabin (pickup)
};

// The rows are positional, in CarShape's field order, so a field added or moved there shifts the
// values after it in each row. For the sedan, the window line comes out at 0.28 + 0.62 = 0.9 m and
// the top of the glass at 1.45 m.
constexpr CarShape shape_of(CarBody body) {
    switch (body) {
        case CarBody::sedan:
            return {4.3f, 1.8f, 0.28f, 0.62f, 0.55f, 2.4f, 1.5f, -0.15f, -0.1f, 0.32f, 0.8f, false};
        case CarBody::hatchback:
            return {3.8f, 1.75f, 0.28f, 0.64f, 0.6f, 2.3f, 1.7f, -0.45f, -0.15f, 0.31f, 0.65f, false};
        case CarBody::van:
            return {4.9f, 1.95f, 0.32f, 0.9f, 1.0f, 3.9f, 3.6f, -0.35f, -0.1f, 0.34f, 0.8f, false};
        case CarBody::pickup:
            return {5.0f, 1.9f, 0.42f, 0.72f, 0.62f, 1.9f, 1.5f, 0.35f, -0.1f, 0.38f, 0.85f, true};
        case CarBody::suv:
            return {4.6f, 1.9f, 0.4f, 0.78f, 0.68f, 2.9f, 2.5f, -0.3f, -0.05f, 0.38f, 0.8f, false};
    }
    // Reached only by a value outside the enum, which gets a shape of zeros.
    return {};
}

// The centres sit one radius above the ground, so the tyres just touch y = 0. For the sedan x is
// 0.9 - 0.08 = 0.82 and z is 2.15 - 0.8 = 1.35. The order, front pair first and -X before +X, is
// the one CarWheels promises.
CarWheels wheels_of(const CarShape& s) {
    const float x = s.width / 2 - 0.08f, z = s.length / 2 - s.axle_from_end, y = s.wheel_radius;
    return {s.wheel_radius, {{{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}}}};
}

void add_car_wheels(MeshBuilder& b, const CarShape& s) {
    // The hub's radius (0.56) slightly exceeds the tyre's inner one (0.55), so no gap shows
    // between them, and its smaller width sets it back 0.02 m on each side.
    const Mesh tyre = make_tube(s.wheel_radius, s.wheel_radius * 0.55f, 0.24f, 16);
    const Mesh hub = make_cylinder(s.wheel_radius * 0.56f, 0.2f, 12);
    for (const Vec3& centre : wheels_of(s).centres) {
        b.add(kCarTyre, tyre, at(centre, kAlongX));
        b.add(kCarTrim, hub, at(centre, kAlongX));
    }
}

}  // namespace

CarWheels car_wheels(CarBody body) {
    return wheels_of(shape_of(body));
}

Mesh make_wheel() {
    MeshBuilder b(kWheelSlots);
    // The rim overlaps the tyre by 5 mm and lies 0.03 m inside it on each side, while the small
    // cap stands out 0.01 m beyond the tyre.
    b.add(kWheelTyre, make_tube(0.5f, 0.31f, 0.34f, 20), at({}, kAlongX));
    b.add(kWheelRim, make_cylinder(0.315f, 0.28f, 20), at({}, kAlongX));
    b.add(kWheelRim, make_cylinder(0.09f, 0.36f, 10), at({}, kAlongX));
    // Five dark holes through the rim: what shows the wheel turning.
    const Mesh hole = make_box({0.3f, 0.12f, 0.07f});
    // The holes are solid boxes in the tyre's dark material, 0.3 m deep against the rim's 0.28, so
    // they show on both faces. Each is turned by its own angle to keep its 0.12 m side radial: k =
    // 1 stands at 72 degrees, y 0.06 and z 0.19.
    for (int k = 0; k < 5; ++k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / 5.0f;
        const float degrees = a * 180.0f / kPi;
        b.add(kWheelTyre, hole, at({0, 0.2f * std::cos(a), 0.2f * std::sin(a)}, {degrees, 0, 0}));
    }
    return b.build("wheel");
}

// Heights are stacked from the ground through clearance and belt, so a changed proportion carries
// the parts above with it. Without wheels, kCarTyre receives no geometry, but the bumpers and
// grille still fill kCarTrim.
Mesh make_car(CarBody body, bool with_wheels) {
    const CarShape s = shape_of(body);
    MeshBuilder b(kCarSlots);
    const float body_mid = s.clearance + s.body_height / 2;
    const float belt = s.clearance + s.body_height;  // the window line
    b.add(kCarPaint, make_rounded_box({s.width, s.body_height, s.length}, 0.16f, 2), at({0, body_mid, 0}));
    // The glass house and its roof.
    const float cabin_mid = belt + s.cabin_height / 2;
    b.add(kCarGlass,
          make_tapered_box({s.width - 0.12f, s.cabin_bottom}, {s.width - 0.3f, s.cabin_top}, s.cabin_height,
                           s.cabin_lean),
          at({0, cabin_mid, s.cabin_z}));
    // Centred over the glass house's shifted top, hence cabin_lean. The panel sinks 0.02 m into
    // the glass and overhangs it by 0.02 m all round, which hides the upper edge.
    b.add(kCarPaint, make_rounded_box({s.width - 0.26f, 0.08f, s.cabin_top + 0.04f}, 0.04f, 2),
          at({0, belt + s.cabin_height + 0.02f, s.cabin_z + s.cabin_lean}));
    // Pillars between the windows, in the paint.
    for (const float side : {-1.0f, 1.0f}) {
        // Half the lean is how far the tapered glass house has shifted at mid-height, where the
        // pillar is centred.
        b.add(kCarPaint, make_box({0.05f, s.cabin_height, 0.1f}),
              at({side * (s.width / 2 - 0.12f), cabin_mid, s.cabin_z + s.cabin_lean * 0.5f}));
    }
    if (s.bed) {  // the load bed's walls behind the cabin
        const float bed_length = s.length / 2 - (s.cabin_z + s.cabin_bottom / 2) - 0.15f;
        const float bed_z = -s.length / 2 + bed_length / 2 + 0.05f;
        for (const float side : {-1.0f, 1.0f}) {
            b.add(kCarPaint, make_box({0.08f, 0.35f, bed_length}),
                  at({side * (s.width / 2 - 0.05f), belt + 0.17f, bed_z}));
        }
        b.add(kCarPaint, make_box({s.width, 0.35f, 0.08f}), at({0, belt + 0.17f, -s.length / 2 + 0.06f}));
        b.add(kCarTrim, make_box({s.width - 0.2f, 0.02f, bed_length}), at({0, belt + 0.01f, bed_z}));
    }
    // Bumpers, grille and lamps.
    const Mesh bumper = make_rounded_box({s.width + 0.04f, 0.18f, 0.2f}, 0.06f, 2);
    // Both bumpers reach 0.04 m past the body's ends (0.1 - 0.06), further than the grille and
    // lamps, which are centred on the end faces and stand out by half their thickness.
    b.add(kCarTrim, bumper, at({0, s.clearance + 0.12f, s.length / 2 - 0.06f}));
    b.add(kCarTrim, bumper, at({0, s.clearance + 0.12f, -s.length / 2 + 0.06f}));
    b.add(kCarTrim, make_box({s.width * 0.4f, 0.16f, 0.04f}), at({0, belt - 0.2f, s.length / 2 + 0.0f}));
    for (const float side : {-1.0f, 1.0f}) {
        b.add(kCarHeadlamp, make_box({0.32f, 0.14f, 0.05f}),
              at({side * (s.width / 2 - 0.3f), belt - 0.18f, s.length / 2 + 0.0f}));
        b.add(kCarTailLamp, make_box({0.3f, 0.14f, 0.05f}),
              at({side * (s.width / 2 - 0.25f), belt - 0.16f, -s.length / 2 + 0.0f}));
        // Door mirrors at the front of the glass house.
        b.add(kCarPaint, make_rounded_box({0.18f, 0.12f, 0.08f}, 0.03f, 1),
              at({side * (s.width / 2 + 0.06f), belt + 0.1f, s.cabin_z + s.cabin_bottom / 2 - 0.15f}));
    }
    // Both name tables are indexed by the enum's value, so they must follow CarBody's order, and a
    // new body needs an entry in each as well as a case in shape_of.
    constexpr const char* kNames[] = {"car_sedan", "car_hatchback", "car_van", "car_pickup", "car_suv"};
    constexpr const char* kBodyNames[] = {"car_sedan_body", "car_hatchback_body", "car_van_body",
                                          "car_pickup_body", "car_suv_body"};
    if (!with_wheels) return b.build(kBodyNames[static_cast<int>(body)]);
    add_car_wheels(b, s);
    return b.build(kNames[static_cast<int>(body)]);
}

Mesh make_bus_mirror() {
    MeshBuilder b(kMirrorSlots);
    // A cylinder stands along Y; turned -80 degrees about Z it runs out along +X, rising about
    // 0.07 m from the body to the head.
    b.add(kMirrorHousing, make_cylinder(0.025f, 0.4f, 6), at({0.2f, 0.05f, 0.05f}, {0, 0, -80}));
    b.add(kMirrorHousing, make_rounded_box({0.1f, 0.42f, 0.2f}, 0.04f, 2), at({0.42f, -0.1f, 0.12f}));
    // Lies against the head's rear face at z = 0.02, so the glass looks backwards.
    b.add(kMirrorGlass, make_box({0.07f, 0.36f, 0.02f}), at({0.42f, -0.1f, 0.01f}));
    return b.build("bus_mirror");
}

Mesh make_bus_door() {
    MeshBuilder b(kDoorSlots);
    constexpr float kWidth = 0.62f, kHeight = 2.1f, kFrame = 0.06f;
    const Mesh upright = make_box({0.05f, kHeight, kFrame});
    const Mesh rail = make_box({0.05f, kFrame, kWidth});
    // The uprights are set in by half their thickness, so the leaf's edges fall exactly on z = 0,
    // the hinge, and z = 0.62.
    b.add(kDoorFrame, upright, at({0, kHeight / 2, kFrame / 2}));
    b.add(kDoorFrame, upright, at({0, kHeight / 2, kWidth - kFrame / 2}));
    for (const float y : {kFrame / 2, kHeight * 0.45f, kHeight - kFrame / 2}) {
        b.add(kDoorFrame, rail, at({0, y, kWidth / 2}));
    }
    // Fills the frame's inside and passes through the middle rail, which is thicker (0.05 against
    // 0.02 m) and so shows on both sides.
    b.add(kDoorGlass, make_box({0.02f, kHeight - 2 * kFrame, kWidth - 2 * kFrame}),
          at({0, kHeight / 2, kWidth / 2}));
    return b.build("bus_door");
}

Mesh make_driver_seat() {
    MeshBuilder b(kSeatSlots);
    b.add(kSeatFrame, make_cylinder(0.06f, 0.4f, 8), at({0, 0.2f, 0}));
    b.add(kSeatCushion, make_rounded_box({0.5f, 0.12f, 0.5f}, 0.05f, 2), at({0, 0.46f, 0}));
    // The negative turn about X tips the top towards -Z, behind the driver; the head rest takes
    // the same angle.
    b.add(kSeatCushion, make_rounded_box({0.5f, 0.7f, 0.12f}, 0.05f, 2), at({0, 0.85f, -0.26f}, {-12, 0, 0}));
    b.add(kSeatCushion, make_rounded_box({0.3f, 0.18f, 0.1f}, 0.04f, 2), at({0, 1.3f, -0.33f}, {-12, 0, 0}));
    return b.build("driver_seat");
}

Mesh make_steering_wheel() {
    MeshBuilder b(1);
    b.add(0, make_tube(0.22f, 0.19f, 0.035f, 20), at({}, kAlongZ));
    b.add(0, make_cylinder(0.05f, 0.06f, 10), at({}, kAlongZ));
    // Each spoke spans radii 0.025 to 0.195, so its ends are buried in the boss and the rim.
    for (const float degrees : {90.0f, 210.0f, 330.0f}) {
        const float a = degrees * kPi / 180.0f;
        b.add(0, make_box({0.17f, 0.035f, 0.025f}),
              at({0.11f * std::cos(a), 0.11f * std::sin(a), 0}, {0, 0, degrees}));
    }
    // The column runs back from z = -0.02, inside the boss, to -0.52.
    b.add(0, make_cylinder(0.03f, 0.5f, 8), at({0, 0, -0.27f}, kAlongZ));
    return b.build("steering_wheel");
}

Mesh make_wheel_arch() {
    MeshBuilder b(1);
    constexpr int kPieces = 9;
    constexpr float kRadius = 0.6f;
    // The chord of a 20 degree step, 0.208 m, plus 0.02 m so that neighbouring straight pieces
    // overlap instead of leaving open wedges at the joints.
    const float chord = 2.0f * kRadius * std::sin(kPi / (2.0f * kPieces)) + 0.02f;
    const Mesh piece = make_box({0.1f, 0.1f, chord});
    for (int k = 0; k < kPieces; ++k) {
        // The half step centres each piece in its share of the arc: k = 0 is at 10 degrees and k =
        // 4 at 90, the top, where the turn below is zero and the piece lies level along Z.
        const float a = kPi * (static_cast<float>(k) + 0.5f) / kPieces;  // 0: rear, pi: front
        b.add(0, piece,
              at({0, kRadius * std::sin(a), -kRadius * std::cos(a)}, {a * 180.0f / kPi - 90.0f, 0, 0}));
    }
    return b.build("wheel_arch");
}

namespace {

constexpr float kBusHalfWidth = 1.25f;
// 1.08 m: the 0.34 m wide housing then ends flush with the body's side at 1.25.
constexpr float kLampX = kBusHalfWidth - 0.17f;  // the clusters' middles, in from the corners

}  // namespace

Mesh make_bus_tail_lamps() {
    MeshBuilder b(kTailLampSlots);
    const Mesh brake = make_rounded_box({0.26f, 0.42f, 0.06f}, 0.04f, 2);
    const Mesh indicator = make_rounded_box({0.26f, 0.15f, 0.06f}, 0.03f, 2);
    for (const float side : {-1.0f, 1.0f}) {
        b.add(kTailBrake, brake, at({side * kLampX, 0, 0}));
        // The indicator starts at y = 0.235, leaving a 0.025 m gap above the brake lamp's top at
        // 0.21.
        b.add(kTailIndicator, indicator, at({side * kLampX, 0.31f, 0}));
    }
    return b.build("bus_tail_lamps");
}

Mesh make_bus_rear_trim() {
    MeshBuilder b(1);
    const Mesh housing = make_rounded_box({0.34f, 0.7f, 0.04f}, 0.05f, 2);
    // Set back so that its front is at z = 0.005, and the lamps stand 0.025 m proud of it.
    for (const float side : {-1.0f, 1.0f}) b.add(0, housing, at({side * kLampX, 0.1f, -0.015f}));
    // The grille: a frame round horizontal slats, between the clusters.
    constexpr float kWidth = 1.5f, kHeight = 0.45f, kBar = 0.05f, kMiddle = 0.04f;
    const Mesh rail = make_box({kWidth, kBar, 0.04f});
    // Shortened by both rails, so the posts fit between them without overlapping at the corners.
    const Mesh post = make_box({kBar, kHeight - 2 * kBar, 0.04f});
    b.add(0, rail, at({0, kMiddle + (kHeight - kBar) / 2, 0}));
    b.add(0, rail, at({0, kMiddle - (kHeight - kBar) / 2, 0}));
    for (const float side : {-1.0f, 1.0f}) b.add(0, post, at({side * (kWidth - kBar) / 2, kMiddle, 0}));
    const Mesh slat = make_box({kWidth - 2 * kBar, 0.03f, 0.05f});
    constexpr int kSlats = 6;
    for (int k = 0; k < kSlats; ++k) {
        // Slats sit in the middle of six equal shares of the 0.35 m opening, from y = -0.106 to
        // 0.186.
        const float y =
            kMiddle - kHeight / 2 + kBar + (kHeight - 2 * kBar) * (static_cast<float>(k) + 0.5f) / kSlats;
        b.add(0, slat, at({0, y, 0}, {-20, 0, 0}));  // tipped like louvres
    }
    return b.build("bus_rear_trim");
}

Mesh make_bus_window_pillars() {
    MeshBuilder b(1);
    // One more pillar than windows, since both ends carry one: they stand at z = -0.5, -0.333 and
    // so on up to 0.5.
    constexpr int kPillars = 7;  // six windows a side
    constexpr float kX = kBusHalfWidth + 0.05f, kDepth = 0.03f, kRail = 0.07f;
    // The 0.012 is a fraction of the window band's length: scaled to 9 m, a pillar is about 0.11 m
    // wide.
    const Mesh pillar = make_box({kDepth, 1.0f, 0.012f});
    const Mesh rail = make_box({kDepth, kRail, 1.0f});
    for (const float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < kPillars; ++k)
            b.add(0, pillar, at({side * kX, 0, -0.5f + static_cast<float>(k) / (kPillars - 1)}));
        b.add(0, rail, at({side * kX, 0.5f, 0}));
        b.add(0, rail, at({side * kX, -0.5f, 0}));
    }
    return b.build("bus_window_pillars");
}

}  // namespace platform::render::models
