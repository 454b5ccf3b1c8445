/*
 * Turns an address into a decoded picture in three steps: the address is checked, the transfer job
 * fetches it, and the body is decoded in the job's completion. The result then crosses to the main
 * thread through the queue, where the caller's callback runs. A refused address skips the transfer
 * but is reported through the same queue. A shared alive flag, held weakly by each transfer's
 * completion, keeps a result that arrives after destruction from touching the object.
 */
#include "platform/services/picture_download.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/services/picture_decoder.hpp"

namespace platform::services {

namespace {

bool has_prefix_nocase(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(),
                                                   [](char a, char b) { return std::tolower(a) == b; });
}

// Compares whole path components, so "/data/content2/a.png" is not inside "/data/content" although
// the text starts the same. Both paths must already be canonical, since ".." and links are not
// resolved here.
bool lies_inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // a trailing separator
        if (f == file.end() || *f != *d) return false;
    }
    return true;
}

}  // namespace

PictureDownload::PictureDownload(MainThreadQueue& main_thread, PictureDownloadSettings settings)
    : main_thread_(main_thread), settings_(std::move(settings)) {}

PictureDownload::~PictureDownload() {
    job_.cancel();
    job_.wait();
}

std::optional<std::string> PictureDownload::checked_address(const std::string& address,
                                                            const std::filesystem::path& allowed_folder,
                                                            std::string& why) {
    if (has_prefix_nocase(address, "https://") || has_prefix_nocase(address, "http://")) return address;
    if (!has_prefix_nocase(address, "file:")) {
        why = "only http(s):// and file: addresses are fetched";
        return std::nullopt;
    }
    // "file:///absolute/path", or "file:relative/path" inside the allowed folder.
    const bool absolute = has_prefix_nocase(address, "file://");
    const std::string path_text = address.substr(absolute ? 7 : 5);
    if (path_text.empty() || (absolute != (path_text.front() == '/')) ||
        path_text.find('%') != std::string::npos) {
        why = "a file address needs a plain path";
        return std::nullopt;
    }
    std::error_code file_error, folder_error;
    const std::filesystem::path path =
        absolute ? std::filesystem::path(path_text) : allowed_folder / path_text;
    const auto file = std::filesystem::canonical(path, file_error);  // follows links
    const auto folder = std::filesystem::canonical(allowed_folder, folder_error);
    if (file_error || folder_error || allowed_folder.empty() || !lies_inside(file, folder) ||
        !std::filesystem::is_regular_file(file)) {
        why = "the file is not inside the shipped content folder";
        return std::nullopt;
    }
    // The resolved path is returned, so the transfer gets the path that was checked and not the
    // one the caller wrote.
    return "file://" + file.string();
}

PictureResult PictureDownload::decode(const std::string& bytes, int max_pixels) {
    std::string error;
    auto decoded = decode_picture(bytes, error);  // PNG only: the bytes come from outside
    if (!decoded) return {nullptr, error};
    // Widened before multiplying so the product cannot overflow an int. With the default cap of
    // 4194304, 4096x1024 just passes and 4096x1025 is refused.
    if (static_cast<long long>(decoded->width) * decoded->height > max_pixels)
        return {nullptr, "picture too large"};
    auto picture = std::make_shared<platform::Picture>();
    picture->width = decoded->width;
    picture->height = decoded->height;
    picture->rgba = std::move(decoded->rgba);
    return {std::move(picture), {}};
}

void PictureDownload::fetch(const std::string& address, std::function<void(PictureResult)> done) {
    job_.wait();
    std::string why;
    auto url = checked_address(address, settings_.allowed_folder, why);
    if (!url) {
        main_thread_.post([done = std::move(done), why] { done({nullptr, why}); });
        return;
    }
    busy_ = true;
    job_.start(
        {.url = *url}, settings_.limits,
        [this, done = std::move(done), alive = std::weak_ptr<bool>(alive_)](const TransferResult& got) {
            PictureResult result;
            if (!got.ok)
                result.error = got.error.empty() ? "download failed" : got.error;
            else
                result = decode(got.body, settings_.max_pixels);
            main_thread_.post([this, alive, done, result = std::move(result)] {
                if (!alive.lock()) return;
                // Cleared before the callback, which may therefore call fetch again and see its
                // own busy state.
                busy_ = false;
                done(result);
            });
        });
}

}  // namespace platform::services
