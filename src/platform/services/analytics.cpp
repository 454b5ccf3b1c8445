/*
 * Turns each event into one line of JSON, appends it to a log file and, if an upload address is
 * set, queues the same line for upload. log_event() decides whether a new session has to start,
 * and write_event() formats and stores the line. The instance id is settled in the constructor,
 * before an event can be logged, because each line carries it.
 */
#include "platform/services/analytics.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"
#include "platform/services/analytics_names.hpp"

namespace platform::services {

namespace {

// Escapes quotes, backslashes and control characters; other bytes, UTF-8 included, pass unchanged.
// A line break in the text is escaped too, so an event stays on one line.
void append_json_text(fmt::memory_buffer& out, std::string_view text) {
    out.push_back('"');
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control characters
        // without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20) {
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
}

// Seeded once, on first use. The engine has no lock, so calls must not overlap between threads.
std::uint64_t random_word() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine();
}

}  // namespace

Analytics::Analytics(MainThreadQueue& main_thread, const Clock& clock, AnalyticsSettings settings)
    : main_thread_(main_thread),
      clock_(clock),
      settings_(std::move(settings)),
      log_path_(settings_.data_dir / kLogFile),
      instance_store_(make_platform_kept_text(settings_.data_dir / kInstanceFile, kBrowserInstanceName)) {
    std::error_code ec;
    std::filesystem::create_directories(settings_.data_dir, ec);  // a failure shows when the log opens
    open_log(true);
    load_or_make_instance_id();
    if (!settings_.upload_url.empty()) {
        uploader_ = std::make_unique<AnalyticsUploader>(
            main_thread_, UploadSettings{.url = settings_.upload_url, .interval = settings_.upload_interval},
            make_platform_kept_text(settings_.data_dir / kQueueFile, kBrowserQueueName));
    }
}

Analytics::~Analytics() {
    uploader_.reset();
    if (log_) std::fclose(log_);
}

void Analytics::open_log(bool append) {
    if (log_) std::fclose(log_);
    log_ = open_regular_file_for_writing(log_path_, append);
    // A failed open leaves log_ null. write_event() checks for that, so events still reach the
    // uploader.
    if (!log_)
        log::warning("analytics: cannot write {}: {}; events are not kept", log_path_.string(),
                     std::strerror(errno));
}

// Returns false only when a new id could not be stored. That id is used all the same, and
// instance_error_ makes request_instance_id() try again.
bool Analytics::load_or_make_instance_id(bool fresh) {
    instance_id_.clear();
    instance_error_.clear();
    // The id and its line end; anything longer is not an id this service wrote.
    constexpr std::size_t kMaxIdText = 64;
    if (!fresh) {
        if (const StoredText kept = instance_store_->load(kMaxIdText); kept.text)
            std::istringstream(*kept.text) >> instance_id_;
    }
    // An id is two 64-bit words of 16 hex digits each. Reading stops at white space, so the line
    // end does not count, and a missing id or one of another length is replaced.
    if (instance_id_.size() == 32) return true;
    instance_id_ = fmt::format("{:016x}{:016x}", random_word(), random_word());
    const std::string error = instance_store_->save(instance_id_ + "\n");
    if (error.empty()) return true;
    instance_error_ = fmt::format("cannot store the instance id in {}", instance_store_->where());
    return false;
}

void Analytics::new_session() {
    // format_to_n adds no terminator, so the last byte of session_ must already be zero for
    // write_event() to read it as a string.
    fmt::format_to_n(session_, sizeof session_ - 1, "{:016x}", random_word());
    in_session_ = true;
    write_event(analytics_names::kSessionStart, {});
}

void Analytics::log_event(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!enabled_) return;
    const double now = clock_.now();
    // The timeout measures the gap since the last event, not the session's length. With a timeout
    // of 1800 and the last event at 100, one at 1900 stays in the session and one at 1901 opens
    // another, whose start event is written first.
    if (!in_session_ || now - last_activity_ > session_timeout_) new_session();
    last_activity_ = now;
    write_event(name, parameters);
}

void Analytics::write_event(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    using namespace std::chrono;
    // Time stamps use the system clock, while session timeouts use clock_, so the two need not
    // agree.
    const auto ts = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    line_.clear();
    auto out = std::back_inserter(line_);
    fmt::format_to(out, R"({{"ts_us":{},"instance":"{}","session":"{}","event":)", ts, instance_id_,
                   std::string_view(session_));
    append_json_text(line_, name);
    fmt::format_to(out, R"(,"params":{{)");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) line_.push_back(',');
        append_json_text(line_, parameters[i].name);
        line_.push_back(':');
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string_view>) {
                    append_json_text(line_, v);
                } else {
                    fmt::format_to(out, "{}", v);
                }
            },
            parameters[i].value);
    }
    // Doubled braces print as single ones, so this closes the parameters and then the event.
    fmt::format_to(out, "}}}}");
    // The view points into line_, which the next event overwrites.
    const std::string_view line(line_.data(), line_.size());
    if (log_) {
        std::fwrite(line.data(), 1, line.size(), log_);
        std::fputc('\n', log_);
        // Flushing after each event keeps the lines already written if the process crashes.
        std::fflush(log_);
    }
    if (uploader_) uploader_->enqueue(line);
    ++events_written_;
}

void Analytics::reset_analytics_data() {
    open_log(false);
    load_or_make_instance_id(true);
    if (uploader_) uploader_->clear();
    // Makes the next event open a session under the new id.
    in_session_ = false;
}

void Analytics::request_instance_id(
    std::function<void(TaskOutcome, const std::string& id, const std::string& error)> done) {
    // Retries only after a failed store; otherwise the current id is the answer.
    const bool ok = instance_error_.empty() || load_or_make_instance_id();
    // The id and error are copied now, so a reset before the queue runs does not change this
    // answer.
    main_thread_.post([done = std::move(done), ok, id = instance_id_, error = instance_error_] {
        done(ok ? TaskOutcome::completed : TaskOutcome::faulted, ok ? id : std::string(), error);
    });
}

}  // namespace platform::services
