/*
 * Fetches a document of keyed texts in the background and keeps three sets of values: defaults,
 * the last fetched and the active ones. fetch() starts the transfer job, whose worker parses the
 * body and posts the result back; finish_fetch() then records the status and stores the values.
 * get_string() does not see them until activate() copies them over. Callbacks go through post(),
 * which drops them once the service is gone.
 */
#include "platform/services/remote_config.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "platform/core/log.hpp"
#include "platform/services/config_document.hpp"

namespace platform::services {

namespace {

// Indexed by the numeric value of DependencyStatus, so the order must follow the enum: 2 gives
// "unavailable_invalid".
constexpr std::array<std::string_view, 8> kStatusNames = {
    "available",
    "unavailable_disabled",
    "unavailable_invalid",
    "unavailable_missing",
    "unavailable_permission",
    "unavailable_update_required",
    "unavailable_updating",
    "unavailable_other",
};

std::string_view scheme_of(std::string_view url) {
    const auto colon = url.find("://");
    return colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
}

std::string as_text(const RemoteConfig::DefaultValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

}  // namespace

std::string_view dependency_status_name(DependencyStatus status) {
    const auto i = static_cast<std::size_t>(status);
    return i < kStatusNames.size() ? kStatusNames[i] : "unknown";
}

// What the worker thread hands back to the main thread.
struct RemoteConfig::Fetched {
    TransferResult transfer;
    ConfigDocument document;
};

RemoteConfig::RemoteConfig(MainThreadQueue& main_thread, RemoteConfigSettings settings)
    : main_thread_(main_thread), settings_(std::move(settings)) {}

RemoteConfig::~RemoteConfig() {
    // The worker uses main_thread_ and alive_ when it posts, so it must have ended before the
    // members go. What it posted is dropped later, as alive_ has expired.
    cancel_fetch();
    job_.wait();
}

void RemoteConfig::post(std::function<void()> work) {
    main_thread_.post([alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
        // Completions run on the main thread, where the service is destroyed too: no race.
        if (alive.lock()) work();
    });
}

void RemoteConfig::check_dependencies(std::function<void(DependencyStatus)> done) {
    const std::string_view scheme = scheme_of(settings_.url);
    DependencyStatus status = DependencyStatus::available;
    if (scheme != "file" && scheme != "http" && scheme != "https") {
        status = DependencyStatus::unavailable_invalid;
    } else if (!transfer_supports(scheme)) {
        status = DependencyStatus::unavailable_missing;
    }
    post([done = std::move(done), status] { done(status); });
}

void RemoteConfig::set_defaults(const std::vector<std::pair<std::string, DefaultValue>>& defaults,
                                std::function<void()> done) {
    // A repeated key takes the later value, and keys from earlier calls stay.
    for (const auto& [key, value] : defaults) defaults_[key] = as_text(value);
    post(std::move(done));
}

void RemoteConfig::fetch(std::chrono::seconds max_cache_age, std::function<void(TaskOutcome)> done) {
    if (fetching_) {
        post([done = std::move(done)] { done(TaskOutcome::completed); });
        return;
    }
    const auto now = Clock::now();
    // Tested before the throttle, so a fresh enough result still succeeds while the server asks to
    // wait. With a max age of 3600 s and a success 1000 s ago no request is sent. Zero skips this
    // test but not the throttle.
    if (has_fetched_ && max_cache_age.count() > 0 && now - last_success_ < max_cache_age) {
        status_ = FetchStatus::success;
        post([done = std::move(done)] { done(TaskOutcome::completed); });
        return;
    }
    if (now < throttle_end_) {
        status_ = FetchStatus::failure;
        reason_ = FetchFailureReason::throttled;
        post([done = std::move(done)] { done(TaskOutcome::faulted); });
        return;
    }
    fetching_ = true;
    status_ = FetchStatus::pending;
    // The previous transfer has ended (its completion ran): start() finds the job free.
    job_.start({.url = settings_.url}, settings_.limits,
               [this, done = std::move(done)](TransferResult transferred) mutable {
                   Fetched result;
                   result.transfer = std::move(transferred);
                   if (result.transfer.ok) {
                       // Parsed here, off the main thread where there is a worker.
                       result.document = parse_config_document(result.transfer.body);
                       result.transfer.body.clear();
                   }
                   // The worker changes no values or status itself; finish_fetch() does that on
                   // the main thread, which is why those members need no lock.
                   post([this, result = std::move(result), done = std::move(done)]() mutable {
                       finish_fetch(std::move(result), done);
                   });
               });
}

void RemoteConfig::finish_fetch(Fetched result, const std::function<void(TaskOutcome)>& done) {
    // Cleared before done runs, so that callback can start another fetch.
    fetching_ = false;
    last_fetch_time_ = Clock::now();
    const TransferResult& t = result.transfer;
    TaskOutcome outcome = TaskOutcome::faulted;
    status_ = FetchStatus::failure;
    // The order matters: a cancelled or 429 result caught by the plain !ok branch would lose its
    // own outcome or its throttle.
    if (t.cancelled) {
        outcome = TaskOutcome::cancelled;
        reason_ = FetchFailureReason::error;
    } else if (t.status == 429) {
        reason_ = FetchFailureReason::throttled;
        // With the default settings a Retry-After of 120 waits 120 s, 200000 is cut to 86400, and
        // 0 falls back to 60.
        const std::chrono::seconds wait = t.retry_after_s > 0
                                              ? std::chrono::seconds(std::min<std::int64_t>(
                                                    t.retry_after_s, settings_.max_throttle.count()))
                                              : settings_.default_throttle;
        throttle_end_ = last_fetch_time_ + wait;
        log::warning("remote config: {} asks to wait {} s before the next fetch", settings_.url,
                     wait.count());
    } else if (!t.ok) {
        reason_ = FetchFailureReason::error;
        log::warning("remote config: cannot fetch {}: {}", settings_.url, t.error);
    } else if (!result.document.ok()) {
        reason_ = FetchFailureReason::invalid;
        log::warning("remote config: {} is not a configuration document: {}", settings_.url,
                     result.document.error);
    } else {
        outcome = TaskOutcome::completed;
        status_ = FetchStatus::success;
        fetched_ = std::move(result.document.values);
        has_fetched_ = true;
        last_success_ = last_fetch_time_;
    }
    done(outcome);
}

void RemoteConfig::activate(std::function<void(bool)> done) {
    const bool activated = has_fetched_;
    // Copied rather than moved, so activating again without a new fetch gives the same values and
    // reports true.
    if (activated) active_ = fetched_;
    post([done = std::move(done), activated] { done(activated); });
}

void RemoteConfig::cancel_fetch() {
    // The result still comes back through finish_fetch(), so fetching_ stays set until that has
    // run.
    job_.cancel();
}

std::string RemoteConfig::get_string(std::string_view key) const {
    // Presence decides, not content: an active value that is an empty text still wins over the
    // default.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace platform::services
