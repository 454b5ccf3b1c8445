#pragma once
// KeptText: one small text that the analytics keeps across runs (the events not uploaded yet,
// the instance id). The desktop keeps it in a file of the data folder, the browser under one name
// of the page's localStorage, so it lasts across runs and page reloads on both. What the text
// means (the queue's caps, what counts as damaged) is its user's; a KeptText only keeps it.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class StorageArea;
}

namespace platform::services {

struct StoredText {
    std::optional<std::string> text{};  // nothing: no queue kept (a first run), or it could not be read
    std::string error{};                // why a kept queue could not be read; empty when it was
};

class KeptText {
public:
    virtual ~KeptText() = default;
    // The kept text; a kept text of more than `max_bytes` is not read (an error).
    virtual StoredText load(std::size_t max_bytes) = 0;
    // Replaces the kept text in one step (a crash or a reload finds the old one or the new one);
    // says why it could not, empty when it did. May be called without the uploader's lock.
    virtual std::string save(std::string_view text) = 0;
    // Where the queue is kept, for log lines.
    virtual std::string where() const = 0;
};

// The queue in the file `path`, written to a side file and moved over it.
std::unique_ptr<KeptText> make_file_kept_text(std::filesystem::path path);
// The queue under `name` of `area`, which outlives the storage.
std::unique_ptr<KeptText> make_area_kept_text(StorageArea& area, std::string name);
// This platform's keeping of a text: the file `path` on the desktop, the page's localStorage
// under `browser_name` in the browser.
std::unique_ptr<KeptText> make_platform_kept_text(const std::filesystem::path& path,
                                                  std::string_view browser_name);

}  // namespace platform::services
