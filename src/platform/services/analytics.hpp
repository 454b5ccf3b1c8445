#pragma once
// Analytics: the analytics service. Events with named parameters (integers, floating-point
// numbers, texts) are appended as JSON lines to analytics.jsonl in the data directory, one line
// per event, flushed as it is written:
//     {"ts_us":1718000000000000,"instance":"9f..","session":"a1..","event":"level_start",
//      "params":{"level":3,"level_name":"City Parking"}}
// Collection is off until switched on. A session starts with the first event and after every
// pause longer than the session time-out (a "session_start" line marks it). With an upload URL
// the lines are also posted in batches (AnalyticsUploader), kept while offline (a file on the
// desktop, the page's storage in the browser). The instance id is kept the same way.
//
// Main thread only. Writing an event builds its line in a buffer that is reused, so the per-event
// cost is one write to the file (and a queue push when uploading).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "platform/core/clock.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/services/analytics_uploader.hpp"
#include "platform/services/task_outcome.hpp"

namespace platform::services {

struct AnalyticsParameter {
    std::string_view name;
    std::variant<std::int64_t, double, std::string_view> value;
};

struct AnalyticsSettings {
    std::filesystem::path data_dir{};
    std::string upload_url{};  // empty: the local log only
    std::chrono::milliseconds upload_interval{10000};
};

class Analytics {
public:
    static constexpr std::string_view kLogFile = "analytics.jsonl";
    static constexpr std::string_view kQueueFile = "analytics-queue.jsonl";
    static constexpr std::string_view kInstanceFile = "analytics-instance-id";
    // Their names in the browser's storage, where the data folder does not outlive the page.
    static constexpr std::string_view kBrowserQueueName = "busgame.analytics-queue";
    static constexpr std::string_view kBrowserInstanceName = "busgame.analytics-instance";

    // `clock` times the sessions (the game's clock, so fake time in tests and headless runs).
    Analytics(MainThreadQueue& main_thread, const Clock& clock, AnalyticsSettings settings);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void set_collection_enabled(bool enabled) { enabled_ = enabled; }
    bool collection_enabled() const { return enabled_; }
    void set_session_timeout(double seconds) { session_timeout_ = seconds; }
    double session_timeout() const { return session_timeout_; }

    void log_event(std::string_view name, std::span<const AnalyticsParameter> parameters);
    void log_event(std::string_view name, const AnalyticsParameter& parameter) {
        log_event(name, std::span<const AnalyticsParameter>(&parameter, 1));
    }
    void log_event(std::string_view name) { log_event(name, std::span<const AnalyticsParameter>()); }

    // Forgets this installation's analytics data: the local log, the upload queue and the
    // instance id (a new one is made); the next event starts a new session.
    void reset_analytics_data();
    // Completes on the main thread with the installation's id, or faulted with the reason.
    void request_instance_id(
        std::function<void(TaskOutcome, const std::string& id, const std::string& error)> done);

    const std::filesystem::path& log_path() const { return log_path_; }
    std::uint64_t events_written() const { return events_written_; }
    const AnalyticsUploader* uploader() const { return uploader_.get(); }

private:
    void open_log(bool append);  // else emptied
    // The kept id, else (or when `fresh`) a new one, kept.
    bool load_or_make_instance_id(bool fresh = false);
    void new_session();
    void write_event(std::string_view name, std::span<const AnalyticsParameter> parameters);

    MainThreadQueue& main_thread_;
    const Clock& clock_;
    AnalyticsSettings settings_;
    std::filesystem::path log_path_;
    std::FILE* log_ = nullptr;
    bool enabled_ = false;
    double session_timeout_ = 30 * 60;
    bool in_session_ = false;
    double last_activity_ = 0;
    char session_[17] = {};
    std::unique_ptr<KeptText> instance_store_;
    std::string instance_id_;
    std::string instance_error_;
    fmt::memory_buffer line_;
    std::uint64_t events_written_ = 0;
    std::unique_ptr<AnalyticsUploader> uploader_;
};

}  // namespace platform::services
