#pragma once
// TransferJob: one URL transfer (url_transfer.hpp) run in the background, so a slow or broken
// server never holds a frame. `done` gets the result exactly once:
//   desktop: on the job's own worker thread, which runs the blocking transfer;
//   browser: on the main thread, from the page's event loop, when fetch() settles.
// Either way the caller posts what it needs to its MainThreadQueue from `done`. One transfer at
// a time: start() waits for the one before. cancel() asks the one under way to stop (its result
// says cancelled); the destructor cancels and waits, after which `done` is never called.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/services/url_transfer.hpp"

namespace platform::services {

class TransferJob {
public:
    using Done = std::function<void(TransferResult)>;

    TransferJob() = default;
    ~TransferJob();
    TransferJob(const TransferJob&) = delete;
    TransferJob& operator=(const TransferJob&) = delete;

    void start(TransferRequest request, TransferLimits limits, Done done);
    void cancel();
    // Until the transfer under way has delivered its result (nothing to wait for in the browser,
    // where results arrive between frames).
    void wait();

#ifdef __EMSCRIPTEN__
    struct Flight;  // what a transfer shares with the browser's callbacks

private:
    std::shared_ptr<Flight> flight_;
#else
private:
    std::atomic<bool> cancel_{false};
    std::thread worker_;
#endif
};

}  // namespace platform::services
