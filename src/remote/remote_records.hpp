#pragma once
// RemoteRecords: writes the three remote texts over the long-lived records, in this order:
// "offlineAdsDealer" over the house-ad dealer, "gameTunner" over the tuning record and
// "adsDataManager" over the ad configuration record, then sets RemoteSetup::isValuesFetched.
//
// Each text is checked whole before its record is touched, so a record is either overwritten
// completely or left as it was. A text that cannot be applied is logged with its key and the
// field at fault, and the records after it are not written (isValuesFetched stays false).
// A record that has no live instance is skipped with a warning.
#include "platform/services/remote_config.hpp"

namespace remote {

class RemoteRecords {
public:
    // Returns whether all three texts were applied.
    static bool apply(const platform::services::RemoteConfig& config);
};

}  // namespace remote
