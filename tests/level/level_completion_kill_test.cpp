// A game killed while it completes levels: every completion that had returned kept its unlock
// key, the completion in flight left the next level's key either fully written or absent, and
// the save file opens healthy, with no warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game_statics.hpp"
#include "garage/register_types.hpp"
#include "level/finish.hpp"
#include "level/register_types.hpp"
#include "platform/store/sqlite_probe.hpp"
#include "platform/store/sqlite_store.hpp"
#include "platform/store/temp_dir.hpp"
#include "platform/ui/register_types.hpp"
#include "progress/modes.hpp"
#include "progress/progress_keys.hpp"
#include "support/kill_child.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace level {
namespace {

using platform::SqliteStore;
using platform::SqliteSync;

struct Completion {
    const char* member;
    progress::Mode mode;
    int n;
};

// Every level completion of the parking finish family, mode after mode.
std::vector<Completion> completions() {
    using progress::Mode;
    const std::pair<const char*, Mode> members[] = {
        {"Finish", Mode::city_parking},
        {"Finish1", Mode::offroad_parking},
        {"Finish3", Mode::multiplayer_parking},
        {"Finish5", Mode::parking_challenge},
    };
    std::vector<Completion> out;
    for (const auto& [member, mode] : members)
        for (int n = 1; n <= progress::level_keys(mode).last_unlocking_level; ++n)
            out.push_back({member, mode, n});
    return out;
}

std::string next_key(const Completion& c) {
    return progress::level_key(progress::level_keys(c.mode), c.n + 1);
}

// Child: plays the completions in order against the save file, reporting the index of each one
// once it has returned. Never returns.
[[noreturn]] void complete_until_killed(const std::filesystem::path& file, SqliteSync sync, int ack_fd) {
    platform::log::set_console(nullptr);
    auto store = SqliteStore::open(file, sync);
    if (!store->persistent()) _exit(2);
    game::reset_statics();
    platform::test::TestWorld tw;
    tw.world().services().store = store.get();
    platform::ui::register_types(tw.registry());
    register_types(tw.registry());
    garage::register_types(tw.registry());
    const std::vector<Completion> all = completions();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        const Completion& c = all[static_cast<std::size_t>(i)];
        *progress::mode_row(c.mode).current_level = c.n;
        if (!tw.load(
                std::string(R"({ "format": 1, "objects": [ { "name": "Bus", "components": [ { "type": ")") +
                c.member +
                R"(", "LevelComplete": "/Complete" } ] }, { "name": "Complete", "active": false } ] })"))
            _exit(4);
        static_cast<FinishTrigger&>(*tw.at("/Bus").components().front())
            .on_trigger_enter({nullptr, "Finish_Point", 0});
        if (write(ack_fd, &i, sizeof i) != sizeof i) _exit(3);
    }
    // A load and a completion take microseconds: the last ones may be done before the kill
    // arrives, so the child waits for it rather than ending on its own.
    for (;;) pause();
}

TEST(LevelCompletionKillTest, NextLevelKeyIsWholeOrAbsentAfterSigkill) {
    const std::vector<Completion> all = completions();
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> kill_after(0, static_cast<int>(all.size()) / 2);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        platform::test::TempDir dir;
        const auto file = dir / "save.db";
        const SqliteSync sync = round % 2 ? SqliteSync::full : SqliteSync::normal;
        const int acknowledged = platform::test::run_and_kill(
            [&](int report_fd) { complete_until_killed(file, sync, report_fd); }, kill_after(rng));

        platform::test::LogCapture log(platform::log::Level::warning);
        {
            auto store = SqliteStore::open(file, sync);
            ASSERT_TRUE(store->persistent());
            for (int i = 0; i < static_cast<int>(all.size()); ++i) {
                const Completion& c = all[static_cast<std::size_t>(i)];
                const std::string key = next_key(c);
                if (i <= acknowledged || store->has_key(key)) {
                    EXPECT_EQ(store->get_string(key), progress::level_keys(c.mode).open_value)
                        << key << ", completion " << i;
                }
            }
        }
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        EXPECT_EQ(platform::test::query_text(file, "PRAGMA integrity_check"), "ok");
    }
}

}  // namespace
}  // namespace level
