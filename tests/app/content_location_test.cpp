// Where the program looks for its content: beside itself when installed, else the build tree.
#include "app/content_location.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/store/temp_dir.hpp"

namespace app {
namespace {

// These tests lay out an installed copy and a source tree under one temporary root, then ask
// find_content_dir which folder to use. The program path decides the installed place: bin/busgame
// pairs with share/busgame beside bin. The folders stay for the whole test, and the cases differ
// in where a build.json stands. A last test checks the path the running program reports for
// itself.
class ContentLocation : public ::testing::Test {
protected:
    // A folder of this test's own: the cases run as separate processes at the same time.
    void SetUp() override {
        std::filesystem::create_directories(root_ / "prefix" / "bin");
        std::filesystem::create_directories(root_ / "prefix" / "share" / "busgame");
        std::filesystem::create_directories(root_ / "source" / "content");
    }

    // The stream creates or empties the file but makes no folders, so SetUp must have made this
    // one first.
    static void add_build_list(const std::filesystem::path& folder) {
        std::ofstream(folder / "build.json") << "[]";
    }

    // Must stay above root_, which is initialised from it: members are built in declaration order.
    platform::test::TempDir temp_;
    const std::filesystem::path root_ = temp_.path();
};

TEST_F(ContentLocation, InstalledContentComesFirstThenTheBuildTree) {
    const auto program = root_ / "prefix" / "bin" / "busgame";
    const auto installed = root_ / "prefix" / "share" / "busgame";
    const std::filesystem::path build_tree[] = {root_ / "source" / "content"};
    struct Case {
        const char* what;
        bool installed_list, build_tree_list;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"neither has a build list: the installed place is named", false, false, installed},
        {"only the build tree", false, true, build_tree[0]},
        {"both: the installed content wins", true, true, installed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left. A missing file is no error for remove, so the first
        // pass works too.
        std::filesystem::remove(installed / "build.json");
        std::filesystem::remove(build_tree[0] / "build.json");
        if (c.installed_list) add_build_list(installed);
        if (c.build_tree_list) add_build_list(build_tree[0]);
        EXPECT_EQ(find_content_dir(program, build_tree), c.expected);
    }
}

TEST_F(ContentLocation, AFolderNamedBuildJsonIsNoBuildList) {
    // A check for the bare name would find this folder and pick the installed place; only a
    // regular file may count.
    std::filesystem::create_directories(root_ / "prefix" / "share" / "busgame" / "build.json");
    const std::filesystem::path build_tree[] = {root_ / "source" / "content"};
    add_build_list(build_tree[0]);
    EXPECT_EQ(find_content_dir(root_ / "prefix" / "bin" / "busgame", build_tree), build_tree[0]);
}

TEST(RunningProgram, IsThisTestProgram) {
    const auto self = running_program(nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(self)) << self;
    EXPECT_NE(self.filename().string().find("tests"), std::string::npos) << self;
}

}  // namespace
}  // namespace app
