// The target bay as a player sees it: each parking mode's first level, drawn by the GL renderer
// from a fixed camera over its bay, shows the bay's paint (yellow chevrons and frame on blue)
// inside the bay and none of it on the ground beside it, by day and at night. The pictures are
// written beside the test (bay_<scene>.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/font_atlas.hpp"
#include "app/desktop/gl/gl_renderer.hpp"
#include "app/desktop/png_file.hpp"
#include "app/desktop/ui_draw_list.hpp"
#include "content/gameplay_scene.hpp"
#include "offscreen_gl.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"

namespace {

using namespace platform;
using namespace app::desktop;

constexpr int kW = 480, kH = 360;

struct BayCase {
    const char* scene;
    const char* file;  // of the picture written
};

const BayCase kCases[] = {
    {"parkingmood", "bay_city.png"},
    {"parkingmood 2", "bay_night.png"},
    {"offroadparking", "bay_offroad.png"},
};

// The bay's yellow paint: strongly yellow, whatever the light (day, night, fog) does to its level.
bool marking(const std::uint8_t* p) {
    return p[0] > 60 && p[1] > 0.55 * p[0] && p[2] < 0.45 * p[1];
}

class BayMarkingTest : public desktop_test::OffscreenGl<::testing::TestWithParam<BayCase>> {
protected:
    void SetUp() override { open("bay marking test", kW, kH, kW, kH); }
};

TEST_P(BayMarkingTest, TheTargetBaysPaintShowsInsideTheBayAndNotBesideIt) {
    content_test::GameplayWorld scene;
    ASSERT_TRUE(scene.load(GetParam().scene));
    World& world = scene.tw.world();
    scene.tw.at("/allLevels/L1").set_active(true);
    const Object& spot = scene.tw.at("/allLevels/L1/ParkingSpot");
    const Vec3 centre = spot.transform().position();
    const Vec3 ahead = spot.transform().forward();

    // 14 m up and 6 m back from the bay's middle, looking down at it along the bay.
    render::Camera* camera = render::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    const Vec3 eye = centre - ahead * 6.0f + Vec3{0, 14, 0};
    camera->transform().set_position(eye);
    camera->transform().set_rotation(Quat::look_rotation(centre - eye));

    DrawList list;
    const float aspect = static_cast<float>(kW) / kH;
    list.build(world, aspect);
    UiDrawList ui(*font_);
    const int calls = renderer_->draw(list, world.services().render, ui, kW, kH);
    EXPECT_LT(calls, 300);
    std::vector<std::uint8_t> rgba;
    renderer_->read_pixels(kW, kH, rgba);
    write_png(GetParam().file, kW, kH, rgba);

    // Pixels inside the bay (well in from its edges) and on the ground beyond its sides.
    const Vec3 right = Vec3{ahead.z, 0, -ahead.x};  // the bay's right, on the ground
    const auto pixel_at = [&](const Vec3& world_point) -> const std::uint8_t* {
        const Vec3 v = camera->world_to_viewport(world_point, aspect);
        const int x = static_cast<int>(v.x * kW), y = static_cast<int>((1 - v.y) * kH);
        if (v.z <= 0 || x < 0 || y < 0 || x >= kW || y >= kH) return nullptr;
        return &rgba[static_cast<std::size_t>(y * kW + x) * 4];
    };
    int inside = 0, inside_marked = 0, beside = 0, beside_marked = 0;
    for (float along = -6; along <= 6; along += 0.25f) {
        for (float across = -1.2f; across <= 1.2f; across += 0.2f) {
            if (const auto* p = pixel_at(centre + ahead * along + right * across)) {
                ++inside;
                inside_marked += marking(p);
            }
        }
        for (float side : {-1.0f, 1.0f}) {
            for (float across = 6; across <= 9; across += 0.5f) {
                if (const auto* p = pixel_at(centre + ahead * along + right * (side * across))) {
                    ++beside;
                    beside_marked += marking(p);
                }
            }
        }
    }
    ASSERT_GT(inside, 200) << "the bay is in the picture";
    ASSERT_GT(beside, 100) << "the ground beside it is too";
    EXPECT_GT(inside_marked, inside / 5)
        << inside_marked << " of " << inside << " pixels in the bay are its paint";
    EXPECT_LT(beside_marked, beside / 50) << beside_marked << " of " << beside << " pixels beside the bay";
}

INSTANTIATE_TEST_SUITE_P(ParkingModes, BayMarkingTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(4, name.size() - 8);  // bay_<this>.png
});

}  // namespace
