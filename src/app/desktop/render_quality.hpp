#pragma once
// What each render quality spends (QualityPreset, one table in render_quality.cpp), and the
// QualityGovernor that picks the quality on its own while the player leaves it automatic: it
// starts high and drops a level whenever the frames of a measuring window come slower than
// that level's floor, for the first seconds of drawn 3D frames only, so the game settles on a
// quality instead of flickering between two.
#include <optional>

#include "app/desktop/draw_list.hpp"

#include "platform/render/render_quality.hpp"

namespace app::desktop {

struct QualityPreset {
    int shadow_map_size;  // texels a side; 0: no sun shadows
    float shadow_radius;  // metres around the view's near part the shadow map covers
    int shadow_casters;   // nearest objects drawn into the shadow map, at most
    float min_fps;        // the automatic choice drops below this level when frames are slower
    DetailSetup detail;   // lights kept, and how small a far object may be before it is left out
};

const QualityPreset& quality_preset(platform::render::RenderQuality quality);

class QualityGovernor {
public:
    // `fixed`: the player's (or the command line's) choice, which is never changed.
    explicit QualityGovernor(std::optional<platform::render::RenderQuality> fixed);

    platform::render::RenderQuality quality() const { return quality_; }
    // Follows a new choice from the settings (nullopt: automatic again, measured afresh).
    void choose(std::optional<platform::render::RenderQuality> fixed);
    // One drawn frame that took `seconds`; false when it was not a 3D frame (menus without a
    // camera do not count).
    void frame(double seconds, bool drew_scene);
    // A scene has just loaded: its first frames (uploads, the long loading frame) are skipped.
    void scene_loaded();
    bool settled() const { return settled_; }

private:
    static constexpr double kWarmUp = 1.0;    // seconds of frames skipped (loading, first uploads)
    static constexpr double kWindow = 1.5;    // seconds of frames averaged per decision
    static constexpr double kMeasured = 9.0;  // seconds after which the choice stays

    platform::render::RenderQuality quality_;
    bool settled_;
    double skip_ = kWarmUp;
    double measured_ = 0;
    double window_time_ = 0;
    int window_frames_ = 0;
};

}  // namespace app::desktop
