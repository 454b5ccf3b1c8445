/*
 * Runs each transfer on a worker thread, joined before the next starts.
 */
#include "platform/services/transfer_job.hpp"

namespace platform::services {

TransferJob::~TransferJob() {
    cancel();
    wait();
}

void TransferJob::start(TransferRequest request, TransferLimits limits, Done done) {
    wait();
    // Cleared only after wait(), or a cancelled transfer still running could miss its request to
    // stop.
    cancel_ = false;
    worker_ = std::thread([this, request = std::move(request), limits, done = std::move(done)] {
        done(transfer(request, limits, &cancel_));
    });
}

void TransferJob::cancel() {
    cancel_ = true;
}

void TransferJob::wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace platform::services
