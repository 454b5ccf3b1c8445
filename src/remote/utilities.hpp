#pragma once
// Utilities: small timed sequences any script may start on one of its own objects (the
// sequence ends when that object goes away), and the weighted pick of a promoted game.
// Waits are in real time, unaffected by the game time scale. Objects, sliders and texts are
// held by Ref: one that is destroyed meanwhile is skipped (and a move towards it ends).
//
//     start_sequence(Utilities::TurnOn_Obejct_For_A_While(Ref<Object>(hint), 0.5f, 2.0f));
#include <functional>
#include <vector>

#include "ads/game_cross_promotion_data.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace remote {

class Utilities {
public:
    using ObjectRef = platform::Ref<platform::Object>;

    // Moves obj to endPoint's position (and rotation unless isPositionOnly), easing out; snaps
    // and ends within 0.05 of it. A journey of zero length snaps at the first step.
    static platform::Sequence Lerping(ObjectRef obj, ObjectRef endPoint, float lerpSpeed,
                                      bool isPositionOnly);
    // Runs a value from start towards end, showing it on the slider and the text (either may be
    // absent), until the caller stops the sequence; with start equal to end it shows end and ends.
    // `time` is the world's time, the source of real time.
    static platform::Sequence Lerping_Float(const platform::Time& time, float start, float end,
                                            float lerpSpeed,
                                            platform::Ref<platform::ui::Slider> showingSlider,
                                            platform::Ref<platform::ui::Text> showingText);
    static platform::Sequence TurnOff_Obejct_After_A_While(ObjectRef obj, float delay);
    static platform::Sequence TurnOn_Obejct_After_A_While(ObjectRef obj, float delay);
    static platform::Sequence TurnOn_Obejct_For_A_While(ObjectRef obj, float initialDelay, float duration);
    static platform::Sequence Call_A_Funtion_After_A_Delay(std::function<void()> CheckMode, float wait);

    // One game picked by weight (promotionFrequency; negative weights count as 0), or null for
    // an empty list.
    static const ads::Game_Cross_Promotion_Data* Get_An_Ad_Based_On_Probablity(
        const std::vector<ads::Game_Cross_Promotion_Data>& listOfGames);
    // The same pick for a given draw r between 0 and the sum of the weights.
    static const ads::Game_Cross_Promotion_Data* pick_by_weight(
        const std::vector<ads::Game_Cross_Promotion_Data>& listOfGames, double r);
};

}  // namespace remote
