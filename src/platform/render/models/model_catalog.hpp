#pragma once
// The built-in models by name, for the MeshLibrary: what a MeshRenderer's "mesh" may name besides
// the primitives. Each is built the first time it is asked for and then shared.
//   wheel, bus_mirror, bus_door, driver_seat, steering_wheel, wheel_arch       (vehicle_models.hpp)
//   car_sedan, car_hatchback, car_van, car_pickup, car_suv, and each as car_..._body without wheels
//   person_torso, person_leg, person_arm                                       (people_models.hpp)
//   tree, lamp_post, traffic_light, traffic_cone, bus_shelter, bench           (prop_models.hpp)
// The material slots of each model are the slot enums of its header.
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/mesh.hpp"

namespace platform::render::models {

// The model of that name, freshly built; nothing when no built-in model has the name.
std::optional<Mesh> build_model(std::string_view name);
// Every built-in model's name (tests build them all).
std::span<const std::string_view> model_names();

}  // namespace platform::render::models
