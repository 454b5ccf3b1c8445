// The analytics service: JSON lines in the data directory with typed parameters, the collection
// switch, sessions on the game's clock, reset and instance id, and batched uploads to a local
// server on 127.0.0.1, kept on disk while the server cannot be reached.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/services/analytics.hpp"
#include "support/local_http_server.hpp"
#include "support/pump_until.hpp"

namespace platform::services {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The test thread plays the main thread: it drains the queue while waiting, since callbacks posted
// there would otherwise never run. The result must be checked, because the condition may not have
// come true.
template <class Pred>
bool wait_until(MainThreadQueue& queue, Pred done) {
    return platform::test::pump_until(done, [&] { queue.drain(); });
}

// A file that does not exist gives an empty list, because the stream fails to open and the loop
// never runs. A line that is not valid JSON throws, which fails the test.
std::vector<json> read_lines(const std::filesystem::path& path) {
    std::vector<json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        // The test name is part of the path, so tests of this fixture running at the same time do
        // not share files. Leftovers of an aborted run are removed before the folder is created.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~AnalyticsTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    // The services are local variables of the test bodies, so they are gone before the queue and
    // the clock they use, and before the destructor removes the folder.
    MainThreadQueue queue;
    FakeClock clock;
};

TEST_F(AnalyticsTest, EventsAreJsonLinesWithTypedParameters) {
    Analytics analytics(queue, clock, {.data_dir = dir});
    // Must leave no trace: the file read below starts with session_start and has three lines, not
    // four.
    analytics.log_event("dropped while collection is off");
    analytics.set_collection_enabled(true);
    // One parameter for each type. The quotes and the newline in the text must be escaped when
    // written, since a raw newline would split the event over two lines of the file.
    const AnalyticsParameter parameters[] = {
        {"level", std::int64_t{11}},
        {"level_name", std::string_view("Challenging \"Mode\"\n")},
        {"percent", double{0.4f}},
    };
    analytics.log_event("level_start", parameters);
    analytics.log_event("login");
    // The file is read while the service is still alive, so each event has to be on disk by the
    // time log_event() returns.
    const auto lines = read_lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[1]["event"], "level_start");
    EXPECT_EQ(lines[1]["params"]["level"], 11);
    EXPECT_TRUE(lines[1]["params"]["level"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["level_name"], "Challenging \"Mode\"\n");
    // 0.4f has no exact decimal value; widened to double it is 0.4000000059604645. The exact
    // comparison shows that no digits are lost on the way through the file.
    EXPECT_EQ(lines[1]["params"]["percent"].get<double>(), 0.4000000059604645);
    EXPECT_EQ(lines[2]["event"], "login");
    EXPECT_TRUE(lines[2]["params"].empty());
    EXPECT_EQ(lines[1]["session"], lines[2]["session"]);
    EXPECT_EQ(lines[1]["instance"].get<std::string>().size(), 32u);
    EXPECT_GT(lines[1]["ts_us"].get<std::int64_t>(), 0);
    // The session_start line that the service adds itself is counted along with the two logged
    // events.
    EXPECT_EQ(analytics.events_written(), 3u);
}

TEST_F(AnalyticsTest, SessionsEndAfterTheTimeOut) {
    Analytics analytics(queue, clock, {.data_dir = dir});
    analytics.set_collection_enabled(true);
    analytics.set_session_timeout(30 * 60);
    analytics.log_event("a");
    // The timeout is 1800 s. The gap from "a" to "b" is 1740 s and keeps the session; the gap from
    // "b" to "c" is 1860 s and starts a new one, announced by its own session_start line before
    // "c".
    clock.advance(29 * 60);
    analytics.log_event("b");
    clock.advance(31 * 60);
    analytics.log_event("c");
    const auto lines = read_lines(dir / "analytics.jsonl");
    std::vector<std::string> events;
    for (const auto& l : lines) events.push_back(l["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"session_start", "a", "b", "session_start", "c"}));
    EXPECT_EQ(lines[1]["session"], lines[2]["session"]);
    // Index 2 is "b" and index 4 is "c", with the second session_start between them.
    EXPECT_NE(lines[2]["session"], lines[4]["session"]);
}

TEST_F(AnalyticsTest, InstanceIdIsKeptAndResetForgetsEverything) {
    std::string first;
    {
        // This block ends the first service before the second one opens the same folder, so the
        // second can only know the id from what was kept on disk.
        Analytics analytics(queue, clock, {.data_dir = dir});
        std::optional<TaskOutcome> outcome;
        analytics.request_instance_id([&](TaskOutcome o, const std::string& id, const std::string&) {
            outcome = o;
            first = id;
        });
        EXPECT_FALSE(outcome) << "delivered on the main thread";
        ASSERT_TRUE(wait_until(queue, [&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, TaskOutcome::completed);
        EXPECT_EQ(first.size(), 32u);
    }
    Analytics analytics(queue, clock, {.data_dir = dir});
    std::string again;
    analytics.request_instance_id(
        [&](TaskOutcome, const std::string& id, const std::string&) { again = id; });
    // An id that is still empty counts as no answer, so the wait also fails if the callback
    // delivers an empty one.
    ASSERT_TRUE(wait_until(queue, [&] { return !again.empty(); }));
    EXPECT_EQ(again, first) << "the id belongs to the installation";
    analytics.set_collection_enabled(true);
    analytics.log_event("before reset");
    // Reset does three things checked below: it clears the written events, ends the session so
    // that the next event starts with session_start again, and replaces the instance id.
    analytics.reset_analytics_data();
    EXPECT_TRUE(read_lines(dir / "analytics.jsonl").empty());
    analytics.log_event("after reset");
    const auto lines = read_lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_NE(lines[1]["instance"], first);
}

// Collects the events the game posts.
struct Collector {
    // The server handler adds events on a thread of its own while the test polls count(), so every
    // access to the list takes this lock.
    std::mutex mutex;
    std::vector<std::string> events;
    std::size_t count() {
        std::lock_guard lock(mutex);
        return events.size();
    }
};

TEST_F(AnalyticsTest, EventsArePostedInBatchesAndWaitOnDiskWhileOffline) {
    // Declared before the server, so it is destroyed after it and the handler cannot reach a
    // collector that is gone.
    Collector collector;
    test::LocalHttpServer server([&](httplib::Server& s, test::LocalHttpServer&) {
        s.Post("/collect", [&](const httplib::Request& request, httplib::Response& response) {
            const auto body = json::parse(request.body);
            std::lock_guard lock(collector.mutex);
            for (const auto& e : body["events"]) collector.events.push_back(e["event"]);
            // 204 is a success without a body, which tells the uploader that the batch was
            // accepted.
            response.status = 204;
        });
    });
    {
        // Nothing listens here: the events wait, on disk once the service closes.
        Analytics offline(
            queue, clock,
            {.data_dir = dir, .upload_url = test::closed_port_url("/collect"), .upload_interval = 20ms});
        offline.set_collection_enabled(true);
        for (const char* name : {"one", "two", "three"}) offline.log_event(name);
        // Four are queued, not three: the session_start added before "one" is uploaded as well.
        ASSERT_TRUE(wait_until(queue, [&] { return offline.uploader()->queued() == 4; }));
    }
    EXPECT_EQ(read_lines(dir / "analytics-queue.jsonl").size(), 4u);

    // Uses the same folder as the closed service, so it takes over the four events left in the
    // queue file and sends them ahead of its own.
    Analytics online(queue, clock,
                     {.data_dir = dir, .upload_url = server.url("/collect"), .upload_interval = 20ms});
    online.set_collection_enabled(true);
    online.log_event("four");
    // Six events are the four left over plus "four" and the session_start of the new service. They
    // may come in more than one batch, so the total is awaited rather than a request.
    ASSERT_TRUE(wait_until(queue, [&] { return collector.count() == 6; }));
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.events,
              (std::vector<std::string>{"session_start", "one", "two", "three", "session_start", "four"}));
    // The server can have recorded an event before the uploader has handled the answer, so the
    // empty queue is waited for instead of checked at once.
    EXPECT_TRUE(wait_until(queue, [&] { return online.uploader()->queued() == 0; }));
}

TEST_F(AnalyticsTest, TheUploadQueueIsBounded) {
    MainThreadQueue q;
    // The 10 s interval is far longer than the test, and the port is closed, so no upload empties
    // the queue while it is being filled.
    AnalyticsUploader uploader(q,
                               {.url = test::closed_port_url("/collect"), .interval = 10s, .max_queued = 3},
                               make_file_kept_text(dir / "queue.jsonl"));
    for (const char* line : {R"({"n":1})", R"({"n":2})", R"({"n":3})", R"({"n":4})", R"({"n":5})"})
        uploader.enqueue(line);
    // Five lines go into a queue of three: three stay and two are counted as dropped. Which ones
    // were dropped is not checked here.
    EXPECT_EQ(uploader.queued(), 3u);
    EXPECT_EQ(uploader.dropped(), 2u);
}

}  // namespace
}  // namespace platform::services
