#pragma once
// OfflineAdDealer: the single long-lived record of the house-ad catalogue: the promoted games
// with their weights and pictures, the sum of the weights, and the chance that the fail hook
// prefers the house interstitial. Overwritten by the remote text "offlineAdsDealer".
//
// Once the remote values have been applied it downloads every picture, one after another (empty
// addresses are skipped; kMaxPictures, far above any real catalogue, only bounds a hostile one), then sums
// the weights. A slot picks a game by weight (GetRandomAd). Negative weights count as 0. The first dealer
// created takes Instance and survives scene loads; a later one destroys its own object at once.
#include <cstddef>
#include <optional>
#include <random>
#include <vector>

#include "ads/cross_promo_ad_type.hpp"
#include "ads/game_cross_promotion_data.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/services/picture_download.hpp"

namespace ads {

class OfflineAdDealer final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("accumulatedFrequency", accumulatedFrequency);
        v.field("corssPrmotionFrequencyOnFail", corssPrmotionFrequencyOnFail);
        v.field("cross_Promotion_Data", cross_Promotion_Data);
        v.operation("AccumulatedWeights", &OfflineAdDealer::AccumulatedWeights);
    }

    void on_create() override;
    void start() override;

    int GetRandomAd();
    void AccumulatedWeights();
    platform::Sequence GetAdsRoutine();
    // Downloads picture `whichAd` of `offlineAdsData` (a game's GameAdsData).
    platform::Sequence GetAdTexture(std::size_t game, std::size_t whichAd);

    // Makes the picks reproducible (tests).
    void seed(unsigned value) { rand.seed(value); }
    bool downloads_finished() const { return downloads_finished_; }

    static constexpr std::size_t kMaxPictures = 500;
    static inline platform::Ref<OfflineAdDealer> Instance;

    float accumulatedFrequency = 0;
    float corssPrmotionFrequencyOnFail = 0;  // percent, 0 to 100
    std::mt19937 rand;                       // seeded on creation from the run's seeds
    std::vector<Game_Cross_Promotion_Data> cross_Promotion_Data;

private:
    platform::Sequence start_up();
    std::optional<platform::services::PictureResult> download_;  // the answer of the running download
    std::size_t fetched_ = 0;
    bool downloads_finished_ = false;
};

}  // namespace ads
