#pragma once
// PictureDownload: fetches one picture at a time from an address and decodes it (PNG or JPEG),
// off the main thread; the completion runs on the main thread.
//
// Only http:// and https:// addresses, and file addresses ("file:///absolute/path", or
// "file:relative/path" read from the allowed folder) whose file, after following links, lies
// inside the allowed folder (the shipped content), are fetched: a catalogue from
// outside cannot make the game read other local files. The answer is capped in bytes, the
// picture in pixels, and the transfer in time; anything that breaks a cap, fails or does not
// decode completes as an error.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/main_thread_queue.hpp"
#include "platform/core/picture.hpp"
#include "platform/services/transfer_job.hpp"
#include "platform/services/url_transfer.hpp"

namespace platform::services {

struct PictureDownloadSettings {
    std::filesystem::path allowed_folder;  // file:// addresses must resolve inside it
    TransferLimits limits{.connect_timeout_ms = 3000, .total_timeout_ms = 8000, .max_body_bytes = 2 << 20};
    int max_pixels = 2048 * 2048;
};

struct PictureResult {
    std::shared_ptr<const platform::Picture> picture;  // null on failure
    std::string error;                                 // why it failed
};

class PictureDownload {
public:
    PictureDownload(MainThreadQueue& main_thread, PictureDownloadSettings settings);
    // Stops a transfer in flight and waits for it; its completion is never delivered.
    ~PictureDownload();
    PictureDownload(const PictureDownload&) = delete;
    PictureDownload& operator=(const PictureDownload&) = delete;

    // Starts a download; one that is still running is finished first (its completion comes too).
    void fetch(const std::string& address, std::function<void(PictureResult)> done);
    bool busy() const { return busy_; }

    // The checked address to transfer, or the reason it is refused.
    static std::optional<std::string> checked_address(const std::string& address,
                                                      const std::filesystem::path& allowed_folder,
                                                      std::string& why);
    static PictureResult decode(const std::string& bytes, int max_pixels);

private:
    MainThreadQueue& main_thread_;
    PictureDownloadSettings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    TransferJob job_;
    bool busy_ = false;
};

}  // namespace platform::services
