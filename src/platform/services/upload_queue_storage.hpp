#pragma once
// UploadQueueStorage: where AnalyticsUploader keeps the events it has not sent yet, as one text
// of event lines. The desktop keeps it in a file of the data folder, the browser under one name
// of the page's localStorage, so events wait across runs and page reloads on both. The queue's
// logic (its caps, what counts as damaged) is AnalyticsUploader's; a storage only keeps the text.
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

struct StoredQueue {
    std::optional<std::string> text{};  // nothing: no queue kept (a first run), or it could not be read
    std::string error{};                // why a kept queue could not be read; empty when it was
};

class UploadQueueStorage {
public:
    virtual ~UploadQueueStorage() = default;
    // The kept text; a kept text of more than `max_bytes` is not read (an error).
    virtual StoredQueue load(std::size_t max_bytes) = 0;
    // Replaces the kept text in one step (a crash or a reload finds the old one or the new one);
    // says why it could not, empty when it did. May be called without the uploader's lock.
    virtual std::string save(std::string_view text) = 0;
    // Where the queue is kept, for log lines.
    virtual std::string where() const = 0;
};

// The queue in the file `path`, written to a side file and moved over it.
std::unique_ptr<UploadQueueStorage> make_file_queue_storage(std::filesystem::path path);
// The queue under `name` of `area`, which outlives the storage.
std::unique_ptr<UploadQueueStorage> make_area_queue_storage(StorageArea& area, std::string name);
// This platform's keeping of the queue: the file `path` on the desktop, the page's localStorage
// (under kBrowserQueueName) in the browser.
std::unique_ptr<UploadQueueStorage> make_platform_queue_storage(const std::filesystem::path& path);

inline constexpr std::string_view kBrowserQueueName = "busgame.analytics-queue";

}  // namespace platform::services
