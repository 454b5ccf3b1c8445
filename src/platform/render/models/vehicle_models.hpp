#pragma once
// Built-in vehicle models, in metres, +Z forward, +X right, the origin on the ground under the
// middle of the vehicle unless said otherwise. Each returns one mesh with a submesh per
// material slot, in the order the slot enums list them.
#include <array>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace platform::render::models {

// A bus wheel, 1 m across and 0.34 m wide, its axle along X through the origin: the tyre and a
// rim with dark holes, so that its turning shows.
enum WheelSlot { kWheelTyre, kWheelRim, kWheelSlots };
Mesh make_wheel();

// Traffic and rival cars. Without its wheels, a car is the body alone, for a car that carries
// them as objects of their own (a traffic car's wheels turn as it drives): car_wheels tells
// where they stand.
enum CarSlot { kCarPaint, kCarGlass, kCarTyre, kCarTrim, kCarHeadlamp, kCarTailLamp, kCarSlots };
enum class CarBody { sedan, hatchback, van, pickup, suv };
Mesh make_car(CarBody body, bool with_wheels = true);
struct CarWheels {
    float radius;
    std::array<Vec3, 4> centres;  // front left, front right, rear left, rear right
};
CarWheels car_wheels(CarBody body);

// The bus's small parts. Mirror: an arm out of the body along +X and the mirror head, the
// origin where the arm meets the body (mirror it with a negative X scale for the left side).
enum MirrorSlot { kMirrorHousing, kMirrorGlass, kMirrorSlots };
Mesh make_bus_mirror();
// A door leaf 0.62 m wide and 2.1 m tall, its hinge edge on the origin, the leaf along +Z.
enum DoorSlot { kDoorFrame, kDoorGlass, kDoorSlots };
Mesh make_bus_door();
// The driver's seat, the origin on the cab floor under the cushion.
enum SeatSlot { kSeatCushion, kSeatFrame, kSeatSlots };
Mesh make_driver_seat();
// The steering wheel, 0.44 m across, in the XY plane about its column along Z (it turns about Z).
Mesh make_steering_wheel();
// A wheel arch: a half ring over a wheel of 1 m, 0.1 m deep across X, open downwards.
Mesh make_wheel_arch();

// The bus's back, for a body 2.5 m wide, drawn facing +Z (turn it round onto the back face), the
// origin in the middle at the height of the brake lamps. Tail lamps: a cluster at each lower corner, the
// brake lamp under the indicator lens (scripts switch the brake lamps' material, slot 0).
enum TailLampSlot { kTailBrake, kTailIndicator, kTailLampSlots };
Mesh make_bus_tail_lamps();
// The dark parts round them, one material: each cluster's housing and, between them, the
// engine compartment's vent grille.
Mesh make_bus_rear_trim();
// The window pillars and the rails above and below the side windows, both sides, in a unit
// length along Z and 1 m of glass height: scale it along Y and Z to the window band (the
// pillars' widths go with the length). The sides stand just outside a 2.5 m body.
Mesh make_bus_window_pillars();

}  // namespace platform::render::models
