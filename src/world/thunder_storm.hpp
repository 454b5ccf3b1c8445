#pragma once
// Snow and thunderstorms by level number. One implementation, two members:
//   thundermanager1  passenger modes, reads sceneManager.level:   snow on 1, 4, 11; storm on 5, 6, 12;
//                    thunder sounds on the first audio source of the scene, from where the
//                    lightning struck: a longer cycle strikes farther away, so its thunder comes
//                    later (at the speed of sound) and quieter, and each strike comes from
//                    another side
//   thundermanager   Night Parking, reads sceneManager4.leveled: snow on 2, 3, 4;  storm on 5, 6, 7; silent
// On its first frame a member shows or hides the snow by the level, and on a storm level shows
// the rain and starts the lightning: its own object is the flash, shown by scaling it to 1 and
// hidden by scaling it to 0. Each cycle draws d from 2 to 3.9 s, stays as it was for d, goes
// dark for d and flashes (with thunder, for the member that has it). The level is read once.
// The random numbers come from one engine shared by the storms, seeded for repeatable runs.
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "progress/mode_id.hpp"

namespace world {

struct StormRow {
    std::array<int, 3> snow_levels;
    std::array<int, 3> storm_levels;
    progress::Mode mode;  // whose current level picks the weather
};

class ThunderStorm : public platform::Component {
public:
    static constexpr float kShortest = 2.0f;  // seconds, both ends possible
    static constexpr float kLongest = 3.9f;
    static constexpr std::uint32_t kDefaultSeed = 5489;

    static inline std::mt19937 random{kDefaultSeed};

    // The next cycle's length d and thunder choice t (0 or 1).
    struct Cycle {
        float seconds;
        int thunder;
    };
    static Cycle draw();

    void start() override;

    platform::Ref<platform::Object> rain;
    platform::Ref<platform::Object> Snow;

protected:
    explicit ThunderStorm(const StormRow& row) : row_(row) {}
    template <class V>
    void describe_storm(V& v) {
        v.field("rain", rain);
        v.field("Snow", Snow);
    }
    virtual void thunder(const Cycle& /*cycle*/) {}
    // Runs before the level decides anything (thundermanager1 finds its audio source).
    virtual void prepare() {}

private:
    platform::Sequence flashes();
    void set_flash(bool lit);

    const StormRow& row_;
};

class thundermanager1 final : public ThunderStorm {
public:
    static constexpr float kThunderVolume = 0.7f;
    // Lightning strikes this far away (m): the shortest cycle nearest, the longest farthest.
    static constexpr float kNearestStrikeM = 170;
    static constexpr float kFarthestStrikeM = 600;
    static constexpr float kSpeedOfSound = 343;  // m/s
    // Thunder is heard at full volume from strikes within this distance (m).
    static constexpr float kThunderReachM = 300;
    static const StormRow kRow;

    thundermanager1() : ThunderStorm(kRow) {}
    template <class V>
    void describe(V& v) {
        describe_storm(v);
        v.field("thundersound", thundersound);
        v.field("thunder2", thunder2);
    }

    std::string thundersound, thunder2;
    platform::Ref<platform::audio::AudioSource> audio;  // the scene's first audio source, if any

private:
    void prepare() override;
    void thunder(const Cycle& cycle) override;
    platform::Sequence rumble(std::string clip, platform::Vec3 strike, float delay);

    int strikes_ = 0;
};

class thundermanager final : public ThunderStorm {
public:
    static const StormRow kRow;

    thundermanager() : ThunderStorm(kRow) {}
    template <class V>
    void describe(V& v) {
        describe_storm(v);
    }
};

}  // namespace world
