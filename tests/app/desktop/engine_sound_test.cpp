// The engine as heard: the voice mixer's output, looping a clip with the engine clip's firing
// rate at the revs' pitch, rises in frequency with road speed, in step with the revs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "app/desktop/engine_revs.hpp"
#include "app/desktop/voice_mixer.hpp"

namespace {

using app::desktop::EngineRevs;
using app::desktop::Loop;
using app::desktop::VoiceMixer;

constexpr int kRate = 22050;
constexpr float kFiringHz = 40;  // the engine clip's firing rate, made at EngineRevs::kClipRpm

// One second of the firing tone: a whole number of periods, so it loops without a seam.
std::vector<float> firing_clip() {
    std::vector<float> clip(kRate);
    for (int i = 0; i < kRate; ++i) {
        clip[static_cast<std::size_t>(i)] =
            std::sin(2 * std::numbers::pi_v<float> * kFiringHz * static_cast<float>(i) / kRate);
    }
    return clip;
}

// The revs after cruising at this speed on part throttle, pulled up to it from rest.
EngineRevs cruising(float kmh) {
    EngineRevs revs;
    constexpr float frame = 1.0f / 60;
    for (float v = 0; v < kmh; v += 3 * frame) revs.update(v, 0.5f, false, frame);
    for (int i = 0; i < 120; ++i) revs.update(kmh, 0.5f, false, frame);
    return revs;
}

// Dominant frequency of the mixer's engine loop at these revs, from its rising zero crossings
// over two seconds (after the loop's fade-in).
float heard_hz(const EngineRevs& revs) {
    VoiceMixer mixer(kRate);
    mixer.add_clip("engine", firing_clip());
    mixer.set_loop(Loop::engine, "engine", revs.volume(), revs.pitch());
    std::vector<float> out(static_cast<std::size_t>(kRate) * 2 * 2);
    mixer.mix(out.data(), kRate / 10, 2);  // the fade-in
    mixer.mix(out.data(), kRate * 2, 2);
    int first = -1, last = -1, crossings = 0;
    for (int f = 1; f < kRate * 2; ++f) {
        if (out[static_cast<std::size_t>(f - 1) * 2] < 0 && out[static_cast<std::size_t>(f) * 2] >= 0) {
            if (first < 0) first = f;
            last = f;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return static_cast<float>(crossings - 1) * kRate / static_cast<float>(last - first);
}

TEST(EngineSound, PitchRisesWithRevsOnTheMixersOutput) {
    const EngineRevs slow = cruising(10), fast = cruising(40);
    ASSERT_EQ(slow.gear(), 1);
    ASSERT_EQ(fast.gear(), 3);
    ASSERT_GT(fast.rpm(), slow.rpm());
    const float slow_hz = heard_hz(slow), fast_hz = heard_hz(fast);
    // The output fires at the engine's own rate: three firings a revolution.
    EXPECT_NEAR(slow_hz, kFiringHz * slow.rpm() / EngineRevs::kClipRpm, 0.5f);
    EXPECT_NEAR(fast_hz, kFiringHz * fast.rpm() / EngineRevs::kClipRpm, 0.5f);
    EXPECT_NEAR(fast_hz / slow_hz, fast.rpm() / slow.rpm(), 0.02f);
    EXPECT_GT(fast_hz / slow_hz, 1.3f);
    // Idle is lower still.
    EXPECT_LT(heard_hz(EngineRevs{}), slow_hz);
    std::printf("engine at 10 km/h: %.0f rpm, %.1f Hz; at 40 km/h: %.0f rpm, %.1f Hz (x%.2f)\n", slow.rpm(),
                slow_hz, fast.rpm(), fast_hz, fast_hz / slow_hz);
}

}  // namespace
