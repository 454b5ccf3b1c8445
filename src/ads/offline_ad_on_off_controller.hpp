#pragma once
// OfflineAdOnOffController: a house-ad slot. Each time it is enabled it picks a promoted game by
// weight and shows that game's picture of the slot's kind (waiting for its download if need be);
// a tap opens the game's store page. A slot that never got a picture keeps its image disabled.
#include <string>

#include "ads/cross_promo_ad_type.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/image.hpp"

namespace ads {

class OfflineAdOnOffController final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("whichAd", whichAd);
        v.operation("TaskOnClick", &OfflineAdOnOffController::TaskOnClick);
    }

    void on_enable() override;
    // Opens the store page of the game with application id `link`.
    void TaskOnClick(const std::string& link);

    Cross_Promo_Ad_Type whichAd = Cross_Promo_Ad_Type::Icon;
    platform::Ref<platform::ui::Image> adTargetImage;
    // The game the slot promotes now (empty until a picture was put in).
    const std::string& promoted_link() const { return link_; }

private:
    platform::Sequence apply();
    std::string link_;
};

// Opens the store page of `link` with `referrer` (whitespace removed); an empty or overlong link
// is refused with a log line. Shared by the slots and the 3D promotions.
void open_store_page(platform::Component& from, const std::string& link, const std::string& referrer);

}  // namespace ads
