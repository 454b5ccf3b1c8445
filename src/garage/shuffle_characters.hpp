#pragma once
// ShuffleCharacters: the multiplayer lobby's opponent roulette. Each time its object is enabled
// it starts two timed sequences side by side: the roulette (FillSprite), in which the
// portraits hand over to one another in turn, each draining while the next one fills over
// spriteChangeDuration seconds, round and round; and the draw (PickRandomPlayer), which after a
// random time between minDuration and maxDuration stops the roulette and fills completely the
// first portrait that shows anything. Nothing reads the result.
//
// The roulette goes round the portraits the list really has; an empty list starts nothing.
// Every wait lasts at least one frame, so zero durations cannot hold up a frame. A hand-over
// still running when the draw comes carries on, but no longer writes the drawn portrait, so
// the draw always ends with that portrait full.
#include <random>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/image.hpp"

namespace garage {

class ShuffleCharacters final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("playerImages", playerImages);
        v.field("minDuration", minDuration);
        v.field("maxDuration", maxDuration);
        v.field("spriteChangeDuration", spriteChangeDuration);
    }

    void on_create() override;
    void on_enable() override;

    // Moves the fill amount of `fill` from startValue towards target over `duration` seconds of
    // game time, one step per frame; the last value written is that of the last frame that
    // started before `duration` was reached.
    platform::Sequence CountTo(float startValue, float target, float duration,
                               platform::Ref<platform::ui::Image> fill);

    std::vector<platform::Ref<platform::ui::Image>> playerImages;
    float minDuration = 0;               // seconds
    float maxDuration = 0;               // seconds
    float spriteChangeDuration = 0;      // seconds of one hand-over
    platform::SequenceId fillSetup = 0;  // the running roulette

private:
    platform::Sequence FillSprite();
    platform::Sequence PickRandomPlayer();

    std::mt19937 random_;                       // seeded on creation from the run's seeds
    platform::Ref<platform::ui::Image> drawn_;  // the portrait the draw filled, once it has
};

}  // namespace garage
