// `busgame map`: the command line reaches the map request, a level's picture is written at the
// asked size with the spot and the route in it, and each kind of bad request fails cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/level_map.hpp"
#include "app/map_command.hpp"
#include "app/options.hpp"

namespace content_test {
namespace {

using app::LevelMap;
using app::Rgb;

const std::filesystem::path kContent = BUSGAME_CONTENT_DIR;

// Only builds the path and creates nothing. The names are fixed, so a file left by an interrupted
// run can still be there, and tests that must not share a file need different suffixes.
std::filesystem::path temp_file(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("busgame_map_test_" + name);
}

TEST(LevelMap, TheCommandLineAsksForAMap) {
    std::vector<std::string> args = {"busgame", "map", "parkingmood 2", "7", "night.png", "--size", "300"};
    std::vector<char*> argv;
    // The pointers lead into the strings held by args, so args must neither grow nor change while
    // argv is in use.
    for (auto& a : args) argv.push_back(a.data());
    app::Options options;
    ASSERT_FALSE(app::parse_options(static_cast<int>(argv.size()), argv.data(), options));
    // Asserted rather than expected, because the checks below dereference it.
    ASSERT_TRUE(options.map);
    EXPECT_EQ(options.map->scene, "parkingmood 2");
    EXPECT_EQ(options.map->level, 7);
    EXPECT_EQ(options.map->out, "night.png");
    EXPECT_EQ(options.map->size, 300);
}

TEST(LevelMap, ALevelIsDrawnWithItsSpotAndRoute) {
    const auto file = temp_file("parking.png");
    // A picture left from an earlier run would otherwise load and pass for the new one.
    std::filesystem::remove(file);
    ASSERT_EQ(app::run_map_command(kContent, {"parkingmood", 5, file, 320}), 0);
    int width = 0, height = 0, channels = 0;
    // The final 3 makes stb_image return three bytes per pixel whatever the file holds, which the
    // i * 3 stepping below relies on; channels receives the file's own count.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 3), stbi_image_free);
    ASSERT_TRUE(pixels) << "not a PNG: " << file;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 320);
    // Counts exact colour matches only, so a pixel blended with its neighbour is left out. At 320
    // wide, i = 321 is row 1, column 1, and its bytes start at 963.
    const auto count = [&](Rgb c) {
        int n = 0;
        for (int i = 0; i < width * height; ++i) {
            const stbi_uc* p = pixels.get() + i * 3;
            n += p[0] == c.r && p[1] == c.g && p[2] == c.b;
        }
        return n;
    };
    // These are lower bounds, not exact areas: 1000 road pixels is just under 1% of the 102,400 in
    // the picture.
    EXPECT_GT(count(LevelMap::Colours::spot), 20);
    EXPECT_GT(count(LevelMap::Colours::route), 100);
    EXPECT_GT(count(LevelMap::Colours::road), 1000);
    EXPECT_GT(count(LevelMap::Colours::barrier), 10);
    std::filesystem::remove(file);
}

TEST(LevelMap, APassengerLevelShowsItsStops) {
    const auto file = temp_file("passenger.png");
    ASSERT_EQ(app::run_map_command(kContent, {"scene_1", 12, file, 256}), 0);  // a scene by its file name
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 3), stbi_image_free);
    ASSERT_TRUE(pixels);
    // One exactly matching pixel of each colour anywhere in the picture is enough.
    bool pickup = false, drop = false;
    for (int i = 0; i < width * height; ++i) {
        const Rgb p{pixels.get()[i * 3], pixels.get()[i * 3 + 1], pixels.get()[i * 3 + 2]};
        pickup |= p == LevelMap::Colours::pickup;
        drop |= p == LevelMap::Colours::drop;
    }
    EXPECT_TRUE(pickup);
    EXPECT_TRUE(drop);
    std::filesystem::remove(file);
}

TEST(LevelMap, BadRequestsFailWithoutAPicture) {
    struct Case {
        const char* scene;
        int level;
        std::filesystem::path out;
    };
    const Case cases[] = {
        {"no such scene", 1, temp_file("bad.png")},
        {"Home1", 1, temp_file("bad.png")},            // a scene without levels
        {"offroadparking", 11, temp_file("bad.png")},  // past the last level
        {"parkingmood 1", 0, temp_file("bad.png")},
        {"parkingmood 3", 2, temp_file("no_such_dir") / "map.png"},  // cannot be written
    };
    for (const Case& c : cases) {
        // Four rows share bad.png, so clearing it each time ties the existence check to the
        // current row. Removing a path that does not exist is no error, even when its directory is
        // missing.
        std::filesystem::remove(c.out);
        EXPECT_NE(app::run_map_command(kContent, {c.scene, c.level, c.out, 128}), 0)
            << c.scene << " " << c.level;
        EXPECT_FALSE(std::filesystem::exists(c.out)) << c.scene;
    }
}

}  // namespace
}  // namespace content_test
