#pragma once
// AudioSource: a place in the scene that plays clips, through the world's AudioMixer (so the
// master volume and pause-all apply). Scripts that play a sound "on their audio source" hold
// one of these; its `volume` scales every clip it plays.
//   { "type": "AudioSource", "clip": "thunder", "volume": 1 }
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform::audio {

class AudioSource : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("clip", clip);
        v.field("volume", volume);
        v.operation("Play", [](AudioSource& source) { source.play(); });  // from buttons and clip events
    }

    // `clip_name` once at `scale` times this source's volume; nothing without a mixer.
    void play_one_shot(std::string_view clip_name, float scale = 1.0f) const;
    // `clip_name` once, heard as coming from `where` (see AudioMixer::play_at).
    void play_at(std::string_view clip_name, float scale, const Vec3& where, float reach) const;
    // `clip_name` once, heard as coming from this source's object, at the mixer's default reach.
    void play_placed(std::string_view clip_name, float scale = 1.0f) const;
    // The source's own clip once.
    void play() const { play_one_shot(clip); }

    std::string clip;
    float volume = 1;
};

}  // namespace platform::audio
