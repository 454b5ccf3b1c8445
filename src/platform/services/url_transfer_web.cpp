// transfer() in the browser: only file:// URLs, which name the files packaged with the page (the
// shipped remote defaults, house-ad pictures); a blocking http(s) request would stop the page, so
// those go through TransferJob's fetch instead.
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/regular_file.hpp"
#include "platform/services/url_transfer.hpp"

namespace platform::services {

namespace {

constexpr std::string_view kFileScheme = "file://";

// The packaged path a file:// URL names: "file:///content/x" and "file://localhost/content/x".
std::optional<std::string> packaged_path(std::string_view url) {
    url.remove_prefix(kFileScheme.size());
    if (url.substr(0, 9) == "localhost") url.remove_prefix(9);
    if (url.empty() || url.front() != '/') return std::nullopt;
    return std::string(url);
}

}  // namespace

TransferResult transfer(const TransferRequest& request, const TransferLimits& limits,
                        const std::atomic<bool>*) {
    TransferResult result;
    if (request.url.substr(0, kFileScheme.size()) != kFileScheme) {
        result.error = "in the browser only file URLs are read at once; others are fetched in the background";
        return result;
    }
    if (!request.post_body.empty()) {
        result.error = "nothing can be posted to a file URL";
        return result;
    }
    const auto path = packaged_path(request.url);
    if (!path) {
        result.error = "a file URL can only name a file packaged with the page";
        return result;
    }
    RegularFile file = read_regular_file(*path, limits.max_body_bytes);
    if (!file.ok()) {
        result.error = fmt::format("{} {}", *path, file.error);
        return result;
    }
    result.body = std::move(file.text);
    result.ok = true;
    return result;
}

bool transfer_supports(std::string_view scheme) {
    return scheme == "file" || scheme == "http" || scheme == "https";
}

}  // namespace platform::services
