#pragma once
// carstart: the engine-start button. A level starts silent and without its driving controls:
// 0.16 s after the first frame the master volume goes to 0 and "DrivingCanvas" is hidden.
// start1 (the button) brings the sound back to where it was (silent still when the player has
// turned the sound off), plays the engine-start clip, shrinks the button
// away and half a second later shows the driving controls and removes the button for good.
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace world {

class carstart final : public platform::Component {
public:
    static constexpr float kHoldBack = 0.16f;   // seconds before the controls are held back
    static constexpr float kStartDelay = 0.5f;  // seconds from the press to the controls
    static constexpr float kImpactVolume = 0.7f;

    template <class V>
    void describe(V& v) {
        v.field("impact", impact);
        v.field("audio", audio);
        v.operation("start1", &carstart::start1);
    }
    void start() override;
    void start1();

    platform::Ref<platform::Object> drivingCanvas;  // the object named "DrivingCanvas"
    std::string impact;                             // the engine-start clip
    platform::Ref<platform::audio::AudioSource> audio;

private:
    platform::Sequence hold_back();
    platform::Sequence start_engine();

    platform::SequenceId hold_back_ = 0;
    bool started_ = false;
    float master_before_ = 1;  // the master volume the hold-back found
};

}  // namespace world
