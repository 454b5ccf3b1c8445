#include "app/desktop/render_quality.hpp"

#include <array>

namespace app::desktop {

using platform::render::RenderQuality;

namespace {

// The renderer's costs per quality. The shadow pass draws each caster once more, so the caster
// cap keeps the frame's draw calls under 300 in the busiest scenes.
constexpr std::array<QualityPreset, 3> kPresets = {{
    // low: no shadows, the three nearest lights, nothing under about 3 pixels across
    {.shadow_map_size = 0,
     .shadow_radius = 0,
     .shadow_casters = 0,
     .min_fps = 0,
     .detail = {.max_lights = 3, .min_angular_radius = 0.002f}},
    // medium
    {.shadow_map_size = 1024,
     .shadow_radius = 30,
     .shadow_casters = 64,
     .min_fps = 32,
     .detail = {.max_lights = 8, .min_angular_radius = 0}},
    // high
    {.shadow_map_size = 2048,
     .shadow_radius = 42,
     .shadow_casters = 100,
     .min_fps = 24,
     .detail = {.max_lights = 8, .min_angular_radius = 0}},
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
