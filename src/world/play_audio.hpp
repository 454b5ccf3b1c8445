#pragma once
// playaudio: 1.5 s after its first frame, plays the clip `message` once on its own audio source.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/sequence.hpp"

namespace world {

class playaudio final : public platform::Component {
public:
    static constexpr float kDelay = 1.5f;

    template <class V>
    void describe(V& v) {
        v.field("message", message);
    }
    void start() override { start_sequence(play_later()); }

    std::string message;

private:
    platform::Sequence play_later();
};

}  // namespace world
