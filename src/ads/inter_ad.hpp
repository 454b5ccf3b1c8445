#pragma once
// InterAd: the full-screen house interstitial's own script: its close button hides it (which
// gives the game back through AdStopGame).
#include "platform/core/component.hpp"

namespace ads {

class InterAd final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.operation("Close", &InterAd::Close);
    }
    void on_enable() override;
    void Close();
};

}  // namespace ads
