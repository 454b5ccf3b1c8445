#pragma once
// Work handed to the main thread by other threads (downloads, HTTP, ad network callbacks).
// post() may be called from any thread; drain() runs the posted work on the main thread at a
// fixed point of the frame. This is the one place with a lock; game code needs none.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs what was posted before the call; work posted while draining waits for the next drain.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace platform
