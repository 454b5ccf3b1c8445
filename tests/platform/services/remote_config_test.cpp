// The remote-configuration service against a local HTTP server on 127.0.0.1 and a file: good,
// slow, failing, throttling, malformed and oversized configurations; defaults; completions that
// only arrive when the main thread drains its queue.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/core/main_thread_queue.hpp"
#include "platform/services/remote_config.hpp"
#include "support/local_http_server.hpp"
#include "support/pump_until.hpp"

namespace platform::services {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;

// The value of "gameTunner" is a string that itself holds escaped JSON, not a nested object.
// Reading it back gives {"modeData": []} with the escapes resolved, while /numbers sends the same
// data as a real object and is refused.
constexpr const char* kGood = R"({"gameTunner": "{\"modeData\": []}", "greeting": "hello"})";

// Drains the queue until `done` holds.
template <class Pred>
bool pump_until(MainThreadQueue& queue, Pred done) {
    // Completions are only posted to the queue, so waiting without draining it between checks
    // would never see one arrive.
    return platform::test::pump_until(done, [&] { queue.drain(); });
}

// Each test builds its own RemoteConfig against this server and waits through the helpers, which
// turn a callback into a return value. Member order matters: the handlers use busy_requests
// through `this`, so the server is declared last and destroyed first.
class RemoteConfigTest : public ::testing::Test {
protected:
    // Runs one fetch to its end and returns what the callback was given. The optional stays empty
    // if the pump gives up, which also records a test failure, so a missing answer cannot pass for
    // an outcome.
    std::optional<TaskOutcome> fetch(RemoteConfig& config) {
        std::optional<TaskOutcome> outcome;
        config.fetch(0s, [&](TaskOutcome o) { outcome = o; });
        EXPECT_TRUE(pump_until(queue, [&] { return outcome.has_value(); }));
        return outcome;
    }
    // A false result means either that nothing was activated or that no answer came; only the
    // second also records a failure here.
    bool activate(RemoteConfig& config) {
        std::optional<bool> activated;
        config.activate([&](bool a) { activated = a; });
        EXPECT_TRUE(pump_until(queue, [&] { return activated.has_value(); }));
        return activated.value_or(false);
    }
    RemoteConfigSettings settings(std::string url) {
        RemoteConfigSettings s{.url = std::move(url)};
        // The limits are chosen to be hit: /slow holds its answer past 500 ms, and the oversized
        // documents, with 8192 padding bytes, exceed 4096. Tests that need /slow to stay in flight
        // raise the total timeout themselves.
        s.limits = {.connect_timeout_ms = 2000, .total_timeout_ms = 500, .max_body_bytes = 4096};
        return s;
    }

    MainThreadQueue queue;
    // Atomic because the handler counts on a server thread while the test reads it from its own.
    std::atomic<int> busy_requests{0};
    // `self` gives /slow access to the server's release signal; `this` gives /busy the request
    // counter.
    LocalHttpServer server{[this](httplib::Server& s, LocalHttpServer& self) {
        s.Get("/good", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(kGood, "application/json");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        // The body breaks off inside the quoted value, so the outer document is already
        // unparsable, although the transfer itself succeeds.
        s.Get("/malformed", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"gameTunner": "{\"modeData)", "application/json");
        });
        s.Get("/nul", [](const httplib::Request&, httplib::Response& r) {
            // A complete, valid document stands before the NUL byte. Code that treated the body as
            // a C string would stop there and accept it; the test wants the whole body judged and
            // refused.
            r.set_content(std::string(kGood) + std::string(1, '\0') + "garbage", "application/json");
        });
        s.Get("/numbers", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"gameTunner": {"modeData": []}})", "application/json");
        });
        s.Get("/oversized", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"pad": ")" + std::string(8192, 'x') + R"("})", "application/json");
        });
        // Holds the request until a test calls release(), so a transfer stays in flight for as
        // long as the test needs without relying on sleeps.
        s.Get("/slow", [&self](const httplib::Request&, httplib::Response& r) {
            self.wait_released();
            r.set_content(kGood, "application/json");
        });
        s.Get("/busy", [this](const httplib::Request&, httplib::Response& r) {
            ++busy_requests;
            r.status = 429;
            r.set_header("Retry-After", "120");
        });
        // Echoes the "after" parameter as the Retry-After header. Without the parameter no header
        // is sent, which is a different case from sending "0".
        s.Get("/wait", [](const httplib::Request& q, httplib::Response& r) {
            r.status = 429;
            if (q.has_param("after")) r.set_header("Retry-After", q.get_param_value("after"));
        });
    }};
};

