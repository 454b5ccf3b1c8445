// A healthy save file that can be read but not written: the game plays with its progress, says
// once that progress will not be saved, and never moves the file aside or changes it.
#include "file_bytes.hpp"
#include "platform/store/sqlite_store.hpp"
#include "support/log_capture.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

using test::read_bytes;

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

constexpr auto kFileReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kFolderReadOnly =
    kFileReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

struct ReadOnlyCase {
    std::string name;
    std::optional<fs::perms> file_mode;    // chmod of the save file
    std::optional<fs::perms> folder_mode;  // chmod of its folder
    SqliteAccess access;
    bool progress_read;  // false: the file cannot even be reached, the game starts empty
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

const ReadOnlyCase read_only_cases[] = {
    {"FileMode0444", kFileReadOnly, std::nullopt, SqliteAccess::read_write, true},
    {"FolderMode0555", std::nullopt, kFolderReadOnly, SqliteAccess::read_write, true},
    {"FileAndFolderReadOnly", kFileReadOnly, kFolderReadOnly, SqliteAccess::read_write, true},
    {"FolderMode0444", std::nullopt, kFileReadOnly, SqliteAccess::read_write, false},
    // The same path without file modes, which do not restrict root.
    {"ReadOnlyAccess", std::nullopt, std::nullopt, SqliteAccess::read_only, true},
};

class SqliteStoreReadOnlyTest : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(SqliteStoreReadOnlyTest, PlaysWithTheSavedProgressAndLeavesTheFileAsItWas) {
    const ReadOnlyCase& c = GetParam();
    if ((c.file_mode || c.folder_mode) && geteuid() == 0)
        GTEST_SKIP() << "file modes do not restrict root; the ReadOnlyAccess case takes the same path";
    test::TempDir dir;
    const fs::path folder = dir / "data";
    const fs::path file = folder / "save.db";
    SqliteStore::open(file)->set_int("level5", 1);
    SqliteStore::open(file)->set_string("name", "Ada");
    const std::string bytes = read_bytes(file);
    const auto names = names_in(folder);
    if (c.file_mode) fs::permissions(file, *c.file_mode);
    if (c.folder_mode) fs::permissions(folder, *c.folder_mode);

    test::LogCapture log(log::Level::warning);
    {
        auto store = SqliteStore::open(file, SqliteSync::normal, c.access);
        EXPECT_FALSE(store->persistent());
        if (c.progress_read) {
            EXPECT_EQ(store->get_int("level5"), 1);
            EXPECT_EQ(store->get_string("name"), "Ada");
            ASSERT_EQ(log.lines().size(), 1u) << "said once";
            EXPECT_EQ(log.lines()[0].level, log::Level::warning);
            EXPECT_NE(log.lines()[0].text.find("progress will not be saved"), std::string::npos)
                << log.lines()[0].text;
        } else {
            EXPECT_EQ(log.lines().size(), 1u);
        }
        store->set_int("level6", 1);  // played on from memory, without another line
        store->set_string("name", "Grace");
        EXPECT_EQ(store->get_int("level6"), 1);
        EXPECT_EQ(store->get_string("name"), "Grace");
        EXPECT_EQ(log.lines().size(), 1u);
    }

    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(names_in(folder), names) << "nothing was moved aside or made beside it";
    EXPECT_TRUE(read_bytes(file) == bytes) << "the file is unchanged";
    auto again = SqliteStore::open(file);
    EXPECT_TRUE(again->persistent());
    EXPECT_EQ(again->get_string("name"), "Ada");
    EXPECT_FALSE(again->has_key("level6"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteStoreReadOnlyTest, testing::ValuesIn(read_only_cases),
                         [](const auto& info) { return info.param.name; });

// Opened read-only, a file that is not a healthy save file is left where it is, and a missing one
// is not made.
TEST(SqliteStoreReadOnlyAccessTest, NeitherMovesNorMakesAFile) {
    test::TempDir dir;
    const fs::path damaged = dir / "damaged.db";
    std::ofstream(damaged) << "not a database at all, not even its header";
    test::LogCapture log(log::Level::warning);
    EXPECT_FALSE(SqliteStore::open(damaged, SqliteSync::normal, SqliteAccess::read_only)->persistent());
    EXPECT_FALSE(
        SqliteStore::open(dir / "missing.db", SqliteSync::normal, SqliteAccess::read_only)->persistent());
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"damaged.db"});
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace platform
