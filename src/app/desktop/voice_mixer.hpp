#pragma once
// VoiceMixer: the sound the speakers play, mixed in software. It holds the game's clips (mono
// samples at the output rate, each with the stretch it repeats when looped), a fixed pool of
// one-shot voices and one voice per loop slot, whose clip, volume, pitch and pan the game
// changes while it plays (the engine, tyres, rain, ambience, horn...).
//
// Every voice is the same thing: a read position moving through a clip at its pitch, with a
// gain and a pan. A looping voice wraps from its clip's loop end back to its loop start, and
// reads across that seam as if the two ends touched, so a clip cut at whole periods repeats
// without a click. Gain, pan and pitch never jump: gain and pan glide linearly over a few
// milliseconds, pitch eases exponentially. A loop slot given a new clip while it sounds hands
// the old one to a pool voice that fades it out, and the new one fades in.
//
// One-shot volumes come with the master volume already in them (AudioBackend's contract); the
// master volume scales the loops, and pause-all silences everything. Pan runs from -1 (left)
// to 1 (right): the far channel falls to nothing, the near one keeps its level. mix() runs on
// the audio thread and never allocates; the owner serialises calls.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/desktop/loop_output.hpp"
#include "platform/core/name_index.hpp"

namespace app::desktop {

class VoiceMixer {
public:
    static constexpr int kVoices = 24;
    static constexpr float kGainGlideS = 0.01f;  // gain changes take this long end to end
    static constexpr float kPanGlideS = 0.05f;   // a pan from one side to the other takes this long
    static constexpr float kPitchEaseS = 0.03f;  // pitch closes on its target with this time constant

    // A clip and the stretch [loop_start, loop_end) a looping voice repeats (the whole clip when
    // both are 0).
    struct Clip {
        std::vector<float> samples;
        std::size_t loop_start = 0;
        std::size_t loop_end = 0;
    };

    explicit VoiceMixer(int rate) : rate_(rate) {}

    // A loop end past the clip's end is its end; an empty stretch falls back to the whole clip.
    void add_clip(std::string name, std::vector<float> samples, std::size_t loop_start = 0,
                  std::size_t loop_end = 0);
    bool has_clip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    int rate() const { return rate_; }

    // Starts a clip once; the oldest voice makes room when all are busy. False for an unknown clip.
    bool play(std::string_view clip, float volume, float pan = 0);
    // Plays `clip` looped in `slot` at `volume`, `pitch` (1 = as recorded) and `pan`; an empty
    // clip or a volume of 0 fades the slot out.
    void set_loop(Loop slot, std::string_view clip, float volume, float pitch, float pan = 0);
    void set_master(float volume, bool paused);

    // Adds `frames` frames of `channels` interleaved samples into `out` (which it first clears).
    void mix(float* out, int frames, int channels);
    // How many voices (one-shots and loops) have a clip to play now.
    int sounding() const;

private:
    // A value that moves towards its target each sample.
    struct Glide {
        float now = 0;
        float target = 0;
    };
    struct Voice {
        const Clip* clip = nullptr;
        double position = 0;
        bool looping = false;
        Glide gain, pan, pitch{1, 1};
        std::uint64_t started = 0;
    };
    const Clip* find(std::string_view name) const;
    Voice& free_voice();
    // How far gain, pan and pitch move in one sample.
    struct Steps {
        float gain, pan, ease;
    };
    Steps steps() const;
    static void glide(Voice& v, const Steps& step);
    // The voice's next sample (before gain and pan), advancing it; clears its clip at the end.
    static float advance(Voice& v);

    int rate_;
    std::unordered_map<std::string, Clip, platform::StringHash, std::equal_to<>> clips_;
    std::array<Voice, kVoices> voices_{};
    std::array<Voice, static_cast<std::size_t>(Loop::count)> loops_{};
    float master_ = 1;
    bool paused_ = false;
    std::uint64_t started_ = 0;
};

}  // namespace app::desktop
