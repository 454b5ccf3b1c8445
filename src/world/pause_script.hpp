#pragma once
// PauseScript: the pause button of a level. pause() flips between playing and paused; paused,
// the world creeps on at a hundredth of its speed, the sound is off and the pause panel shows.
// Every level starts unpaused, with full sound, whatever the scene before it left.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace world {

class PauseScript final : public platform::Component {
public:
    static constexpr float kPausedTimeScale = 0.01f;

    template <class V>
    void describe(V& v) {
        v.field("pausemenu", pausemenu);
        v.field("paused", paused);
        v.operation("pause", &PauseScript::pause);
    }
    void start() override;
    void pause();

    platform::Ref<platform::Object> pausemenu;
    bool paused = false;

private:
    void apply(float time_scale, float volume);
};

}  // namespace world
