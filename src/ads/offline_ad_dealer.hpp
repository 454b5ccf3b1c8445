#pragma once
// OfflineAdDealer: the single long-lived record of the house-ad catalogue: the promoted games
// with their weights and pictures, the sum of the weights, and the chance that the fail hook
// prefers the house interstitial. Overwritten by the remote text "offlineAdsDealer".
//
// The first dealer created takes Instance and survives scene loads; a later one destroys its
// own object at once.
#include <vector>

#include "ads/game_cross_promotion_data.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace ads {

class OfflineAdDealer final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("accumulatedFrequency", accumulatedFrequency);
        v.field("corssPrmotionFrequencyOnFail", corssPrmotionFrequencyOnFail);
        v.field("cross_Promotion_Data", cross_Promotion_Data);
    }

    void on_create() override;

    static inline platform::Ref<OfflineAdDealer> Instance;

    float accumulatedFrequency = 0;
    float corssPrmotionFrequencyOnFail = 0;  // percent, 0 to 100
    std::vector<Game_Cross_Promotion_Data> cross_Promotion_Data;
};

}  // namespace ads
