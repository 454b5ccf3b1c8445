#pragma once
// The one place that talks to libcurl: a blocking transfer of one URL (file://, http://,
// https://) with a connect time-out, a total time-out and a cap on the body size. Callers run it
// off the main thread. Redirects are followed only to http(s), at most a few times, so a remote
// answer can never make the game read a local file. A file:// URL is read as a local file only
// when it names a regular file on this machine within the size cap: a FIFO, a device or a
// directory is refused at once, so the transfer (and the exit that waits for it) never blocks.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::services {

struct TransferLimits {
    long connect_timeout_ms = 5000;
    long total_timeout_ms = 15000;
    std::size_t max_body_bytes = 1 << 20;
};

struct TransferRequest {
    std::string url{};
    std::string post_body{};  // empty: GET; else POSTed with the content type below
    std::string content_type = "application/json";
};

struct TransferResult {
    bool ok = false;                 // transport succeeded and, for http(s), the status was 2xx
    bool cancelled = false;          // stopped by the cancel flag
    long status = 0;                 // http(s) status code; 0 for file:// and transport errors
    std::int64_t retry_after_s = 0;  // the answer's Retry-After in seconds, when it gave one
    std::string body;
    std::string error;  // why it failed, for the log
};

// Runs the transfer to its end. `cancel` (may be null) stops it when set from another thread.
TransferResult transfer(const TransferRequest& request, const TransferLimits& limits,
                        const std::atomic<bool>* cancel = nullptr);

// Whether this build of libcurl can fetch URLs of the scheme ("file", "http", "https").
bool transfer_supports(std::string_view scheme);

}  // namespace platform::services
