#pragma once
// Game_Cross_Promotion_Data: one promoted game: its name, its weight in the random pick, its
// store id, its pictures, and the running sum of weights up to it (recomputed by the dealer
// after the downloads, so a remote value is only a placeholder).
#include <string>
#include <vector>

#include "ads/offline_ads_data.hpp"

namespace ads {

struct Game_Cross_Promotion_Data {
    std::string gameName;
    float promotionFrequency = 0;
    std::string targetLink;
    std::vector<OfflineAdsData> GameAdsData;
    double accumulatedChance = 0;

    template <class V>
    void describe(V& v) {
        v.field("gameName", gameName);
        v.field("promotionFrequency", promotionFrequency);
        v.field("targetLink", targetLink);
        v.field("GameAdsData", GameAdsData);
        v.field("accumulatedChance", accumulatedChance);
    }
};

}  // namespace ads
