/*
 * Copies remote-configuration texts into three live records, one after another, through a single
 * helper. The first text that fails stops the run, so records written before it keep their new
 * values and the flag is left as it was.
 */
#include "remote/remote_records.hpp"

#include <string_view>

#include "ads/ads_data_manager.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "platform/core/log.hpp"
#include "platform/reflect/record_json.hpp"
#include "remote/game_tunner.hpp"
#include "remote/remote_setup.hpp"

namespace remote {

namespace {

template <class Record>
bool apply_one(const platform::services::RemoteConfig& config, std::string_view key, Record* record) {
    const std::string text = config.get_string(key);
    if (!record) {
        platform::log::warning("remote value \"{}\" has no record to go to; skipped", key);
        // A missing record counts as success, so the later records still get their texts and the
        // flag can become true without this one having been written.
        return true;
    }
    if (auto error = platform::overwrite_from_json(*record, text, key)) {
        platform::log::error(
            "remote value \"{}\" not applied ({}); it and the records after it keep their "
            "scene values",
            key, *error);
        return false;
    }
    return true;
}

}  // namespace

bool RemoteRecords::apply(const platform::services::RemoteConfig& config) {
    if (!apply_one(config, "offlineAdsDealer", ads::OfflineAdDealer::Instance.get())) return false;
    if (!apply_one(config, "gameTunner", GameTunner::Instance.get())) return false;
    if (!apply_one(config, "adsDataManager", ads::AdsDataManager::Instance.get())) return false;
    RemoteSetup::isValuesFetched = true;
    return true;
}

}  // namespace remote
