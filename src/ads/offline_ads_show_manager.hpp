#pragma once
// OfflineAdsShowManager: a long-lived holder of the full-screen house-ad object and the pictures
// and links of the five house interstitials (scene data nothing reads); its one operation opens
// a link. OfflineAdsManager carries no behaviour.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace ads {

class OfflineAdsShowManager final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("OfflineInterAd", OfflineInterAd);
        v.field("pictures", pictures);
        v.field("links", links);
        v.operation("TaskOnClick", &OfflineAdsShowManager::TaskOnClick);
    }

    void on_create() override;
    // Opens `link` in the system browser, as it stands.
    void TaskOnClick(const std::string& link);

    static inline platform::Ref<OfflineAdsShowManager> Instance;
    platform::Ref<platform::Object> OfflineInterAd;
    std::vector<std::string> pictures;  // pause, loading, fail, complete, exit
    std::vector<std::string> links;
};

class OfflineAdsManager final : public platform::Component {};

}  // namespace ads
