/*
 * Maps model names to the functions that build them. A single compile-time table drives both the
 * lookup in build_model and the list from model_names, so a new row reaches both. Nothing is
 * cached here: each successful lookup runs the builder again and returns a new mesh.
 */
#include "platform/render/models/model_catalog.hpp"

#include <array>

#include "platform/render/models/people_models.hpp"
#include "platform/render/models/prop_models.hpp"
#include "platform/render/models/vehicle_models.hpp"

namespace platform::render::models {

namespace {

// build is a plain function pointer, so a builder that needs arguments is wrapped in a lambda
// without captures, which converts to one.
struct Entry {
    std::string_view name;
    Mesh (*build)();
};

// The array's length is deduced from the rows. Names should be unique, because the lookup stops at
// the first match.
constexpr std::array kModels = {
    Entry{"wheel", make_wheel},
    Entry{"bus_mirror", make_bus_mirror},
    Entry{"bus_door", make_bus_door},
    Entry{"driver_seat", make_driver_seat},
    Entry{"steering_wheel", make_steering_wheel},
    Entry{"wheel_arch", make_wheel_arch},
    Entry{"bus_tail_lamps", make_bus_tail_lamps},
    Entry{"bus_rear_trim", make_bus_rear_trim},
    Entry{"bus_window_pillars", make_bus_window_pillars},
    Entry{"car_sedan", [] { return make_car(CarBody::sedan); }},
    Entry{"car_hatchback", [] { return make_car(CarBody::hatchback); }},
    Entry{"car_van", [] { return make_car(CarBody::van); }},
    Entry{"car_pickup", [] { return make_car(CarBody::pickup); }},
    Entry{"car_suv", [] { return make_car(CarBody::suv); }},
    Entry{"car_sedan_body", [] { return make_car(CarBody::sedan, false); }},
    Entry{"car_hatchback_body", [] { return make_car(CarBody::hatchback, false); }},
    Entry{"car_van_body", [] { return make_car(CarBody::van, false); }},
    Entry{"car_pickup_body", [] { return make_car(CarBody::pickup, false); }},
    Entry{"car_suv_body", [] { return make_car(CarBody::suv, false); }},
    Entry{"person_torso", make_person_torso},
    Entry{"person_leg", make_person_leg},
    Entry{"person_arm", make_person_arm},
    Entry{"tree", make_tree},
    Entry{"lamp_post", make_lamp_post},
    Entry{"traffic_light", make_traffic_light},
    Entry{"traffic_cone", make_traffic_cone},
    Entry{"bus_shelter", make_bus_shelter},
    Entry{"bench", make_bench},
    Entry{"coin", make_coin},
};

// Copies the names in table order at compile time, giving model_names a contiguous array to point
// at.
constexpr auto kNames = [] {
    std::array<std::string_view, kModels.size()> names{};
    for (std::size_t i = 0; i < kModels.size(); ++i) names[i] = kModels[i].name;
    return names;
}();

}  // namespace

// The match is exact, including case. An unknown name builds nothing.
std::optional<Mesh> build_model(std::string_view name) {
    for (const Entry& e : kModels) {
        if (e.name == name) return e.build();
    }
    return std::nullopt;
}

// The span views static storage, so it stays valid for the whole run.
std::span<const std::string_view> model_names() {
    return kNames;
}

}  // namespace platform::render::models
