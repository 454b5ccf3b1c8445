#pragma once
// LoadingAds: the intermediate loading scene's hop to build index 1: after 4 seconds of game
// time on the first visit of a run, at once on later visits.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/sequence.hpp"

namespace ads {

class LoadingAds final : public platform::Component {
public:
    void start() override;

    static inline std::int32_t checkLoading = 0;  // non-zero once the hop has been made this run

private:
    platform::Sequence hop();
};

}  // namespace ads
