#pragma once
// ModeData: one row of the tuning record, belonging to one mode lock of the mode hub.
#include <cstdint>
#include <string>

namespace remote {

struct ModeData {
    std::string modeName;
    bool isModeUnlocked = false;
    std::int32_t modeUnlockLevels = 0;

    template <class V>
    void describe(V& v) {
        v.field("modeName", modeName);
        v.field("isModeUnlocked", isModeUnlocked);
        v.field("modeUnlockLevels", modeUnlockLevels);
    }
};

}  // namespace remote
