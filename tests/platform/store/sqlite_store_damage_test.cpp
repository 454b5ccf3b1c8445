// A save file that cannot be used is moved aside with one warning, and the store starts empty in a
// fresh file that works.
#include "file_bytes.hpp"
#include "platform/store/sqlite_store.hpp"
#include "sqlite_probe.hpp"
#include "support/log_capture.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

using test::read_bytes;

// Builds a real save file, harms it in a chosen way, then opens it through the store and checks
// both what the store does next and what is left in the directory. A table of cases drives one
// parameterized test, each row pairing a damage function with the name tag expected on the moved
// file. Two separate tests cover the side files beside a damaged file and the data inside a newer
// one. The order matters throughout: the save must be closed before it is damaged, and its state
// recorded before the store opens it.
void write_bytes(const fs::path& file, const std::string& bytes, std::streamoff offset = 0) {
    // Opening with in and out but no trunc overwrites in place, so the length and the bytes
    // outside the written range stay. The file must already exist, as this mode does not create
    // one.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string random_bytes(std::size_t count) {
    // The fixed seed gives the same bytes on each run, so a failing case can be repeated.
    std::mt19937 rng(1234);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// A closed save file holding enough values to span several pages.
void make_save(const fs::path& file) {
    // The store closes when this function returns, so the damage is done to a file no store holds
    // open. The values alone take 300 * 100 = 30000 bytes, over seven pages of 4096.
    auto store = SqliteStore::open(file);
    for (int i = 0; i < 300; ++i) store->set_string("key" + std::to_string(i), std::string(100, 'v'));
}

struct DamageCase {
    std::string name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*damage)(const fs::path& file);
    const char* moved_tag;           // nullptr: the file is usable as it is
    bool needs_permissions = false;  // root reads and writes files whatever their mode
};

// CorruptTablePage starts at offset 4096, which leaves the 100-byte SQLite header intact: the file
// still looks like a database until a later page is read. Garbage overwrites the header too but
// keeps the size.
const DamageCase damage_cases[] = {
    {"Garbage", [](const fs::path& f) { write_bytes(f, random_bytes(fs::file_size(f))); }, "damaged"},
    {"TruncatedToFewBytes", [](const fs::path& f) { fs::resize_file(f, 10); }, "damaged"},
    {"TruncatedToHeader", [](const fs::path& f) { fs::resize_file(f, 100); }, "damaged"},
    {"TruncatedToHalf", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }, "damaged"},
    {"CorruptTablePage", [](const fs::path& f) { write_bytes(f, random_bytes(4096), 4096); }, "damaged"},
    {"DirectoryInPlace",
     [](const fs::path& f) {
         // A directory cannot be created where a file stands. The inner one lets the test check
         // that the contents moved along.
         fs::remove(f);
         fs::create_directories(f / "inside");
     },
     "damaged"},
    {"ForeignDatabase",
     [](const fs::path& f) {
         // Without this the table would be added to the save file instead of to a new database.
         fs::remove(f);
         test::execute(f, "CREATE TABLE cities(name TEXT)");
     },
     "damaged"},
    {"NewerSchemaVersion", [](const fs::path& f) { test::execute(f, "PRAGMA user_version = 2"); }, "newer"},
    {"Unreadable", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }, "damaged", true},
    {"ZeroLength", [](const fs::path& f) { fs::resize_file(f, 0); }, nullptr},
};

void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class SqliteStoreDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(SqliteStoreDamageTest, OpensEmptyAndKeepsTheDamagedFile) {
    const DamageCase& damage = GetParam();
    // Root could still read the file with mode none, so the expected move would not happen.
    if (damage.needs_permissions && geteuid() == 0) GTEST_SKIP() << "file modes do not restrict root";
    test::TempDir dir;
    const fs::path file = dir / "save.db";
    make_save(file);
    damage.damage(file);
    // Taken before the open, which may move the entry away from this path.
    const bool was_directory = fs::is_directory(file);
    const std::string damaged_bytes = was_directory ? std::string() : read_bytes(file);

    // Stays alive past the second open below, so a warning from reopening the fresh file would
    // also break the count of one.
    test::LogCapture log(log::Level::warning);
    {
        auto store = SqliteStore::open(file);
        ASSERT_TRUE(store->persistent());
        EXPECT_FALSE(store->has_key("key0"));
        store->set_int("after", 5);
    }
    // The first store is closed by now, so this value has to come from the file.
    EXPECT_EQ(SqliteStore::open(file)->get_int("after"), 5) << "the fresh file keeps writes";

    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().starts_with("save.db.")) moved.push_back(entry.path());
    }
    if (!damage.moved_tag) {
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(moved.empty());
        return;
    }
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].level, log::Level::warning);
    EXPECT_NE(line.find("moved aside"), std::string::npos) << line;
    // The closing quote matters: the moved path begins with the original path, so a search without
    // quotes would also match there.
    EXPECT_NE(line.find('"' + file.string() + '"'), std::string::npos) << line;
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved[0].filename().string().starts_with(std::string("save.db.") + damage.moved_tag + "-"));
    EXPECT_NE(line.find('"' + moved[0].string() + '"'), std::string::npos) << line;
    if (was_directory) {
        EXPECT_TRUE(fs::is_directory(moved[0] / "inside"));
    } else {
        EXPECT_TRUE(read_bytes(moved[0]) == damaged_bytes) << "the moved file is kept unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteStoreDamageTest, testing::ValuesIn(damage_cases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(SqliteStoreMoveAsideTest, SideFilesMoveWithTheDamagedFile) {
    test::TempDir dir;
    const fs::path file = dir / "save.db";
    // SQLite itself drops an invalid WAL beside a file it can open, so the file here is one it cannot.
    fs::create_directories(file);
    std::ofstream(dir / "save.db-wal") << "stale wal";
    std::ofstream(dir / "save.db-shm") << "stale shm";

    fs::path moved;
    {
        test::LogCapture log(log::Level::warning);
        ASSERT_TRUE(SqliteStore::open(file)->persistent());
        ASSERT_EQ(log.lines().size(), 1u);
    }
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // The side files share this prefix, so their suffixes are excluded to find the main name,
        // to which "-wal" and "-shm" are then added.
        if (name.starts_with("save.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            moved = entry.path();
        }
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(read_bytes(moved.string() + "-wal"), "stale wal");
    EXPECT_EQ(read_bytes(moved.string() + "-shm"), "stale shm");
    EXPECT_FALSE(fs::exists(dir / "save.db-wal"));
    EXPECT_FALSE(fs::exists(dir / "save.db-shm"));
}

TEST(SqliteStoreMoveAsideTest, NewerFileIsNotOverwrittenAndItsDataSurvives) {
    test::TempDir dir;
    const fs::path file = dir / "save.db";
    make_save(file);
    test::execute(file, "PRAGMA user_version = 2");
    SqliteStore::open(file)->set_int("key0", 1);

    fs::path moved;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().starts_with("save.db.newer-")) moved = entry.path();
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(test::query_text(moved, "PRAGMA user_version"), "2");
    // The new store wrote 1 under this same key, so finding the old text shows that the write went
    // to another file.
    EXPECT_EQ(test::query_text(moved, "SELECT value FROM kv WHERE key = 'key0'"), std::string(100, 'v'));
}

}  // namespace
}  // namespace platform
