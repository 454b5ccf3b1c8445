// The command line of busgame: the options of a headless run that a soak or an engineer
// gives, what they become, and the values refused.
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// Feeds command lines to the game's parser as plain strings and checks the Options that come out,
// or the exit code when a value is refused. parse() puts the program name in front, as the system
// does, and passes pointers into its own copy of the strings, which hold because the copy is not
// changed once they are taken. An empty result means the run may go on; a value is the code to
// stop with. The tests mostly walk tables of cases, each with fresh Options so that nothing
// carries over from the one before.
std::optional<int> parse(std::vector<std::string> args, Options& options) {
    args.insert(args.begin(), "busgame");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parse_options(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(Options, AHeadlessRunTakesItsSeedsFaultsAndPlayer) {
    const auto settings = std::filesystem::temp_directory_path() / "busgame_options_ad_settings.json";
    // An ad settings file that does not exist is refused, so this one is written first. The stream
    // is a temporary, closed at the end of its statement and so complete before the parser looks.
    std::filesystem::remove(settings);
    { std::ofstream(settings) << "{}"; }
    struct Case {
        std::vector<std::string> args;
        // Optional, because seed 0 is a seed like others and must not be taken for no seed given.
        std::optional<std::uint64_t> seed, ad_seed;
        bool ad_settings, withdraw;
    };
    const Case cases[] = {
        {{"--headless"}, std::nullopt, std::nullopt, false, false},
        {{"--seed", "42"}, 42, std::nullopt, false, false},
        {{"--seed", "0", "--ad-seed", "9"}, 0, 9, false, false},
        {{"--seed", "18446744073709551615"}, 18446744073709551615ull, std::nullopt, false, false},
        {{"--ad-settings", settings.string(), "--withdraw-consent"}, std::nullopt, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Options options;
        ASSERT_FALSE(parse(c.args, options));
        EXPECT_EQ(options.seed, c.seed);
        EXPECT_EQ(options.ad_seed, c.ad_seed);
        // The case only says whether a path was given, so the check is whether one is stored, not
        // which.
        EXPECT_EQ(options.ad_settings.empty(), !c.ad_settings);
        EXPECT_EQ(options.withdraw_consent, c.withdraw);
    }
    std::filesystem::remove(settings);
}

TEST(Options, TheDriverAndTheShareOfLevelsItMustWin) {
    using autopilot::DriverKind;
    struct Case {
        std::vector<std::string> args;
        DriverKind driver;
        // The keyboard driver brings a minimum of its own, the autopilot none, and a number on the
        // command line replaces either: keyboard with 75 gives 75, not kKeyboardMinWins.
        std::optional<double> min_wins;
    };
    const Case cases[] = {
        {{"--headless"}, DriverKind::autopilot, std::nullopt},
        {{"--driver", "autopilot"}, DriverKind::autopilot, std::nullopt},
        {{"--driver", "keyboard"}, DriverKind::keyboard, kKeyboardMinWins},
        {{"--driver", "keyboard", "--min-wins", "75"}, DriverKind::keyboard, 75},
        {{"--min-wins", "100"}, DriverKind::autopilot, 100},
    };
    for (const Case& c : cases) {
        // The last argument differs from case to case here, while the first is --driver in three
        // of them.
        SCOPED_TRACE(c.args.back());
        Options options;
        ASSERT_FALSE(parse(c.args, options));
        EXPECT_EQ(options.driver, c.driver);
        EXPECT_EQ(options.min_wins, c.min_wins);
    }
}

TEST(Options, TheWindowWaitsForTheDisplayUnlessToldNotTo) {
    struct Case {
        std::vector<std::string> args;
        bool frame_cap;
        int width, height;
    };
    // The first case names neither the cap nor a size, so it pins the defaults: cap on, 1280 by
    // 720.
    const Case cases[] = {
        {{"--after", "5"}, true, 1280, 720},
        {{"--no-frame-cap"}, false, 1280, 720},
        {{"--play", "city:3", "--no-frame-cap", "--width", "640", "--height", "360"}, false, 640, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Options options;
        ASSERT_FALSE(parse(c.args, options));
        EXPECT_EQ(options.frame_cap, c.frame_cap);
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
    }
}

TEST(Options, BadValuesAreRefusedBeforeTheGameStarts) {
    // Several values are picked to slip through a careless conversion. 18446744073709551616 is
    // 2^64, one more than 64 bits hold; 4294967297 is 2^32 + 1 and would turn into level 1 if cut
    // to 32 bits; -1 read as unsigned would wrap to a huge number; 1e999 is beyond a double. A nan
    // passes a test like v < 0 || v > 100, since both comparisons are false, so it needs a check
    // of its own.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "seven"},
        {"--seed", "18446744073709551616"},
        {"--ad-seed", "1.5"},
        {"--ad-seed", "-5"},
        {"--ad-settings", "/nonexistent/simulation.json"},
        {"--withdraw-consent=maybe"},
        {"--play", "city:5-3"},
        {"--driver", "robot"},
        {"--min-wins", "101"},
        {"--min-wins", "-1"},
        {"--no-frame-cap=maybe"},
        // Numbers beyond their option's type, and numbers that are no numbers.
        {"--frames", "18446744073709551616"},
        {"--frames", "99999999999999999999999"},
        {"--frames", "0"},
        {"--frames", "-1"},
        {"--frames", "1.5"},
        {"--frames", "nan"},
        {"--min-wins", "nan"},
        {"--after", "nan"},
        {"--after", "inf"},
        {"--after", "1e999"},
        {"--width", "99999999999999999999"},
        {"map", "scene 1", "4294967297", "out.png"},
        {"map", "scene 1", "1", "out.png", "--size", "nan"},
        {"decal", "in.obj", "out.obj", "--max-angle", "nan"},
        {"decal", "in.obj", "out.obj", "--push", "inf"},
        {"decal", "in.obj", "out.obj", "--push", "nan"},
        {"decal", "in.obj", "out.obj", "--center", "0", "nan", "0"},
        {"decal", "in.obj", "out.obj", "--size", "1", "1", "1e999"},
        {"decal", "in.obj", "out.obj", "--size", "1", "-1", "1"},
        {"decal", "in.obj", "out.obj", "--rotation", "0", "0", "-inf"},
        // An empty folder would put the save store into the current folder.
        {"--data-dir", ""},
        {"--data-dir="},
    };
    // The decal cases need an input that exists, so that only the refused number is at fault.
    const auto here = std::filesystem::current_path();
    // The cases name in.obj without a folder, so the current folder has to be the one it is
    // written to.
    std::filesystem::current_path(::testing::TempDir());
    std::ofstream("in.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    for (const auto& args : bad) {
        std::string trace;
        // The quotes keep an empty argument, as in the --data-dir case, visible in the trace.
        for (const auto& a : args) trace += " \"" + a + "\"";
        SCOPED_TRACE(trace);
        Options options;
        const auto exit_code = parse(args, options);
        ASSERT_TRUE(exit_code);
        // A refusal must not end with 0, which a calling script would read as success.
        EXPECT_NE(*exit_code, 0);
    }
    // The current folder belongs to the whole process, so later tests would otherwise resolve
    // their relative paths in the temporary one.
    std::filesystem::current_path(here);
}

TEST(Options, NumbersAtTheEdgeOfTheirTypeAreTaken) {
    Options options;
    // The largest 64-bit count, 2^64 - 1, and zero where zero is allowed. --frames 0 is refused,
    // but --min-wins 0 and --after 0 are taken.
    ASSERT_FALSE(parse({"--frames", "18446744073709551615", "--min-wins", "0", "--after", "0"}, options));
    EXPECT_EQ(options.frames, 18446744073709551615ull);
    // An option left unset would not equal 0.0, so this also shows that the zero was stored.
    EXPECT_EQ(options.min_wins, 0.0);
    Options decal;
    const auto in = std::filesystem::path(::testing::TempDir()) / "edge.obj";
    std::ofstream(in) << "v 0 0 0\n";
    // A size may be 0 but not negative, while a push may be negative.
    ASSERT_FALSE(
        parse({"decal", in.string(), "out.obj", "--size", "0", "2.5", "1e-3", "--push", "-0.5"}, decal));
    // Both optionals are checked before the lines below reach into them.
    ASSERT_TRUE(decal.decal && decal.decal->size);
    // 2.5 and -0.5 are exact in a float, so plain equality works; 1e-3 is not exact and is left
    // uncompared.
    EXPECT_EQ((*decal.decal->size)[1], 2.5f);
    EXPECT_EQ(decal.decal->push, -0.5f);
}

}  // namespace
}  // namespace app
