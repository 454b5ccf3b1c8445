#pragma once
// A test world with the UI, render, garage, hub, level and advertising types registered and the
// game's statics reset around each test, plus a garage scene made to measure: n vehicles
// (/Cars/Car0 ..), each with a "MainBody" child drawn with ["Glass", "BusJism<k>"], unlock tags
// /Tags/Tag0 .., the next panel, the lock image, two swatches and the customisation panels.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "ads/register_types.hpp"
#include "game_statics.hpp"
#include "garage/register_types.hpp"
#include "level/register_types.hpp"
#include "platform/render/register_types.hpp"
#include "platform/ui/register_types.hpp"
#include "progress/register_types.hpp"
#include "support/test_world.hpp"

namespace garage::test {

using platform::test::TestWorld;

inline void reset_game_statics() {
    game::reset_statics();
}

inline void register_game_types(TestWorld& tw) {
    platform::ui::register_types(tw.registry());
    platform::render::register_types(tw.registry());
    progress::register_types(tw.registry());
    level::register_types(tw.registry());
    garage::register_types(tw.registry());
    ads::register_types(tw.registry());
}

struct GarageLayout {
    int cars = 6;
    int tags = 6;
    std::string player_cars;    // the playerCars list's entries instead of the made vehicles
    std::string extra_fields;   // more fields of the PlayerScroller, each with a leading comma
    std::string extra_objects;  // more root objects, each with a leading comma

    GarageLayout& sized(int car_count, int tag_count) {
        cars = car_count;
        tags = tag_count;
        return *this;
    }
    GarageLayout& with_cars(std::string entries) {
        player_cars = std::move(entries);
        return *this;
    }
    GarageLayout& with_objects(std::string objects) {
        extra_objects = std::move(objects);
        return *this;
    }
};

inline std::string garage_scene(const GarageLayout& layout = {}) {
    std::string cars, car_refs, tags, tag_refs;
    for (int k = 0; k < layout.cars; ++k) {
        cars += fmt::format(
            R"({}{{ "name": "Car{}", "active": {}, "children": [ {{ "name": "MainBody", "components": [
                 {{ "type": "MeshRenderer", "mesh": "box", "materials": ["Glass", "BusJism{}"] }} ] }} ] }})",
            k ? "," : "", k, k == 0 ? "true" : "false", k);
        car_refs += fmt::format(R"({}"/Cars/Car{}")", k ? "," : "", k);
    }
    for (int k = 0; k < layout.tags; ++k) {
        tags += fmt::format(R"({}{{ "name": "Tag{}", "active": false }})", k ? "," : "", k);
        tag_refs += fmt::format(R"({}"/Tags/Tag{}")", k ? "," : "", k);
    }
    return fmt::format(R"({{ "format": 1, "objects": [
      {{ "name": "Materials", "components": [ {{ "type": "MaterialSet", "materials": [
          {{ "name": "Glass", "color": "#10203080" }}, {{ "name": "BusJism0", "color": "#FFCC00" }},
          {{ "name": "BusJism1", "color": "#2060C0" }} ] }} ] }},
      {{ "name": "Garage", "components": [ {{ "type": "PlayerScroller", "playerCars": [{}], "priceCar": [{}],
          "nextPanel": "/Next", "lockImage": "/Lock", "MainMenu": "/MainMenu",
          "Custimizationpanel": "/Custom", "ColorSelections": "/Colours", "RimColor": "/Rims",
          "SpriteCustimization": "/Stickers", "FlagCustimization": "/Flags",
          "Camra1": "/Camra1", "Camra2": "/Camra2", "Camra3": "/Camra3"{} }} ] }},
      {{ "name": "Cars", "children": [ {} ] }},
      {{ "name": "Tags", "children": [ {} ] }},
      {{ "name": "Next" }}, {{ "name": "Lock", "active": false }},
      {{ "name": "SwatchRed", "components": [ {{ "type": "Image", "color": [1, 0.5, 0, 1] }} ] }},
      {{ "name": "SwatchSea", "components": [ {{ "type": "Image", "color": [0.2, 0.4, 0.6, 0.5] }} ] }},
      {{ "name": "MainMenu" }}, {{ "name": "Custom", "active": false }}, {{ "name": "Colours", "active": false }},
      {{ "name": "Rims", "active": false }}, {{ "name": "Stickers", "active": false }},
      {{ "name": "Flags", "active": false }},
      {{ "name": "Camra1" }}, {{ "name": "Camra2", "active": false }}, {{ "name": "Camra3", "active": false }}{}
    ] }})",
                       layout.player_cars.empty() ? car_refs : layout.player_cars, tag_refs,
                       layout.extra_fields, cars, tags, layout.extra_objects);
}

class GarageTest : public ::testing::Test {
protected:
    GarageTest() {
        reset_game_statics();
        register_game_types(tw);
    }
    ~GarageTest() override { reset_game_statics(); }

    bool active(const std::string& path) { return tw.at(path).active_self(); }

    TestWorld tw;
};

}  // namespace garage::test
