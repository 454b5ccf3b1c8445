#pragma once
// PlayAreaLockManager: the shared implementation of the play-area lock managers
// (playarealockmanager .. playarealockmanager3), one in a gameplay scene that uses progress
// counters. Five seconds of game time after the scene starts `time1` becomes 5. The unlock step
// raises the mode's counter to the current level + 1 once the level has no targets left;
// members 1..3 run it every frame from then on, the passenger member only when the drop-off
// sequence calls it. Each member's row (kRow, in the .cpp) names its mode, whose current level
// and counter it reads.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/sequence.hpp"
#include "progress/mode_id.hpp"
#include "progress/progress_keys.hpp"

namespace progress {

struct PlayAreaLockManagerRow {
    Mode mode;  // a mode with a progress counter
};

class PlayAreaLockManager : public platform::Component {
public:
    explicit PlayAreaLockManager(const PlayAreaLockManagerRow& row);

    template <class V>
    void describe(V& v) {
        v.field("time1", time1);
        v.operation("unlockcheck", &PlayAreaLockManager::unlockcheck);
    }

    void start() override;
    void unlockcheck();

    std::int32_t time1 = 0;

private:
    platform::Sequence start_delay();

    const std::int32_t& current_level_;
    const ProgressCounter& counter_;
};

// A member that runs the unlock step every frame once the start delay has passed.
template <class Self>
class PerFramePlayAreaLockManager : public PlayAreaLockManager {
public:
    PerFramePlayAreaLockManager() : PlayAreaLockManager(Self::kRow) {}
    void update() override {
        if (time1 == 5) unlockcheck();
    }
};

// Passenger levels: run by the drop-off sequence.
class playarealockmanager final : public PlayAreaLockManager {
public:
    static const PlayAreaLockManagerRow kRow;
    playarealockmanager() : PlayAreaLockManager(kRow) {}
};

// City Parking variable, counter "unlocks".
class playarealockmanager1 final : public PerFramePlayAreaLockManager<playarealockmanager1> {
public:
    static const PlayAreaLockManagerRow kRow;
};

// Offroad Parking variable, counter "unlockss".
class playarealockmanager2 final : public PerFramePlayAreaLockManager<playarealockmanager2> {
public:
    static const PlayAreaLockManagerRow kRow;
};

// City Parking variable, counter "unlocks" (a second scene's copy).
class playarealockmanager3 final : public PerFramePlayAreaLockManager<playarealockmanager3> {
public:
    static const PlayAreaLockManagerRow kRow;
};

}  // namespace progress
