#pragma once
// VoiceMixer: the sound the speakers play, mixed in software. It holds the game's clips (mono
// samples at the output rate), a fixed set of one-shot voices and a few loop slots whose clip,
// volume and pitch the game changes while they play (the engine, tyres, rain, crowd). One-shot volumes
// come with the master volume already in them; the master volume scales the loops, and
// pause-all silences everything. Loop volume changes glide over a few milliseconds so they
// never click. mix() runs on the audio thread and never allocates; the owner serialises calls.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/name_index.hpp"

namespace app::desktop {

enum class Loop : std::uint8_t { engine, tyres, rain, crowd, count };

class VoiceMixer {
public:
    static constexpr int kVoices = 16;

    explicit VoiceMixer(int rate) : rate_(rate) {}

    void add_clip(std::string name, std::vector<float> samples);
    bool has_clip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    int rate() const { return rate_; }

    // Starts a clip once; the oldest voice makes room when all are busy. False for an unknown clip.
    bool play(std::string_view clip, float volume);
    // Plays `clip` looped in `slot` at `volume` and `pitch` (1 = as recorded); an empty clip or
    // a volume of 0 fades the slot out.
    void set_loop(Loop slot, std::string_view clip, float volume, float pitch);
    void set_master(float volume, bool paused);

    // Adds `frames` frames of `channels` interleaved samples into `out` (which it first clears).
    void mix(float* out, int frames, int channels);

private:
    struct Voice {
        const std::vector<float>* clip = nullptr;
        double position = 0;
        float volume = 0;
        std::uint64_t started = 0;
    };
    struct LoopVoice {
        const std::vector<float>* clip = nullptr;
        double position = 0;
        float volume = 0;  // where the volume is now
        float target = 0;  // where it glides to
        float pitch = 1;
    };
    const std::vector<float>* find(std::string_view name) const;

    int rate_;
    std::unordered_map<std::string, std::vector<float>, platform::StringHash, std::equal_to<>> clips_;
    std::array<Voice, kVoices> voices_{};
    std::array<LoopVoice, static_cast<std::size_t>(Loop::count)> loops_{};
    float master_ = 1;
    bool paused_ = false;
    std::uint64_t started_ = 0;
};

}  // namespace app::desktop
