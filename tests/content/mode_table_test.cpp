// The game's mode table and what is made from it elsewhere agree, mode by mode: the build list
// puts the gameplay scenes after the hub in the table's order, each mode's level table has its
// level count and sections, the scripts of its gameplay scene serve that mode, and the
// autopilot's modes are the table's sections.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/autopilot/play_plan.hpp"
#include "gameplay_scene.hpp"
#include "level/finish.hpp"
#include "level/level_setup.hpp"
#include "platform/core/scene_list.hpp"
#include "progress/mode_hub_member.hpp"
#include "progress/modes.hpp"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using progress::ModeRow;

const fs::path kContentFolder = BUSGAME_CONTENT_DIR;

// The level table whose scene is `scene` (the generator's input), or null.
nlohmann::json level_table(std::string_view scene) {
    for (const auto& file : fs::directory_iterator(kContentFolder / "levels")) {
        std::ifstream in(file.path());
        nlohmann::json table = nlohmann::json::parse(in);
        if (table.at("scene") == scene) return table;
    }
    return nullptr;
}

// A level table's level count and sections as "label first-last" (one section of every level
// named by the table's label unless it names its sections).
struct TableLevels {
    int count = 0;
    std::vector<std::string> sections;
};

TableLevels levels_of(const nlohmann::json& table) {
    TableLevels out;
    for (const auto& group : table.at("groups"))
        out.count = std::max(out.count, group.at("levels").at(1).get<int>());
    const auto section = [](const std::string& label, int first, int last) {
        return label + " " + std::to_string(first) + "-" + std::to_string(last);
    };
    if (!table.contains("sections")) {
        out.sections.push_back(section(table.at("label"), 1, out.count));
        return out;
    }
    for (const auto& s : table.at("sections"))
        out.sections.push_back(section(s.at("label"), s.at("levels").at(0), s.at("levels").at(1)));
    return out;
}

// The parameter is a row's place in the table.
class ModeTableTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ModeTableTest, BuildListLevelTableAndSceneScriptsAgreeWithTheRow) {
    const ModeRow& row = progress::kModes[GetParam()];
    const auto index = static_cast<int>(GetParam());

    const auto list = platform::SceneList::load(kContentFolder / "build.json");
    ASSERT_TRUE(list);
    const platform::SceneEntry* hub = list->by_name(progress::kHubScene);
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->build_index, 2);
    const platform::SceneEntry* scene = list->by_name(row.gameplay_scene);
    ASSERT_TRUE(scene) << row.gameplay_scene;
    EXPECT_EQ(scene->build_index, hub->build_index + 1 + index)
        << "gameplay scenes follow the hub in table order";

    const nlohmann::json table = level_table(row.gameplay_scene);
    ASSERT_FALSE(table.is_null()) << "no level table makes " << row.gameplay_scene;
    const TableLevels levels = levels_of(table);
    EXPECT_EQ(levels.count, row.level_count) << "the level table generates every level";
    std::vector<std::string> sections;
    for (const progress::ModeSection& s : row.sections) {
        sections.push_back(std::string(s.label) + " " + std::to_string(s.first_level) + "-" +
                           std::to_string(s.last_level));
    }
    EXPECT_EQ(levels.sections, sections) << "the menus lay out the sections the game names";

    GameplayWorld world;
    ASSERT_TRUE(world.load(std::string(row.gameplay_scene)));
    platform::Object& level = world.tw.at("/Level");
    const auto* member = level.get_component<progress::ModeHubMember>();
    ASSERT_TRUE(member);
    EXPECT_EQ(member->mode().mode, row.mode) << "hub member";
    const auto* setup = level.get_component<level::LevelSetup>();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->mode().mode, row.mode) << "level setup";
    int finishes = 0;
    for (const auto& component : world.tw.at("/Bus1").components()) {
        if (const auto* finish = dynamic_cast<const level::FinishTrigger*>(component.get())) {
            EXPECT_EQ(finish->mode(), row.mode) << "finish script";
            ++finishes;
        }
    }
    EXPECT_EQ(finishes > 0, row.level_keys.has_value())
        << "parking levels end at the spot and write level keys";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ModeTableTest, ::testing::Range<std::size_t>(0, progress::kModes.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name(progress::kModes[info.param].gameplay_scene);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The front end keeps its own copy of the modes (it includes no game header): the same sections,
// scenes and level numbers in the same order.
TEST(ModeTable, AutopilotModesAreTheTablesSections) {
    struct Expected {
        const ModeRow* row;
        const progress::ModeSection* section;
    };
    std::vector<Expected> expected;
    for (const ModeRow& row : progress::kModes) {
        for (const progress::ModeSection& section : row.sections) expected.push_back({&row, &section});
    }
    const auto modes = app::autopilot::play_modes();
    ASSERT_EQ(modes.size(), expected.size());
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const progress::ModeSection& section = *expected[i].section;
        EXPECT_EQ(modes[i].id, section.id) << i;
        EXPECT_EQ(modes[i].label, section.label) << i;
        EXPECT_EQ(modes[i].scene, expected[i].row->gameplay_scene) << section.id;
        EXPECT_EQ(modes[i].first_level, section.first_level) << section.id;
        EXPECT_EQ(modes[i].last_level, section.last_level) << section.id;
    }
}

}  // namespace
}  // namespace content_test
