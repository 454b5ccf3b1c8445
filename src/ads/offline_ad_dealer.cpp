/*
 * Fetches the pictures of the promoted games one at a time and prepares the weighted draw between
 * the games. start_up waits for the remote values first, since they may replace the catalogue,
 * then downloads, sums the weights and sets the finished flag. Each answer passes through the
 * single download_ member, which is why GetAdsRoutine awaits one picture before asking for the
 * next. GetRandomAd relies on the running sums that AccumulatedWeights leaves behind.
 */
#include "ads/offline_ad_dealer.hpp"

#include <algorithm>
#include <memory>

#include "ads/ads_data_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/world.hpp"
#include "platform/services/picture_download.hpp"
#include "remote/remote_setup.hpp"

namespace ads {

void OfflineAdDealer::on_create() {
    platform::keep_first_instance(Instance, *this);
    world().services().seeds.seed(rand, "OfflineAdDealer");
}

void OfflineAdDealer::start() {
    if (Instance.get() == this) start_sequence(start_up());
}

platform::Sequence OfflineAdDealer::start_up() {
    co_await platform::wait_until([] { return remote::RemoteSetup::isValuesFetched; });
    co_await GetAdsRoutine();
    AccumulatedWeights();
    downloads_finished_ = true;
}

platform::Sequence OfflineAdDealer::GetAdsRoutine() {
    // Indexes, re-checked at every step: the catalogue is plain data that may be replaced.
    for (std::size_t g = 0; g < cross_Promotion_Data.size(); ++g) {
        for (std::size_t p = 0;
             g < cross_Promotion_Data.size() && p < cross_Promotion_Data[g].GameAdsData.size(); ++p) {
            // GetAdTexture raises the count only when it sends a request, so entries with an empty
            // address do not use up the limit.
            if (fetched_ >= kMaxPictures) {
                platform::log::warning(
                    "house ads: more than {} pictures in the catalogue; the rest are not fetched",
                    kMaxPictures);
                co_return;
            }
            co_await GetAdTexture(g, p);
        }
    }
}

platform::Sequence OfflineAdDealer::GetAdTexture(std::size_t game, std::size_t whichAd) {
    if (game >= cross_Promotion_Data.size() || whichAd >= cross_Promotion_Data[game].GameAdsData.size())
        co_return;
    // Copied by value, because the entry may be replaced during the wait below; the copy is then
    // compared with whatever stands at these indexes.
    const std::string address = cross_Promotion_Data[game].GameAdsData[whichAd].downloadingAddress;
    if (address.empty()) co_return;  // nothing to fetch; the next picture goes on
    auto* downloads = world().services().pictures;
    if (!downloads) co_return;
    ++fetched_;
    // Emptied before the request, so that the wait ends on this picture's answer and not on an
    // earlier one.
    download_.reset();
    downloads->fetch(address,
                     [self = platform::Ref<OfflineAdDealer>(this)](platform::services::PictureResult r) {
                         if (self) self->download_ = std::move(r);
                     });
    co_await platform::wait_until([this] { return download_.has_value(); });
    const platform::services::PictureResult result = std::move(*download_);
    download_.reset();
    // The entry must still be the one the download was for.
    if (game >= cross_Promotion_Data.size() || whichAd >= cross_Promotion_Data[game].GameAdsData.size())
        co_return;
    OfflineAdsData& picture = cross_Promotion_Data[game].GameAdsData[whichAd];
    if (picture.downloadingAddress != address) co_return;
    if (!result.picture) {
        platform::log::info("house ad picture {}: {}", address, result.error);
        // The flag can also arrive as true in the remote text, so a failure clears it; slots then
        // keep waiting instead of taking an empty picture.
        picture.adLoaded = false;
        picture.adTexture.reset();
        co_return;
    }
    picture.adTexture = result.picture;
    picture.adLoaded = true;
    platform::log::info("house ad picture downloaded: {} ({}x{})", address, picture.adTexture->width,
                        picture.adTexture->height);
    if (picture.adType == Cross_Promo_Ad_Type::InterAd) {
        if (auto* c = AdsDataManager::Instance.get()) c->if_Any_Cross_Promo_Inter_Loaded = true;
    }
}

void OfflineAdDealer::AccumulatedWeights() {
    accumulatedFrequency = 0;
    for (auto& game : cross_Promotion_Data) {
        accumulatedFrequency += std::max(0.0f, game.promotionFrequency);
        game.accumulatedChance = accumulatedFrequency;
    }
}

int OfflineAdDealer::GetRandomAd() {
    const double x = std::uniform_real_distribution<double>(0.0, 1.0)(rand) * accumulatedFrequency;
    // Weights 1, 0 and 3 give running sums 1, 1 and 4; a draw of 0.5 makes x = 2, which passes the
    // first two and picks index 2. An empty catalogue yields 0, so the caller has to check the
    // index.
    for (std::size_t i = 0; i < cross_Promotion_Data.size(); ++i) {
        if (cross_Promotion_Data[i].accumulatedChance >= x) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace ads
