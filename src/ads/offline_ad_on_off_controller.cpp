/*
 * Fills an image slot with a house ad and turns a tap on it into a visit to a store page. Enabling
 * starts apply(), which draws a game from the dealer, finds its first picture of the slot's kind
 * and waits if that picture is not loaded yet. Picture, remembered link and button listener are
 * then set in one go, so the tap belongs to the game on show.
 */
#include "ads/offline_ad_on_off_controller.hpp"

#include "ads/offline_ad_dealer.hpp"
#include "ads/store_link.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/press_guard.hpp"

namespace ads {

void open_store_page(platform::Component& from, const std::string& link, const std::string& referrer) {
    const auto page = store_page(link, referrer_of(referrer));
    if (!page) {
        platform::log::warning("house ad: no store page for an empty or overlong link ({} characters)",
                               link.size());
        return;
    }
    if (auto* app = from.world().services().app) app->open_url(*page);
}

void OfflineAdOnOffController::on_enable() {
    adTargetImage.reset(object().get_component<platform::ui::Image>());
    start_sequence(apply());
    // apply() can end without touching the image, for instance when the catalogue is empty, so the
    // image is enabled only if it already holds a picture.
    if (auto* image = adTargetImage.get()) image->set_enabled(image->picture != nullptr);
}

platform::Sequence OfflineAdOnOffController::apply() {
    OfflineAdDealer* dealer = OfflineAdDealer::Instance.get();
    if (!dealer || dealer->cross_Promotion_Data.empty()) co_return;
    const auto game = static_cast<std::size_t>(dealer->GetRandomAd());
    if (game >= dealer->cross_Promotion_Data.size()) co_return;
    const auto& pictures = dealer->cross_Promotion_Data[game].GameAdsData;
    // The list size stands for "not found"; the search stops at the first picture of the slot's
    // kind.
    std::size_t which = pictures.size();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].adType == whichAd) {
            which = i;
            break;
        }
    }
    if (which == pictures.size()) co_return;
    // The address identifies the entry: after a replacement the same indexes may still be in range
    // yet lead to a different picture.
    const std::string address = pictures[which].downloadingAddress;
    const std::string link = dealer->cross_Promotion_Data[game].targetLink;
    // Looked up again each time: the catalogue may be replaced while the slot waits, and then
    // the slot stops waiting for an entry that is gone.
    auto entry = [game, which, address]() -> const OfflineAdsData* {
        const OfflineAdDealer* d = OfflineAdDealer::Instance.get();
        if (!d || game >= d->cross_Promotion_Data.size()) return nullptr;
        const auto& list = d->cross_Promotion_Data[game].GameAdsData;
        if (which >= list.size() || list[which].downloadingAddress != address) return nullptr;
        return &list[which];
    };
    // entry() cannot be null here, because the indexes were checked just above and nothing has
    // been awaited since.
    if (!entry()->adLoaded) {
        if (auto* image = adTargetImage.get()) image->set_enabled(false);
        co_await platform::wait_until([&entry] {
            const OfflineAdsData* e = entry();
            return !e || e->adLoaded;
        });
    }
    const OfflineAdsData* picture = entry();
    if (!picture) co_return;
    // Fetched only after the wait, as the image may have gone in the meantime.
    auto* image = adTargetImage.get();
    if (!image) co_return;
    image->picture = picture->adTexture;
    // A new picture is a new ad for the player: presses wait for it as for a panel just shown.
    if (auto* guard = object().get_component<platform::ui::PressGuard>()) guard->restart();
    link_ = link;
    auto* button = object().get_component<platform::ui::Button>();
    if (!button) button = &object().add_component<platform::ui::Button>();
    // The slot is filled anew at each enabling, so old listeners go first; otherwise one tap would
    // open a page for each earlier filling.
    button->on_click.clear();
    button->on_click_listeners.clear();
    button->on_click_listeners.push_back([self = platform::Ref<OfflineAdOnOffController>(this), link] {
        if (self) self->TaskOnClick(link);
    });
    image->set_enabled(image->picture != nullptr);
}

void OfflineAdOnOffController::TaskOnClick(const std::string& link) {
    const auto* app = world().services().app;
    // Without the app service the referrer is an empty string, and open_store_page then has
    // nothing to open the page with.
    open_store_page(*this, link, app ? app->identity().company_name : std::string());
}

}  // namespace ads
