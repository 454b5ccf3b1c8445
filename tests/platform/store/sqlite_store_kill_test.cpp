// A game process killed at any moment loses no write that had returned, and leaves a healthy file.
#include "platform/store/sqlite_store.hpp"
#include "sqlite_probe.hpp"
#include "support/kill_child.hpp"
#include "support/log_capture.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

namespace platform {
namespace {

constexpr int rounds = 25;
constexpr int max_writes = 100000;  // bounds the child in case it is never killed

std::string key(int i) {
    return "key" + std::to_string(i);
}
std::int32_t value(int round, int i) {
    return round * max_writes + i;
}

// Child: writes key i, then reports i once the write has returned. Never returns.
[[noreturn]] void write_until_killed(const std::filesystem::path& file, SqliteSync sync, int round,
                                     int ack_fd) {
    log::set_console(nullptr);
    auto store = SqliteStore::open(file, sync);
    if (!store->persistent()) _exit(2);
    for (int i = 0; i < max_writes; ++i) {
        store->set_int(key(i), value(round, i));
        if (::write(ack_fd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
}

TEST(SqliteStoreKillTest, AcknowledgedWritesSurviveSigkill) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> kill_after(1, 300);

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const SqliteSync sync = round % 2 ? SqliteSync::full : SqliteSync::normal;
        const int acknowledged = test::run_and_kill(
            [&](int report_fd) { write_until_killed(file, sync, round, report_fd); }, kill_after(rng));
        ASSERT_GE(acknowledged, 0);

        test::LogCapture log(log::Level::warning);
        {
            auto store = SqliteStore::open(file, sync);
            ASSERT_TRUE(store->persistent());
            for (int i = 0; i <= acknowledged; ++i)
                ASSERT_EQ(store->get_int(key(i)), value(round, i)) << key(i);
        }
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        ASSERT_EQ(test::query_text(file, "PRAGMA integrity_check"), "ok");
    }
}

}  // namespace
}  // namespace platform