TEST_F(RemoteConfigTest, GoodDocumentIsReadAfterActivation) {
    RemoteConfig config(queue, settings(server.url("/good")));
    ASSERT_EQ(fetch(config), TaskOutcome::completed);
    EXPECT_EQ(config.last_fetch_status(), FetchStatus::success);
    EXPECT_EQ(config.get_string("greeting"), "") << "fetched values wait for activation";
    EXPECT_TRUE(activate(config));
    EXPECT_EQ(config.get_string("greeting"), "hello");
    // The inner JSON comes back as plain text, unescaped once; it is not parsed into anything
    // further.
    EXPECT_EQ(config.get_string("gameTunner"), R"({"modeData": []})");
    EXPECT_EQ(config.get_string("absent"), "");
    EXPECT_GT(config.last_fetch_time().time_since_epoch().count(), 0);
}

TEST_F(RemoteConfigTest, BadAnswersLeaveTheActiveValuesInForce) {
    struct Case {
        const char* path;
        FetchFailureReason reason;
    };
    // The reason separates two kinds of failure: error when no usable body arrives (a bad status,
    // a timeout, too many bytes), invalid when the body arrives but its content is refused.
    const Case cases[] = {
        {"/fail", FetchFailureReason::error},        {"/missing", FetchFailureReason::error},
        {"/slow", FetchFailureReason::error},        {"/oversized", FetchFailureReason::error},
        {"/malformed", FetchFailureReason::invalid}, {"/numbers", FetchFailureReason::invalid},
        {"/nul", FetchFailureReason::invalid},
    };
    for (const Case& c : cases) {
        // A new service for each case, so no status, reason or value carries over from the case
        // before.
        RemoteConfig config(queue, settings(server.url(c.path)));
        config.set_defaults({{"greeting", std::string("local")}}, [] {});
        EXPECT_EQ(fetch(config), TaskOutcome::faulted) << c.path;
        EXPECT_EQ(config.last_fetch_status(), FetchStatus::failure) << c.path;
        EXPECT_EQ(config.last_failure_reason(), c.reason) << c.path;
        EXPECT_FALSE(activate(config)) << c.path << ": nothing fetched, nothing to activate";
        EXPECT_EQ(config.get_string("greeting"), "local") << c.path;
        // This key has no default, so an empty string shows that nothing from the refused body
        // became active.
        EXPECT_EQ(config.get_string("gameTunner"), "") << c.path;
    }
}

TEST_F(RemoteConfigTest, ThrottledServerIsNotAskedAgainBeforeTheThrottleEnd) {
    RemoteConfig config(queue, settings(server.url("/busy")));
    const auto before = RemoteConfig::Clock::now();
    EXPECT_EQ(fetch(config), TaskOutcome::faulted);
    EXPECT_EQ(config.last_failure_reason(), FetchFailureReason::throttled);
    // The header asks for 120 seconds, counted from some moment after `before`; comparing with 119
    // leaves a second of slack.
    EXPECT_GE(config.throttle_end(), before + 119s);
    // The zero passed as the first fetch argument does not get past the throttle: the second call
    // fails with the same reason while the server's counter stays at 1.
    EXPECT_EQ(fetch(config), TaskOutcome::faulted);
    EXPECT_EQ(config.last_failure_reason(), FetchFailureReason::throttled);
    EXPECT_EQ(busy_requests.load(), 1);
}

