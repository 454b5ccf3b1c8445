#include "app/desktop/render_quality.hpp"

#include <array>

namespace app::desktop {

using platform::render::RenderQuality;

namespace {

// The renderer's costs per quality. The shadow pass draws each caster once more, so the caster
// cap keeps the frame's draw calls under 300 in the busiest scenes.
constexpr std::array<QualityPreset, 3> kPresets = {{
    // low: no shadows, the three nearest lights, nothing under about 3 pixels across
    {0, 0, 0, 0, {3, 0.002f}},
    {1024, 30, 64, 32, {8, 0}},   // medium
    {2048, 42, 100, 24, {8, 0}},  // high
}};

}  // namespace

const QualityPreset& quality_preset(RenderQuality quality) {
    return kPresets[static_cast<std::size_t>(quality)];
}

QualityGovernor::QualityGovernor(std::optional<RenderQuality> fixed)
    : quality_(fixed.value_or(RenderQuality::high)), settled_(fixed.has_value()) {}

void QualityGovernor::choose(std::optional<RenderQuality> fixed) {
    *this = QualityGovernor(fixed);
}

void QualityGovernor::scene_loaded() {
    skip_ = kWarmUp;
    window_time_ = 0;
    window_frames_ = 0;
}

void QualityGovernor::frame(double seconds, bool drew_scene) {
    if (settled_ || !drew_scene) return;
    if (skip_ > 0) {
        skip_ -= seconds;
        return;
    }
    window_time_ += seconds;
    ++window_frames_;
    if (window_time_ < kWindow) return;
    const double fps = window_frames_ / window_time_;
    measured_ += window_time_;
    window_time_ = 0;
    window_frames_ = 0;
    if (fps < quality_preset(quality_).min_fps && quality_ != RenderQuality::low) {
        quality_ = static_cast<RenderQuality>(static_cast<int>(quality_) - 1);
        // Measure the new level afresh: its first frames still pay for the old one.
        scene_loaded();
        measured_ = 0;
    }
    if (quality_ == RenderQuality::low || measured_ >= kMeasured) settled_ = true;
}

}  // namespace app::desktop
