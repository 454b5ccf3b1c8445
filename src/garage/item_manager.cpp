/*
 * The balance lives in TotalScore; the label and the store are both written from it, so it has to
 * be updated before either.
 */
#include "garage/item_manager.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/world.hpp"
#include "platform/store/key_value_store.hpp"
#include "progress/progress_keys.hpp"

namespace garage {

void ItemManager::start() {
    TotalScore = world().store().get_int(progress::keys::Coins);
    show();
}

void ItemManager::AddScore(int value) {
    // The balance saturates instead of wrapping round to a negative number.
    const std::int64_t sum = std::int64_t{TotalScore} + value;
    // The sum is 64-bit, so 2147483647 + 1 gives 2147483648 and is clamped back to 2147483647.
    TotalScore = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    show();
    world().store().set_int(progress::keys::Coins, TotalScore);
}

void ItemManager::show() {
    if (ScoreText) ScoreText->text = std::to_string(TotalScore);
}

}  // namespace garage
