#include "progress/counter_screen.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "progress/scene_helpers.hpp"

namespace progress {

namespace {
std::array<std::string, kMaxCounterButtons> numbered(const char* prefix) {
    std::array<std::string, kMaxCounterButtons> out;
    for (int k = 1; k <= kMaxCounterButtons; ++k)
        out[static_cast<std::size_t>(k - 1)] = prefix + std::to_string(k);
    return out;
}
}  // namespace

const std::string& counter_button_name(int level) {
    static const auto names = numbered("b");
    return names[static_cast<std::size_t>(level - 1)];
}

const std::string& counter_lock_name(int level) {
    static const auto names = numbered("lock");
    return names[static_cast<std::size_t>(level - 1)];
}

void CounterScreen::start() {
    const std::int32_t counter = counter_value(world().store(), counter_);
    if (counter >= 2) open_up_to(std::min<std::int32_t>(counter, buttons_));
}

void CounterScreen::open_up_to(int k) {
    for (int j = 2; j <= k && j <= buttons_; ++j) {
        show(b[static_cast<std::size_t>(j - 1)]);
        hide(lock[static_cast<std::size_t>(j - 1)]);
    }
}

}  // namespace progress
