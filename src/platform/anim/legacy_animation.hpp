#pragma once
// LegacyAnimation: plays named clips on request (doors, barriers, a waving arm). play() starts a
// clip from its beginning, replacing the one playing; a clip that does not loop stops at its
// end holding the last pose. With "play_automatically", the clip named "clip" starts when the
// component starts.
//   { "type": "LegacyAnimation", "clip": "Idle", "play_automatically": true,
//     "clips": [ { "name": "Idle", "loop": true, "curves": [ ... ] }, { "name": "Open", ... } ] }
// Clips are bound to their objects on first use. Events call operations of the object's
// components and reach on_event listeners.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/anim/clip_binding.hpp"
#include "platform/anim/clip_player.hpp"
#include "platform/core/component.hpp"

namespace platform::anim {

class LegacyAnimation : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("clips", clips_);
        v.field("clip", default_clip);
        v.field("play_automatically", play_automatically);
        v.operation("Play", &LegacyAnimation::play);
        v.operation("Stop", &LegacyAnimation::stop);
    }

    void start() override;
    void update() override;

    // Plays the named clip from its start (empty: the default clip); an unknown name does nothing.
    void play(std::string_view name);
    void stop() { player_.stop(); }
    bool is_playing() const { return player_.playing(); }
    bool is_playing(std::string_view name) const;
    // The clip playing or last played ("" if none).
    std::string_view current_clip() const;
    float time() const { return player_.time(); }

    // A clip by name, to read or adjust (loop, length); nullptr if absent.
    AnimationClip* clip(std::string_view name);
    std::size_t clip_count() const { return clips_.size(); }

    void on_event(ClipEventListener listener) { listeners_.push_back(std::move(listener)); }

    std::string default_clip;
    bool play_automatically = true;

private:
    void bind();

    std::vector<AnimationClip> clips_;  // fixed once bound: bindings point into it
    std::vector<ClipBinding> bindings_;
    std::vector<ClipEventListener> listeners_;
    ClipPlayer player_;
};

}  // namespace platform::anim
