#pragma once
// GameTunner: the long-lived, remotely tunable record of mode-unlock data. The first instance
// created becomes Instance and survives scene loads; a later duplicate stays in its scene
// unused. Its rows are overwritten by the remote value "gameTunner" at start-up.
#include <vector>

#include "platform/core/component.hpp"
#include "remote/mode_data.hpp"

namespace remote {

class GameTunner final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("modeData", modeData);
    }

    void on_create() override;

    static inline platform::Ref<GameTunner> Instance;

    // One row per mode lock of the hub, in mode-button order.
    std::vector<ModeData> modeData = std::vector<ModeData>(4);
};

}  // namespace remote