TEST_F(RemoteConfigTest, ThrottleTimeFollowsRetryAfterWithinItsCap) {
    struct Case {
        const char* after;  // the Retry-After header; null: none
        std::chrono::seconds wait;
    };
    // Both bounds are read from a default-constructed settings object, which settings() leaves
    // untouched for these fields, so the table follows the defaults if they change.
    const auto cap = RemoteConfigSettings{}.max_throttle;
    const auto fallback = RemoteConfigSettings{}.default_throttle;
    // Missing, zero, negative and unreadable values fall back to the default wait, and long ones
    // are cut to the cap. 9223372036854775807 is the largest signed 64-bit number, so adding it to
    // the present time unclamped would overflow. The header may also be an HTTP date, here one far
    // in the future.
    const Case cases[] = {
        {"30", 30s},
        {nullptr, fallback},
        {"0", fallback},
        {"-5", fallback},
        {"86400", cap},
        {"7500000000", cap},  // seconds beyond what the clock's nanoseconds can add
        {"9223372036854775807", cap},
        {"Fri, 31 Dec 9999 23:59:59 GMT", cap},
        {"99999999999999999999999", fallback},  // a number the transfer cannot read counts as none
    };
    for (const Case& c : cases) {
        // The date contains spaces, commas and colons, so it is encoded to survive the query
        // string; the server decodes it before echoing it.
        const std::string path =
            c.after ? "/wait?after=" + httplib::detail::encode_query_param(c.after) : std::string("/wait");
        RemoteConfig config(queue, settings(server.url(path)));
        // The throttle starts at an unknown moment during the fetch, so its end is bracketed. For
        // "30" it must lie between `before` + 30 s and the time after the fetch + 30 s; the upper
        // bound is what catches a wait that was not capped.
        const auto before = RemoteConfig::Clock::now();
        EXPECT_EQ(fetch(config), TaskOutcome::faulted) << path;
        EXPECT_EQ(config.last_failure_reason(), FetchFailureReason::throttled) << path;
        EXPECT_GE(config.throttle_end(), before + c.wait) << path;
        EXPECT_LE(config.throttle_end(), RemoteConfig::Clock::now() + c.wait) << path;
    }
}

TEST_F(RemoteConfigTest, FetchNeverBlocksAndCompletesOnlyWhenDrained) {
    auto s = settings(server.url("/slow"));
    // With the usual 500 ms the transfer could time out before release() is called, and the fetch
    // would fail instead of completing.
    s.limits.total_timeout_ms = 20000;
    RemoteConfig patient(queue, s);
    std::optional<TaskOutcome> outcome;
    patient.fetch(0s, [&](TaskOutcome o) { outcome = o; });
    // The server has not answered (it waits to be released): the call has returned regardless.
    EXPECT_EQ(patient.last_fetch_status(), FetchStatus::pending);
    std::optional<TaskOutcome> second;
    // Asked for while the first transfer is still held by the server. It gets its own completion,
    // and the first one still runs to success.
    patient.fetch(0s, [&](TaskOutcome o) { second = o; });
    EXPECT_FALSE(second) << "delivered on the main thread, not inside the call";
    // Must come before the wait below, since the first outcome cannot arrive while the handler is
    // held.
    server.release();
    ASSERT_TRUE(pump_until(queue, [&] { return outcome && second; }));
    EXPECT_EQ(*second, TaskOutcome::completed) << "a fetch asked for while one runs leaves it pending";
    EXPECT_EQ(*outcome, TaskOutcome::completed);
    EXPECT_EQ(patient.last_fetch_status(), FetchStatus::success);
}

