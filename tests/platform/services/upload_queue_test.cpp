// The analytics upload queue kept in a page's storage (the browser's way, over a storage in
// memory) and in a file (the desktop's): a new page or run finds the events the last one queued,
// damaged or oversized text gives one warning and an empty queue, the caps hold, and full or
// refused storage never stops queueing.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/main_thread_queue.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/analytics_uploader.hpp"
#include "platform/store/temp_dir.hpp"
#include "support/local_http_server.hpp"
#include "support/log_capture.hpp"
#include "support/page_storage.hpp"

namespace platform::services {
namespace {

using namespace std::chrono_literals;
using platform::test::PageStorage;

constexpr std::size_t kMaxQueued = 3;
const std::string kName(Analytics::kBrowserQueueName);

std::string lines_of(int first, int last) {
    std::string text;
    for (int n = first; n <= last; ++n) text += R"({"n":)" + std::to_string(n) + "}\n";
    return text;
}

struct QueueCase {
    const char* what = "";
    std::optional<std::string> kept{};         // the queue a page before left (nothing: first visit)
    StorageStatus writes = StorageStatus::ok;  // what the storage answers to writes
    bool refused = false;                      // no storage for the page at all
    std::size_t queued_on_open = 0;            // the lines the new page finds
    const char* warning = nullptr;             // what its warnings say, if any
    std::size_t warnings = 0;                  // how many it gives
    std::optional<std::string> kept_after{};   // the storage after one more line and a close
};

// Opens a queue on `storage` that a page before left as `c.kept`, queues one line and closes it;
// `kept_now` reads what the storage keeps then.
void check_reopen(const QueueCase& c, std::unique_ptr<KeptText> storage,
                  const std::function<std::optional<std::string>()>& kept_now) {
    MainThreadQueue main_thread;
    platform::test::LogCapture log;
    {
        // No server listens and the interval is long: nothing leaves the queue but the cap.
        AnalyticsUploader uploader(
            main_thread, {.url = test::closed_port_url("/collect"), .interval = 1h, .max_queued = kMaxQueued},
            std::move(storage));
        EXPECT_EQ(uploader.queued(), c.queued_on_open);
        uploader.enqueue(R"({"n":9})");
    }
    main_thread.drain();
    EXPECT_EQ(log.count(log::Level::warning), c.warnings) << log.joined();
    if (c.warning) {
        EXPECT_EQ(log.count_containing(c.warning), c.warnings) << log.joined();
    }
    EXPECT_EQ(kept_now(), c.kept_after);
}

void PrintTo(const QueueCase& c, std::ostream* out) {
    *out << c.what;
}

// Either storage: what a page or run before kept. The page's storage only: its answers.
class KeptQueue : public ::testing::TestWithParam<QueueCase> {};
class PageStorageAnswer : public ::testing::TestWithParam<QueueCase> {};

void check_in_page_storage(const QueueCase& c) {
    PageStorage storage;
    if (c.kept) storage.items[kName] = *c.kept;
    storage.writes = c.writes;
    storage.refused = c.refused;
    check_reopen(c, make_area_kept_text(storage, kName), [&]() -> std::optional<std::string> {
        const auto it = storage.items.find(kName);
        if (it == storage.items.end()) return std::nullopt;
        return it->second;
    });
}

TEST_P(KeptQueue, InThePagesStorage) {
    check_in_page_storage(GetParam());
}

TEST_P(PageStorageAnswer, IsSaidAndQueueingGoesOn) {
    check_in_page_storage(GetParam());
}

// The desktop's file keeps the same queue by the same rules.
TEST_P(KeptQueue, InAFile) {
    const QueueCase& c = GetParam();
    platform::test::TempDir dir;
    const auto path = dir / "queue.jsonl";
    if (c.kept) std::ofstream(path, std::ios::binary) << *c.kept;
    check_reopen(c, make_file_kept_text(path), [&]() -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
}

const std::string kHuge(kMaxQueued * 5000, 'x');

const auto kCaseName = [](const auto& info) { return std::string(info.param.what); };

INSTANTIATE_TEST_SUITE_P(Cases, KeptQueue,
                         ::testing::Values(QueueCase{.what = "first_visit", .kept_after = lines_of(9, 9)},
                                           QueueCase{.what = "reload",
                                                     .kept = lines_of(1, 2),
                                                     .queued_on_open = 2,
                                                     .kept_after = lines_of(1, 2) + lines_of(9, 9)},
                                           QueueCase{.what = "blank_lines_skipped",
                                                     .kept = "\n" + lines_of(1, 1) + "\n\n",
                                                     .queued_on_open = 1,
                                                     .kept_after = lines_of(1, 1) + lines_of(9, 9)},
                                           QueueCase{.what = "full_queue_keeps_the_newest",
                                                     .kept = lines_of(1, 5),
                                                     .queued_on_open = kMaxQueued,
                                                     .kept_after = lines_of(4, 5) + lines_of(9, 9)},
                                           QueueCase{.what = "not_json",
                                                     .kept = lines_of(1, 1) + "{\"n\":2\n",
                                                     .warning = "not a JSON object",
                                                     .warnings = 1,
                                                     .kept_after = lines_of(9, 9)},
                                           QueueCase{.what = "not_an_object",
                                                     .kept = "[1,2]\n",
                                                     .warning = "not a JSON object",
                                                     .warnings = 1,
                                                     .kept_after = lines_of(9, 9)},
                                           QueueCase{.what = "line_too_long",
                                                     .kept = "{\"x\":\"" + std::string(5000, 'x') + "\"}\n",
                                                     .warning = "too long",
                                                     .warnings = 1,
                                                     .kept_after = lines_of(9, 9)},
                                           QueueCase{.what = "too_large",
                                                     .kept = kHuge,
                                                     .warning = "larger than",
                                                     .warnings = 1,
                                                     .kept_after = lines_of(9, 9)}),
                         kCaseName);

INSTANTIATE_TEST_SUITE_P(Cases, PageStorageAnswer,
                         ::testing::Values(QueueCase{.what = "storage_full",
                                                     .kept = lines_of(1, 1),
                                                     .writes = StorageStatus::full,
                                                     .queued_on_open = 1,
                                                     .warning = "storage is full",
                                                     .warnings = 1,
                                                     .kept_after = lines_of(1, 1)},
                                           QueueCase{.what = "storage_refused",
                                                     .kept = lines_of(1, 1),
                                                     .refused = true,
                                                     .warning = "refuses this page",
                                                     .warnings = 2,
                                                     .kept_after = lines_of(1, 1)}),
                         kCaseName);

}  // namespace
}  // namespace platform::services
