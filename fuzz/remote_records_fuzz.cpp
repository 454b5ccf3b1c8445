// The JSON reader that overwrites only the fields present, on the three records the remote
// texts go to ("offlineAdsDealer", "gameTunner", "adsDataManager"). Each input is given to all
// three: it is either applied or refused whole, never a crash or undefined behaviour; a text
// holding a NUL byte is never applied.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/ads_data_manager.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "platform/reflect/record_json.hpp"
#include "remote/game_tunner.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ads::OfflineAdDealer dealer;
    remote::GameTunner tunner;
    ads::AdsDataManager ads;
    const bool applied = !platform::overwrite_from_json(dealer, text, "offlineAdsDealer");
    (void)platform::overwrite_from_json(tunner, text, "gameTunner");
    (void)platform::overwrite_from_json(ads, text, "adsDataManager");
    if (applied && text.find('\0') != std::string_view::npos) __builtin_trap();
    return 0;
}
