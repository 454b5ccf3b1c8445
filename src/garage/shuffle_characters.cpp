#include "garage/shuffle_characters.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/world.hpp"

namespace garage {

namespace {

// A wait of game time that always lasts at least until the next frame.
platform::WaitAwaiter wait_at_least_a_frame(double seconds) {
    return seconds > 0 ? platform::wait_for(seconds) : platform::next_frame();
}

}  // namespace

void ShuffleCharacters::on_create() {
    world().services().seeds.seed(random_, "ShuffleCharacters");
}

void ShuffleCharacters::on_enable() {
    drawn_.reset();
    if (playerImages.empty()) return;
    fillSetup = start_sequence(FillSprite());
    start_sequence(PickRandomPlayer());
}

platform::Sequence ShuffleCharacters::CountTo(float startValue, float target, float duration,
                                              platform::Ref<platform::ui::Image> fill) {
    float timer = 0;
    while (timer < duration) {
        // A hand-over still running after the draw leaves the drawn portrait full.
        if (fill && fill != drawn_)
            fill->fill_amount = startValue + std::clamp(timer / duration, 0.0f, 1.0f) * (target - startValue);
        co_await platform::next_frame();
        timer += world().time().delta_time;
    }
}

platform::Sequence ShuffleCharacters::FillSprite() {
    // The list is read afresh at every hand-over, so a list changed meanwhile is never overrun.
    while (!playerImages.empty()) {
        for (std::size_t k = 0; k < playerImages.size(); ++k) {
            const float d = spriteChangeDuration;
            start_sequence(CountTo(1, 0, d, playerImages[k]));
            start_sequence(CountTo(0, 1, d, playerImages[(k + 1) % playerImages.size()]));
            // While the game stands still the running hand-overs do too; starting more every
            // frame would only pile them up, so the roulette waits for the game to go on.
            if (world().time().time_scale <= 0)
                co_await platform::wait_until([this] { return world().time().time_scale > 0; });
            co_await wait_at_least_a_frame(double{d} * world().time().time_scale);
        }
    }
}

platform::Sequence ShuffleCharacters::PickRandomPlayer() {
    const float low = std::min(minDuration, maxDuration);
    const float high = std::max(minDuration, maxDuration);
    // Both ends may come out: the upper bound of the range is taken just past `high`.
    std::uniform_real_distribution<float> pick(low, std::nextafter(high, std::numeric_limits<float>::max()));
    const float r = pick(random_);
    co_await wait_at_least_a_frame(double{r} * world().time().time_scale);
    stop_sequence(fillSetup);
    for (const auto& image : playerImages) {
        if (image && image->fill_amount > 0) {
            image->fill_amount = 1;
            drawn_ = image;
            break;
        }
    }
}

}  // namespace garage
