#pragma once
// RemoteConfig: the remote-configuration service. Values are texts under string keys, read
// from a configuration document: a JSON object mapping each key to its string value, fetched
// from a configured URL (file:// for the document shipped in content/remote/, or http(s)://).
//
// The calls follow the usual life of such a service: check dependencies, install defaults,
// fetch, activate the fetched values, then read values as text. Each asynchronous call
// completes through its callback on the main thread (posted to the world's MainThreadQueue),
// never inside the call itself. The transfer and the parsing of the document run in the
// background (a TransferJob: a worker thread, or the browser's fetch), so a slow or broken
// server never holds a frame; a document that cannot be read leaves the active values as they
// were.
//
// Fetch results: status success / failure / pending; on failure a reason: invalid (the
// document is not an object of string values), throttled (the server answered 429; no new
// request is sent before the throttle end) or error (transport failure, error status, time-out,
// oversized answer).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/main_thread_queue.hpp"
#include "platform/core/name_index.hpp"
#include "platform/reflect/field_traits.hpp"
#include "platform/services/config_document.hpp"
#include "platform/services/task_outcome.hpp"
#include "platform/services/transfer_job.hpp"
#include "platform/services/url_transfer.hpp"

namespace platform::services {

// Result of the dependency check; 0 means the service can be used.
enum class DependencyStatus : std::int32_t {
    available = 0,
    unavailable_disabled = 1,
    unavailable_invalid = 2,
    unavailable_missing = 3,
    unavailable_permission = 4,
    unavailable_update_required = 5,
    unavailable_updating = 6,
    unavailable_other = 7,
};
std::string_view dependency_status_name(DependencyStatus status);
constexpr EnumLimits enum_limits(DependencyStatus) {
    return {0, 7};
}

enum class FetchStatus : std::int32_t { success = 0, failure = 1, pending = 2 };
enum class FetchFailureReason : std::int32_t { invalid = 0, throttled = 1, error = 2 };

struct RemoteConfigSettings {
    std::string url{};
    TransferLimits limits{
        .connect_timeout_ms = 5000, .total_timeout_ms = 15000, .max_body_bytes = 256 * 1024};
    std::chrono::seconds default_throttle{60};  // when a 429 answer gives no Retry-After
    // A longer Retry-After is cut to this: a server's number must not push the next fetch past
    // any sensible time (nor overflow the clock's range).
    std::chrono::seconds max_throttle{std::chrono::hours(24)};
};

class RemoteConfig {
public:
    using Clock = std::chrono::system_clock;
    using DefaultValue = std::variant<std::string, std::int64_t, double, bool>;

    RemoteConfig(MainThreadQueue& main_thread, RemoteConfigSettings settings);
    // Stops a transfer in flight and waits for its thread; its completion is never delivered.
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Available when the configured URL has a scheme this build can fetch.
    void check_dependencies(std::function<void(DependencyStatus)> done);
    // Values read for keys that no activated document holds.
    void set_defaults(const std::vector<std::pair<std::string, DefaultValue>>& defaults,
                      std::function<void()> done);
    // Fetches the document unless the last successful fetch is younger than max_cache_age
    // (zero always asks the server). A fetch asked for while one is running completes at once
    // with the status left pending.
    void fetch(std::chrono::seconds max_cache_age, std::function<void(TaskOutcome)> done);
    // Makes the last fetched values the active ones; reports whether anything was fetched.
    void activate(std::function<void(bool activated)> done);
    // Stops a transfer in flight: its fetch completes as cancelled.
    void cancel_fetch();

    // The active value of the key as text, else its default as text, else the empty text.
    std::string get_string(std::string_view key) const;
    FetchStatus last_fetch_status() const { return status_; }
    FetchFailureReason last_failure_reason() const { return reason_; }
    Clock::time_point throttle_end() const { return throttle_end_; }
    Clock::time_point last_fetch_time() const { return last_fetch_time_; }
    const std::string& url() const { return settings_.url; }

private:
    using Values = ConfigValues;
    struct Fetched;

    // Runs `work` on the main thread at its next drain, unless this service is gone by then.
    void post(std::function<void()> work);
    void finish_fetch(Fetched result, const std::function<void(TaskOutcome)>& done);

    MainThreadQueue& main_thread_;
    RemoteConfigSettings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // expires with the service
    TransferJob job_;
    bool fetching_ = false;

    Values defaults_;
    Values fetched_;
    Values active_;
    bool has_fetched_ = false;
    FetchStatus status_ = FetchStatus::pending;  // no fetch has finished yet
    FetchFailureReason reason_ = FetchFailureReason::invalid;
    Clock::time_point throttle_end_{};
    Clock::time_point last_fetch_time_{};
    Clock::time_point last_success_{};
};

}  // namespace platform::services
