// When no file can be used the store runs from memory; when a write fails it keeps the value and
// writes it once writing works again.
#include "platform/store/sqlite_store.hpp"
#include "support/log_capture.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Drives the store through three kinds of trouble: a path that cannot exist, a file another store
// holds, and writes the system refuses. The tests look at what the caller still reads, how many
// log lines appear, and what a later store finds on disk. FileSizeLimit provokes the write
// failures and undoes its process-wide changes at scope exit, so it must be gone before the
// recovery is checked.
TEST(SqliteStoreFailureTest, UncreatableFileFallsBackToMemoryWithOneError) {
    test::TempDir dir;
    std::ofstream(dir / "not-a-directory") << "x";
    const fs::path file = dir / "not-a-directory" / "save.db";

    test::LogCapture log(log::Level::warning);
    auto store = SqliteStore::open(file);
    EXPECT_FALSE(store->persistent());
    store->set_string("name", "Ada");
    EXPECT_EQ(store->get_string("name"), "Ada");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, log::Level::error);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
}

TEST(SqliteStoreFailureTest, FileInUseIsLeftAloneAndSecondStoreRunsFromMemory) {
    test::TempDir dir;
    const fs::path file = dir / "save.db";
    auto owner = SqliteStore::open(file);
    owner->set_int("level", 3);

    test::LogCapture log(log::Level::warning);
    auto second = SqliteStore::open(file);
    EXPECT_FALSE(second->persistent());
    EXPECT_EQ(log.count(log::Level::error), 1u);
    EXPECT_EQ(log.count(log::Level::warning), 0u) << "a file in use is not damaged";
    // Closed while the owner is still open, so the owner's next write also shows that this close
    // did not disturb it.
    second.reset();

    owner->set_int("level", 4);
    owner.reset();
    EXPECT_EQ(SqliteStore::open(file)->get_int("level"), 4);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "nothing was moved aside";
}

// Caps the size of files this process may write, the way a full disk stops writes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process. When it is ignored, a write past the limit fails
        // with an error the store can handle.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Lowering the soft limit alone lets the destructor raise it again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST(SqliteStoreFailureTest, FailedWritesStayInMemoryAndAreSavedWhenWritingWorksAgain) {
    test::TempDir dir;
    const fs::path file = dir / "save.db";
    const std::string big(1 << 20, 'b');
    {
        auto store = SqliteStore::open(file);
        store->set_int("before", 1);
        test::LogCapture log(log::Level::warning);
        {
            // 256 KiB is a quarter of one big value, so neither can fit in the file.
            FileSizeLimit limit(rlim_t{256} * 1024);
            store->set_string("big1", big);
            store->set_string("big2", big);
            store->set_int("before", 2);
        }
        EXPECT_EQ(log.count(log::Level::error), 1u) << "one kind of failure is logged once";
        EXPECT_EQ(store->get_string("big1"), big);
        EXPECT_EQ(store->get_string("big2"), big);
        EXPECT_EQ(store->get_int("before"), 2);
        // The first write after the limit is lifted. The values checked after reopening include
        // those set while it was in force.
        store->set_int("after", 3);
    }
    auto reopened = SqliteStore::open(file);
    EXPECT_EQ(reopened->get_string("big1"), big);
    EXPECT_EQ(reopened->get_string("big2"), big);
    EXPECT_EQ(reopened->get_int("before"), 2);
    EXPECT_EQ(reopened->get_int("after"), 3);
}

}  // namespace
}  // namespace platform
