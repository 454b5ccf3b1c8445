#include "platform/services/picture_download.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform::services {

namespace {

bool has_prefix_nocase(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(),
                                                   [](char a, char b) { return std::tolower(a) == b; });
}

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
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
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
    return "file://" + file.string();
}

PictureResult PictureDownload::decode(const std::string& bytes, int max_pixels) {
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return {nullptr, "not a picture"};
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > max_pixels) return {nullptr, "picture too large"};
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) return {nullptr, "picture does not decode"};
    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    picture->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return {std::move(picture), {}};
}

void PictureDownload::fetch(const std::string& address, std::function<void(PictureResult)> done) {
    if (worker_.joinable()) worker_.join();
    std::string why;
    auto url = checked_address(address, settings_.allowed_folder, why);
    if (!url) {
        main_thread_.post([done = std::move(done), why] { done({nullptr, why}); });
        return;
    }
    busy_ = true;
    worker_ = std::thread([this, url = *url, done = std::move(done), alive = std::weak_ptr<bool>(alive_)] {
        TransferResult got = transfer({.url = url}, settings_.limits, &cancel_);
        PictureResult result;
        if (!got.ok)
            result.error = got.error.empty() ? "download failed" : got.error;
        else
            result = decode(got.body, settings_.max_pixels);
        main_thread_.post([this, alive, done, result = std::move(result)] {
            if (!alive.lock()) return;
            busy_ = false;
            done(result);
        });
    });
}

}  // namespace platform::services
