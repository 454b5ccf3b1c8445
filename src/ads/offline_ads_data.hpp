#pragma once
// OfflineAdsData: one picture of a promoted game: the slot kind it fits, where it is
// downloaded from, and whether the download has finished (a runtime state, which a remote
// text may also set).
#include <memory>
#include <string>

#include "ads/cross_promo_ad_type.hpp"
#include "platform/core/picture.hpp"
#include "platform/reflect/field_traits.hpp"

namespace ads {

struct OfflineAdsData {
    Cross_Promo_Ad_Type adType = Cross_Promo_Ad_Type::Icon;
    std::string downloadingAddress;
    bool adLoaded = false;
    std::shared_ptr<const platform::Picture> adTexture;  // the downloaded picture (not remote data)

    template <class V>
    void describe(V& v) {
        v.field("adType", adType);
        v.field("downloadingAddress", downloadingAddress);
        platform::runtime_field(v, "adLoaded", adLoaded);
    }
};

}  // namespace ads
