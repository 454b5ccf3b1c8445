// Every component type the game registers is on an object of a shipped scene, so what it does
// happens in play; the few that no scene carries are listed below, each with its reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/type_registration.hpp"
#include "platform/reflect/type_registry.hpp"

namespace content_test {
namespace {

namespace fs = std::filesystem;

// Registered types that no scene file names, and why.
const std::map<std::string, std::string, std::less<>> kExempt = {
    {"playarealockmanager3",
     "a second copy of playarealockmanager1 (same level variable, same counter, same levels); the one "
     "scene that plays City Parking carries playarealockmanager1, and two writers there would do one job"},
    {"soundOff",
     "switches off the vehicle controller of its own object; every vehicle controller of the game drives "
     "the player's bus, which must stay driveable"},
    {"testinstiate",
     "copies an object to the fixed point (171.2, 172.32, -0.1875), 172 m above every scene of the game, "
     "where nothing would see it"},
    {"Underwater",
     "made at run time: the water surface's UnderwaterPostEffects adds it to the main camera of a level with "
     "water; one placed in a scene would reset the fog of every level, dry ones too"},
    {"Scrollbar",
     "no list of the game is longer than its screen (every level panel shows all its buttons at once); the "
     "start-up loading bar is the slider variant"},
};

// Every "type" of a component in a scene file: objects, their children, their components.
void collect_types(const nlohmann::json& objects, std::set<std::string>& types) {
    // The walk keeps its own stack of object lists instead of recursing. It holds pointers into
    // the parsed document, so the caller's JSON must stay alive and unchanged until the walk ends.
    // Lists come off in no scene order, which does not matter because the names go into a set.
    std::vector<const nlohmann::json*> pending{&objects};
    while (!pending.empty()) {
        const nlohmann::json& list = *pending.back();
        pending.pop_back();
        if (!list.is_array()) continue;
        for (const auto& object : list) {
            // An object without components, or a component without a string type, adds nothing and
            // raises no failure. Its children are still visited.
            if (auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
                for (const auto& c : *comps) {
                    if (auto type = c.find("type"); type != c.end() && type->is_string())
                        types.insert(type->get<std::string>());
                }
            }
            if (auto children = object.find("children"); children != object.end())
                pending.push_back(&*children);
        }
    }
}

// The union over all scenes: a type counts as placed if one scene carries it, however many times.
// A scene without an "objects" key makes at() throw, which fails the test rather than passing over
// the scene.
std::set<std::string> types_in_scenes() {
    std::set<std::string> types;
    for (const auto& entry : fs::directory_iterator(fs::path(BUSGAME_CONTENT_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json scene = nlohmann::json::parse(in);
        collect_types(scene.at("objects"), types);
    }
    return types;
}

TEST(PlacedTypes, EveryRegisteredTypeIsOnAnObjectOfAShippedSceneOrExempt) {
    platform::TypeRegistry registry;
    app::register_all_types(registry);
    const std::set<std::string> placed = types_in_scenes();

    // Names are gathered first, so one run reports every offender. A registered type passes when
    // exactly one of the two holds: it is placed, or it is exempt. Neither puts it in missing,
    // both put it in exempt_but_placed.
    std::vector<std::string> missing, exempt_but_placed;
    for (const std::string& name : registry.names()) {
        const bool on_an_object = placed.contains(name);
        const bool exempt = kExempt.contains(name);
        if (!on_an_object && !exempt) missing.push_back(name);
        if (on_an_object && exempt) exempt_but_placed.push_back(name);
    }
    std::string listed;
    for (const auto& name : missing) listed += " " + name;
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " registered types are on no object of any scene:" << listed;
    listed.clear();
    for (const auto& name : exempt_but_placed) listed += " " + name;
    EXPECT_TRUE(exempt_but_placed.empty())
        << "exempt, but a scene carries them (drop them from the list):" << listed;
    // The loop above walks registered names only, so it cannot notice an exemption whose type was
    // renamed or removed. This pass from the list's side catches such a leftover entry.
    for (const auto& [name, reason] : kExempt)
        EXPECT_TRUE(registry.find(name)) << name << " is exempt but not registered";
}

}  // namespace
}  // namespace content_test
