// The GL renderer against a known scene: a lit box on a plane in linear fog, drawn off screen
// and read back. Every pixel away from an edge is compared with the colour the lighting and
// fog formulas give for what its ray hits (the sky's clear colour when it hits nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/font_atlas.hpp"
#include "app/desktop/gl/gl_renderer.hpp"
#include "app/desktop/sdl_window.hpp"
#include "app/desktop/ui_draw_list.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/test_world.hpp"

namespace {

using namespace platform;
using namespace platform::render;
using namespace app::desktop;

constexpr int kW = 320, kH = 240;
constexpr Color kBackground{0.1f, 0.2f, 0.4f, 1};
constexpr Color kFog{0.6f, 0.7f, 0.8f, 1};
constexpr Color kGround{0.5f, 0.5f, 0.5f, 1};
constexpr Color kBox{0.8f, 0.15f, 0.1f, 1};
constexpr float kAmbient = 0.2f, kFogStart = 5, kFogEnd = 60;
constexpr Vec3 kBoxCentre{0, 1, 10}, kBoxHalf{1, 1, 1};

struct Hit {
    int what = 0;  // 0 sky, 1 ground, 2 box face (2 + axis)
    Vec3 point, normal;
    Color albedo;
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = SdlWindow::open({"renderer test", kW, kH, false, true, true});
        ASSERT_NE(window_, nullptr) << "no display or no OpenGL 3.3 core context";
        font_ = FontAtlas::load_default();
        ASSERT_TRUE(font_);
        renderer_ = std::make_unique<gl::GlRenderer>(*font_, "content");
        ASSERT_TRUE(renderer_->valid());
        renderer_->use_offscreen(kW, kH);
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    std::unique_ptr<SdlWindow> window_;
    std::optional<FontAtlas> font_;
    std::unique_ptr<gl::GlRenderer> renderer_;
};

Hit trace(const Vec3& eye, const Vec3& dir) {
    Hit best;
    float nearest = 1e9f;
    if (dir.y < -1e-4f) {
        const float t = -eye.y / dir.y;
        const Vec3 p = eye + dir * t;
        if (std::abs(p.x) < 20 && std::abs(p.z) < 40 && t < nearest) {
            nearest = t;
            best = {1, p, {0, 1, 0}, kGround};
        }
    }
    // Slab test against the box; the entering slab names the face.
    float t_in = -1e9f, t_out = 1e9f;
    int axis = 0;
    const float o[3] = {eye.x - kBoxCentre.x, eye.y - kBoxCentre.y, eye.z - kBoxCentre.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float h[3] = {kBoxHalf.x, kBoxHalf.y, kBoxHalf.z};
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-6f) {
            if (std::abs(o[a]) > h[a]) return best;
            continue;
        }
        float t0 = (-h[a] - o[a]) / d[a], t1 = (h[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > t_in) t_in = t0, axis = a;
        t_out = std::min(t_out, t1);
    }
    if (t_in < t_out && t_in > 0 && t_in < nearest) {
        Vec3 n{};
        (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = d[axis] > 0 ? -1.0f : 1.0f;
        best = {2 + axis, eye + dir * t_in, n, kBox};
    }
    return best;
}

Color expected(const Hit& hit, const Vec3& eye, const Vec3& sun_dir) {
    if (hit.what == 0) return kBackground;
    const Vec3 to_light = -sun_dir;
    const Vec3 to_eye = (eye - hit.point).normalized();
    const float diffuse = std::max(dot(hit.normal, to_light), 0.0f);
    const float specular =
        diffuse > 0
            ? std::pow(std::max(dot(hit.normal, (to_light + to_eye).normalized()), 0.0f), 32.0f) * 0.25f
            : 0;
    const float light = kAmbient + diffuse + specular;
    const float dist = (hit.point - eye).length();
    const float clear = std::clamp((kFogEnd - dist) / (kFogEnd - kFogStart), 0.0f, 1.0f);
    const auto channel = [&](float albedo, float fog) {
        return std::clamp(fog + (albedo * light - fog) * clear, 0.0f, 1.0f);
    };
    return {channel(hit.albedo.r, kFog.r), channel(hit.albedo.g, kFog.g), channel(hit.albedo.b, kFog.b), 1};
}

TEST_F(RendererTest, LitBoxOnAPlaneInFogMatchesTheLightingFormulas) {
    test::TestWorld t;
    World& world = t.world();
    RenderSettings& settings = t.render().settings;
    settings.ambient_color = {kAmbient, kAmbient, kAmbient, 1};
    settings.fog = true;
    settings.fog_mode = FogMode::linear;
    settings.fog_start = kFogStart;
    settings.fog_end = kFogEnd;
    settings.fog_color = kFog;

    Object& eye = world.create_object("Eye");
    eye.set_tag(Camera::kMainTag);
    auto& camera = eye.add_component<Camera>();
    camera.set_clear(CameraClear::color);
    camera.background = kBackground;
    camera.field_of_view = 60;
    const Vec3 eye_at{3, 4, 0};
    eye.transform().set_position(eye_at);
    eye.transform().set_rotation(Quat::look_rotation(kBoxCentre - eye_at));

    auto& sun = world.create_object("Sun").add_component<Light>();
    sun.transform().set_rotation(Quat::look_rotation({0.4f, -1, 0.3f}));
    settings.sun.reset(&sun);

    const auto add = [&](const char* mesh, Vec3 size, Vec3 at, const char* material, Color color) {
        auto& r = world.create_object(material).add_component<MeshRenderer>();
        r.set_mesh(t.render().meshes.get(mesh, size));
        Material& m = t.render().materials.get(material);
        m.color = color;
        r.set_shared_material(0, m);
        r.transform().set_position(at);
    };
    add("plane", {40, 1, 80}, {0, 0, 0}, "Ground", kGround);
    add("box", {2, 2, 2}, kBoxCentre, "Box", kBox);

    DrawList scene;
    scene.build(world, static_cast<float>(kW) / kH);
    UiDrawList ui(*font_);
    EXPECT_EQ(renderer_->draw(scene, &settings, ui, kW, kH), 2);
    std::vector<std::uint8_t> rgba;
    renderer_->read_pixels(kW, kH, rgba);

    const Quat rotation = eye.transform().rotation();
    const float tan_half = std::tan(camera.field_of_view * 0.5f * 3.14159265f / 180.0f);
    const auto ray = [&](float px, float py) {
        const float nx = (px + 0.5f) / kW * 2 - 1, ny = 1 - (py + 0.5f) / kH * 2;
        return rotation.rotate({nx * tan_half * kW / kH, ny * tan_half, 1}).normalized();
    };
    int compared = 0, matched = 0, kinds[5] = {};
    for (int y = 2; y < kH - 2; y += 3) {
        for (int x = 2; x < kW - 2; x += 3) {
            const Hit hit = trace(eye_at, ray(static_cast<float>(x), static_cast<float>(y)));
            // Pixels next to a silhouette or crease are left out: coverage there is partial.
            bool edge = false;
            for (int dy = -2; dy <= 2 && !edge; dy += 2) {
                for (int dx = -2; dx <= 2 && !edge; dx += 2) {
                    edge = trace(eye_at, ray(static_cast<float>(x + dx), static_cast<float>(y + dy))).what !=
                           hit.what;
                }
            }
            if (edge) continue;
            const Color want = expected(hit, eye_at, sun.direction());
            const std::uint8_t* got = &rgba[static_cast<std::size_t>(y * kW + x) * 4];
            const auto near = [](float want_channel, std::uint8_t got_channel) {
                return std::abs(want_channel * 255 - got_channel) <= 6;
            };
            ++compared;
            ++kinds[std::min(hit.what, 4)];
            if (near(want.r, got[0]) && near(want.g, got[1]) && near(want.b, got[2])) {
                ++matched;
            } else if (compared - matched <= 3) {
                ADD_FAILURE() << "pixel " << x << "," << y << " (surface " << hit.what << "): want "
                              << want.r * 255 << " " << want.g * 255 << " " << want.b * 255 << ", got "
                              << int(got[0]) << " " << int(got[1]) << " " << int(got[2]);
            }
        }
    }
    EXPECT_GT(kinds[0], 100) << "sky pixels";
    EXPECT_GT(kinds[1], 1000) << "ground pixels";
    EXPECT_GT(kinds[2] + kinds[3] + kinds[4], 100) << "box pixels";
    EXPECT_EQ(matched, compared);
}

TEST_F(RendererTest, TheSkyMaterialsColourFillsTheViewAboveTheHorizon) {
    // A camera looking up into a sky of each colour: the top of the view is the sky's zenith,
    // not the camera's clear colour.
    for (const Color zenith : {Color{0.55f, 0.77f, 0.94f, 1}, Color{0.04f, 0.06f, 0.15f, 1}}) {
        test::TestWorld t;
        World& world = t.world();
        RenderSettings& settings = t.render().settings;
        Material& sky = t.render().materials.get("Sky");
        sky.color = zenith;
        settings.skybox = &sky;
        Object& eye = world.create_object("Eye");
        eye.set_tag(Camera::kMainTag);
        auto& camera = eye.add_component<Camera>();
        camera.set_clear(CameraClear::skybox);
        camera.background = kBackground;
        eye.transform().set_rotation(Quat::look_rotation({0, 1, 0.05f}));
        DrawList scene;
        scene.build(world, static_cast<float>(kW) / kH);
        UiDrawList ui(*font_);
        EXPECT_EQ(renderer_->draw(scene, &settings, ui, kW, kH), 1) << "the sky is one draw";
        std::vector<std::uint8_t> rgba;
        renderer_->read_pixels(kW, kH, rgba);
        const std::uint8_t* middle = &rgba[static_cast<std::size_t>(kH / 2 * kW + kW / 2) * 4];
        EXPECT_NEAR(middle[0], zenith.r * 255, 12);
        EXPECT_NEAR(middle[1], zenith.g * 255, 12);
        EXPECT_NEAR(middle[2], zenith.b * 255, 12);
    }
}

TEST_F(RendererTest, UiPanelAndTextOverTheFrame) {
    test::TestWorld t;
    UiDrawList ui(*font_);
    ui.add_text("BUS", 60, ui::TextAlignment::middle_center, {{0, 0}, {kW, kH}}, {1, 1, 0, 1});
    DrawList scene;
    scene.build(t.world(), 1);  // no camera: a dark frame under the UI
    EXPECT_EQ(renderer_->draw(scene, nullptr, ui, kW, kH), 1);
    std::vector<std::uint8_t> rgba;
    renderer_->read_pixels(kW, kH, rgba);
    int yellow = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        yellow += rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] < 60;
    EXPECT_GT(yellow, 300);          // the letters' ink
    EXPECT_LT(yellow, kW * kH / 8);  // and not a filled box
    EXPECT_LT(rgba[0], 30);          // the corner stays dark
}

// Every icon the driving screen and the menus use is a disc in its first colour with a glyph in
// its second: drawn at phone size, each shows both, the glyph covering a fair share of the disc
// (a broken shape draws no glyph, or a glyph that floods the disc).
TEST_F(RendererTest, IconsShowTheirGlyphOnTheirDisc) {
    constexpr const char* kIcons[] = {"icon_left",  "icon_right",      "icon_lights",     "icon_camera",
                                      "icon_pause", "icon_horn",       "icon_nitro",      "icon_handbrake",
                                      "icon_orbit", "icon_steer_mode", "icon_steer_left", "tick",
                                      "icon_fail",  "icon_star",       "icon_wheel"};
    test::TestWorld t;
    DrawList scene;
    scene.build(t.world(), 1);
    constexpr float kSide = 96;
    const ui::Rect at{{(kW - kSide) / 2, (kH - kSide) / 2}, {(kW + kSide) / 2, (kH + kSide) / 2}};
    std::vector<std::uint8_t> rgba;
    for (const char* name : kIcons) {
        SCOPED_TRACE(name);
        const SpriteLook look = SpriteLook::of(name);
        UiDrawList ui(*font_);
        ui.add_look(at, look);
        renderer_->draw(scene, nullptr, ui, kW, kH);
        renderer_->read_pixels(kW, kH, rgba);
        const auto near = [](const std::uint8_t* p, const Color& c) {
            return std::abs(p[0] - c.r * 255) < 60 && std::abs(p[1] - c.g * 255) < 60 &&
                   std::abs(p[2] - c.b * 255) < 60;
        };
        int glyph = 0, covered = 0;
        const std::uint8_t* frame = rgba.data();  // a corner: the dark frame under the UI
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const std::uint8_t* p = &rgba[i];
            const bool ink = near(p, look.second);
            glyph += ink;
            covered +=
                ink || std::abs(p[0] - frame[0]) + std::abs(p[1] - frame[1]) + std::abs(p[2] - frame[2]) > 12;
        }
        const float disc = 3.14159f * 0.48f * 0.48f * kSide * kSide;
        EXPECT_GT(glyph, disc * 0.06f);
        EXPECT_LT(glyph, disc * 0.7f);
        if (look.first.a > 0) {
            EXPECT_GT(covered, disc * 0.85f) << "the disc";
        }
    }
}

// The steering wheel icon turns with its slider's value (the fill amount it is given).
TEST_F(RendererTest, TheSteeringWheelTurnsWithItsValue) {
    test::TestWorld t;
    DrawList scene;
    scene.build(t.world(), 1);
    const ui::Rect at{{100, 60}, {220, 180}};
    std::vector<std::uint8_t> centred, turned;
    for (auto [amount, out] : {std::pair{0.5f, &centred}, std::pair{0.0f, &turned}}) {
        UiDrawList ui(*font_);
        ui.add_look(at, SpriteLook::of("icon_wheel"), {1, 1, 1, 1}, amount);
        renderer_->draw(scene, nullptr, ui, kW, kH);
        renderer_->read_pixels(kW, kH, *out);
    }
    int changed = 0;
    for (std::size_t i = 0; i < centred.size(); i += 4) changed += std::abs(centred[i] - turned[i]) > 80;
    EXPECT_GT(changed, 400) << "full left turns the spokes a quarter";
}

}  // namespace
