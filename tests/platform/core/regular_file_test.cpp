// Reading a local file the game is pointed at: only regular files within the cap are read;
// FIFOs, devices and directories are refused at once (a FIFO with no writer never blocks). And
// writing the game's own files: only into regular files.
#include "platform/core/regular_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, OnlyRegularFilesWithinTheCapAreRead) {
    const fs::path dir = fs::path(::testing::TempDir()) / "regular-file-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ten") << "0123456789";
    std::ofstream(dir / "empty");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "ten", dir / "link");
    fs::create_symlink(dir / "fifo", dir / "fifo-link");
    struct Case {
        fs::path path;
        std::size_t cap;
        const char* text;   // what is read, when it is read
        const char* error;  // a part of the reason, when it is refused
    };
    const Case cases[] = {
        {dir / "ten", 10, "0123456789", nullptr},
        {dir / "ten", 100, "0123456789", nullptr},
        {dir / "link", 10, "0123456789", nullptr},
        {dir / "empty", 0, "", nullptr},
        {dir / "ten", 9, nullptr, "larger than the 9 bytes allowed"},
        {dir / "missing", 10, nullptr, "cannot be opened"},
        {dir, 10, nullptr, "is a directory, not a regular file"},
        {dir / "fifo", 10, nullptr, "is a FIFO, not a regular file"},
        {dir / "fifo-link", 10, nullptr, "is a FIFO, not a regular file"},
        {"/dev/zero", 1 << 20, nullptr, "is a character device, not a regular file"},
        {"/dev/null", 10, nullptr, "is a character device, not a regular file"},
        {"", 10, nullptr, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const RegularFile file = read_regular_file(c.path, c.cap);
        if (c.text) {
            EXPECT_TRUE(file.ok()) << file.error;
            EXPECT_EQ(file.text, c.text);
        } else {
            EXPECT_FALSE(file.ok());
            EXPECT_NE(file.error.find(c.error), std::string::npos) << file.error;
            EXPECT_TRUE(file.text.empty());
        }
    }
    fs::remove_all(dir);
}

// Files that report no size (as /proc's do) are still read to their end, within the cap.
TEST(RegularFile, AFileThatReportsNoSizeIsReadToItsEndWithinTheCap) {
    const RegularFile status = read_regular_file("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_NE(status.text.find("Name:"), std::string::npos);
    const RegularFile capped = read_regular_file("/proc/self/status", 8);
    EXPECT_FALSE(capped.ok());
    EXPECT_NE(capped.error.find("larger than"), std::string::npos) << capped.error;
}

// Logs, queues and ids in the data folder are written only into regular files: a FIFO put there
// would block the open until a reader came, a device would swallow what is written.
TEST(RegularFile, OnlyRegularFilesAreOpenedForWriting) {
    const fs::path dir = fs::path(::testing::TempDir()) / "regular-file-write-test";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "log") << "kept\n";
    for (const fs::path& refused :
         {dir / "fifo", dir / "folder", fs::path("/dev/null"), dir / "none" / "x"}) {
        for (const bool append : {true, false}) {
            std::FILE* f = open_regular_file_for_writing(refused, append);
            EXPECT_EQ(f, nullptr) << refused;
            if (f) std::fclose(f);
        }
    }
    std::FILE* appended = open_regular_file_for_writing(dir / "log", true);
    ASSERT_NE(appended, nullptr);
    std::fputs("more\n", appended);
    std::fclose(appended);
    EXPECT_EQ(read_regular_file(dir / "log", 100).text, "kept\nmore\n");
    std::FILE* emptied = open_regular_file_for_writing(dir / "log", false);
    ASSERT_NE(emptied, nullptr);
    std::fputs("new\n", emptied);
    std::fclose(emptied);
    EXPECT_EQ(read_regular_file(dir / "log", 100).text, "new\n");
    std::FILE* created = open_regular_file_for_writing(dir / "created", false);
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    EXPECT_TRUE(fs::is_regular_file(dir / "created"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