TEST_F(RemoteConfigTest, CancelledFetchAndDestroyedServiceDeliverNothingStale) {
    auto s = settings(server.url("/slow"));
    s.limits.total_timeout_ms = 20000;
    {
        RemoteConfig config(queue, s);
        std::optional<TaskOutcome> outcome;
        config.fetch(0s, [&](TaskOutcome o) { outcome = o; });
        // The server is never released in this test, so the outcome can only come from the
        // cancellation, and it still arrives through the queue.
        config.cancel_fetch();
        ASSERT_TRUE(pump_until(queue, [&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, TaskOutcome::cancelled);
    }
    // Declared outside the block because a stale callback would run after the service is gone, in
    // the drain below, and must still find this variable.
    bool called = false;
    {
        RemoteConfig config(queue, s);
        config.fetch(0s, [&](TaskOutcome) { called = true; });
    }  // destroyed with the transfer in flight: it is cancelled and joined
    queue.drain();
    EXPECT_FALSE(called);
}

// A file:// document is read only when it is a regular file within the size cap: a FIFO (which
// would block the fetch thread, and the exit that joins it, forever), a device or a folder fails
// the fetch at once.
TEST_F(RemoteConfigTest, FileUrlReadsOnlyARegularFileWithinTheCap) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "remote-config-files";
    // Leftovers of an interrupted run would otherwise make mkfifo fail, because the name would
    // already exist.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    std::ofstream(dir / "good.json") << kGood;
    std::ofstream(dir / "big.json") << R"({"pad": ")" << std::string(8192, 'x') << R"("})";
    // The NUL is streamed as a single char; inside a string literal it would end the text and
    // "garbage" would not be written.
    std::ofstream(dir / "nul.json") << kGood << '\0' << "garbage";
    // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    struct Case {
        std::string url;
        std::optional<FetchFailureReason> failure;  // none: the document is read
    };
    const std::string local = "file://" + dir.string();
    // The path is percent-decoded (%67 is "g", giving good.json) and the host may be empty or
    // localhost. Another host is refused even though the path after it names a readable file.
    const Case cases[] = {
        {local + "/good.json", std::nullopt},
        {"file://localhost" + dir.string() + "/good.json", std::nullopt},
        {local + "/%67ood.json", std::nullopt},
        {local + "/fifo.json", FetchFailureReason::error},
        {local + "/folder", FetchFailureReason::error},
        {local + "/big.json", FetchFailureReason::error},
        {local + "/missing.json", FetchFailureReason::error},
        {local + "/nul.json", FetchFailureReason::invalid},
        {"file:///dev/zero", FetchFailureReason::error},
        {"file:///dev/stdin", FetchFailureReason::error},
        {"file://elsewhere.invalid" + dir.string() + "/good.json", FetchFailureReason::error},
    };
    for (const Case& c : cases) {
        RemoteConfig config(queue, settings(c.url));
        EXPECT_EQ(fetch(config), c.failure ? TaskOutcome::faulted : TaskOutcome::completed) << c.url;
        if (c.failure) {
            EXPECT_EQ(config.last_failure_reason(), *c.failure) << c.url;
        }
    }
    {
        RemoteConfig config(queue, settings(local + "/fifo.json"));
        config.fetch(0s, [](TaskOutcome) {});
    }  // destroyed at once: the fetch thread never waits on the FIFO
    std::filesystem::remove_all(dir);
}

TEST_F(RemoteConfigTest, FileUrlDefaultsAndDependencyCheck) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "remote-config-test.json";
    std::ofstream(path) << kGood;
    struct Case {
        std::string url;
        DependencyStatus status;
    };
    // Both file and http URLs count as available; another scheme or an empty URL is reported as
    // invalid.
    const Case cases[] = {
        {"file://" + path.string(), DependencyStatus::available},
        {server.url("/good"), DependencyStatus::available},
        {"ftp://127.0.0.1/config.json", DependencyStatus::unavailable_invalid},
        {"", DependencyStatus::unavailable_invalid},
    };
    for (const Case& c : cases) {
        RemoteConfig config(queue, settings(c.url));
        std::optional<DependencyStatus> status;
        config.check_dependencies([&](DependencyStatus s) { status = s; });
        ASSERT_TRUE(pump_until(queue, [&] { return status.has_value(); }));
        EXPECT_EQ(*status, c.status) << c.url;
    }
    RemoteConfig config(queue, settings("file://" + path.string()));
    bool installed = false;
    config.set_defaults({{"config_test_string", std::string("default local string")},
                         {"config_test_int", std::int64_t{1}},
                         {"config_test_float", 1.0},
                         {"config_test_bool", false},
                         {"greeting", std::string("local")}},
                        [&] { installed = true; });
    // Even though installing defaults needs no transfer, its completion also waits for the queue
    // to be drained.
    EXPECT_FALSE(installed);
    ASSERT_TRUE(pump_until(queue, [&] { return installed; }));
    EXPECT_EQ(config.get_string("config_test_string"), "default local string");
    // Defaults that are not strings are read as text: the integer 1 gives "1" and false gives
    // "false".
    EXPECT_EQ(config.get_string("config_test_int"), "1");
    EXPECT_EQ(config.get_string("config_test_bool"), "false");
    EXPECT_EQ(config.get_string("greeting"), "local");
    ASSERT_EQ(fetch(config), TaskOutcome::completed);
    ASSERT_TRUE(activate(config));
    EXPECT_EQ(config.get_string("greeting"), "hello") << "an activated value wins over the default";
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::services
