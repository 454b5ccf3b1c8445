/*
 * Keeps one text under a path or a storage name, behind the same KeptText interface. A load gives
 * the text, an error saying why it cannot be used, or neither when nothing was kept. A save
 * replaces the whole text and returns an empty string on success, otherwise the reason.
 */
#include "platform/services/kept_text.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/regular_file.hpp"
#include "platform/store/storage_area.hpp"

namespace platform::services {

namespace {

class FileKeptText final : public KeptText {
public:
    explicit FileKeptText(std::filesystem::path path) : path_(std::move(path)) {}

    StoredText load(std::size_t max_bytes) override {
        RegularFile kept = read_regular_file(path_, max_bytes);
        if (kept.ok()) return {.text = std::move(kept.text)};
        std::error_code ec;
        // A missing file is the normal first run, so it gives neither text nor error.
        if (!std::filesystem::exists(path_, ec)) return {};
        return {.error = fmt::format("the file {}", kept.error)};
    }

    std::string save(std::string_view text) override {
        std::error_code ec;
        // The new text goes to a side file first, so a failed write leaves the previous text
        // intact until the rename replaces it.
        const auto side = path_.string() + ".new";
        if (std::FILE* out = open_regular_file_for_writing(side, false)) {
            const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
            // fclose stands first so that the file is closed even after a short write; its result
            // counts because buffered bytes may fail only when flushed here.
            if (std::fclose(out) != 0 || !written) ec = std::make_error_code(std::errc::io_error);
        } else {
            ec = std::error_code(errno, std::generic_category());
        }
        if (!ec) std::filesystem::rename(side, path_, ec);
        return ec ? ec.message() : std::string();
    }

    std::string where() const override { return path_.string(); }

private:
    std::filesystem::path path_;
};

class AreaKeptText final : public KeptText {
public:
    AreaKeptText(StorageArea& area, std::string name) : area_(area), name_(std::move(name)) {}

    StoredText load(std::size_t max_bytes) override {
        StoredText stored;
        if (area_.read(name_, stored.text) != StorageStatus::ok)
            return {.error = "the storage refuses this page"};
        // A text of exactly max_bytes still passes.
        if (stored.text && stored.text->size() > max_bytes) {
            stored.text.reset();
            stored.error = fmt::format("it is larger than {} bytes", max_bytes);
        }
        return stored;
    }

    std::string save(std::string_view text) override {
        // An empty text removes the entry instead of storing an empty one.
        switch (text.empty() ? area_.remove(name_) : area_.write(name_, text)) {
            case StorageStatus::ok:
                return {};
            case StorageStatus::full:
                return "the browser's storage is full";
            case StorageStatus::refused:
                break;
        }
        return "the browser refuses this page its storage";
    }

    std::string where() const override { return fmt::format("the browser's storage (\"{}\")", name_); }

private:
    // Held by reference, so the area must outlive this object; the browser build passes a
    // function-local static.
    StorageArea& area_;
    std::string name_;
};

}  // namespace

std::unique_ptr<KeptText> make_file_kept_text(std::filesystem::path path) {
    return std::make_unique<FileKeptText>(std::move(path));
}

std::unique_ptr<KeptText> make_area_kept_text(StorageArea& area, std::string name) {
    return std::make_unique<AreaKeptText>(area, std::move(name));
}

}  // namespace platform::services
