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
#include "app/desktop/scene_light.hpp"
#include "app/desktop/ui_draw_list.hpp"
#include "offscreen_gl.hpp"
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

class RendererTest : public desktop_test::OffscreenGl<> {
protected:
    void SetUp() override { open("renderer test", kW, kH, kW, kH); }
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

Color expected(const Hit& hit, const Vec3& eye, const Vec3& sun_dir, const SceneLight& ambient) {
    if (hit.what == 0) return kBackground;
    const Vec3 to_light = -sun_dir;
    const Vec3 to_eye = (eye - hit.point).normalized();
    const float diffuse = std::max(dot(hit.normal, to_light), 0.0f);
    const float specular =
        diffuse > 0
            ? std::pow(std::max(dot(hit.normal, (to_light + to_eye).normalized()), 0.0f), 32.0f) * 0.25f
            : 0;
    const float up = hit.normal.y * 0.5f + 0.5f;
    const float dist = (hit.point - eye).length();
    const float clear = std::clamp((kFogEnd - dist) / (kFogEnd - kFogStart), 0.0f, 1.0f);
    const auto channel = [&](float albedo, float fog, float ground_ambient, float sky_ambient) {
        const float light = ground_ambient + (sky_ambient - ground_ambient) * up + diffuse + specular;
        // The shader's roll-off above 0.8, before the fog.
        const float lit = albedo * light, over = std::max(lit - 0.8f, 0.0f);
        const float shown = std::min(lit, 0.8f) + over / (1 + over * 5);
        return std::clamp(fog + (shown - fog) * clear, 0.0f, 1.0f);
    };
    return {channel(hit.albedo.r, kFog.r, ambient.ground.r, ambient.sky.r),
            channel(hit.albedo.g, kFog.g, ambient.ground.g, ambient.sky.g),
            channel(hit.albedo.b, kFog.b, ambient.ground.b, ambient.sky.b), 1};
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
            const Color want = expected(hit, eye_at, sun.direction(), scene_light(settings, {1, 1, 1, 1}, 0));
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

// A bus-sized box standing a little off a large ground plane, seen from behind and above the
// way the chase camera sees the bus, lit by the sun or at night by a headlight at its front.
struct StreetScene {
    static constexpr Vec3 kBusCentre{0, 1.8f, 0};
    static constexpr Vec3 kBusSize{2.5f, 3, 10};

    test::TestWorld t;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    Light* headlight = nullptr;

    StreetScene() {
        World& world = t.world();
        Object& eye = world.create_object("Eye");
        eye.set_tag(Camera::kMainTag);
        camera = &eye.add_component<Camera>();
        camera->set_clear(CameraClear::color);
        camera->background = kBackground;
        camera->field_of_view = 60;
        const Vec3 eye_at{0, 9, -16};
        eye.transform().set_position(eye_at);
        eye.transform().set_rotation(Quat::look_rotation(Vec3{0, 0, 6} - eye_at));
        sun = &world.create_object("Sun").add_component<Light>();
        t.render().settings.sun.reset(sun);
        add("plane", {200, 1, 200}, {0, 0, 0}, "Road", kGround);
        add("box", kBusSize, kBusCentre, "Bus", kBox);
    }
    void add(const char* mesh, Vec3 size, Vec3 at, const char* material, Color color) {
        auto& r = t.world().create_object(material).add_component<MeshRenderer>();
        r.set_mesh(t.render().meshes.get(mesh, size));
        Material& m = t.render().materials.get(material);
        m.color = color;
        r.set_shared_material(0, m);
        r.transform().set_position(at);
    }
    // Grey level (0..255) of the frame around a ground point, over a 5 x 5 patch.
    float ground_brightness(const std::vector<std::uint8_t>& rgba, const Vec3& at) const {
        const Vec3 v = camera->world_to_viewport(at, static_cast<float>(kW) / kH);
        const int cx = static_cast<int>(v.x * kW), cy = static_cast<int>((1 - v.y) * kH);
        EXPECT_TRUE(v.z > 0 && cx > 2 && cx < kW - 3 && cy > 2 && cy < kH - 3) << "the point is in view";
        float sum = 0;
        for (int y = cy - 2; y <= cy + 2; ++y) {
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const std::uint8_t* p =
                    &rgba[static_cast<std::size_t>(std::clamp(y, 0, kH - 1) * kW + std::clamp(x, 0, kW - 1)) *
                          4];
                sum += (p[0] + p[1] + p[2]) / 3.0f;
            }
        }
        return sum / 25;
    }
};

TEST_F(RendererTest, TheSunsShadowDarkensTheGroundUnderTheBusAtNoon) {
    StreetScene s;
    s.t.render().settings.ambient_color = {0.45f, 0.47f, 0.5f, 1};
    s.sun->intensity = 1.1f;
    // Noon, a little to the side, so the shadow shows beside the bus as well as under it.
    s.sun->transform().set_rotation(Quat::look_rotation({0.6f, -1, 0.1f}));
    UiDrawList ui(*font_);
    std::vector<std::uint8_t> lit, shaded;
    DrawList scene;
    scene.build(s.t.world(), static_cast<float>(kW) / kH);
    renderer_->draw(scene, &s.t.render().settings, ui, kW, kH);
    renderer_->read_pixels(kW, kH, lit);
    scene.build(s.t.world(), static_cast<float>(kW) / kH, {1024, 30, 64});
    ASSERT_TRUE(scene.has_shadow());
    EXPECT_EQ(scene.shadow_casters().size(), 1u) << "the bus casts; the ground is too large to";
    EXPECT_EQ(renderer_->draw(scene, &s.t.render().settings, ui, kW, kH), 3) << "one in the shadow pass";
    renderer_->read_pixels(kW, kH, shaded);

    // The ground the bus shades on its sunny side's far edge, and open ground on the other side.
    const Vec3 under{2.2f, 0, -1};
    const Vec3 beside{-6, 0, -1};
    const float shadow = s.ground_brightness(shaded, under), open = s.ground_brightness(shaded, beside);
    EXPECT_LT(shadow, open * 0.75f) << "the ground in the bus's shadow is darker than beside it";
    EXPECT_NEAR(s.ground_brightness(lit, under), s.ground_brightness(lit, beside), 8)
        << "without shadows both patches are lit alike";
    EXPECT_NEAR(s.ground_brightness(shaded, beside), s.ground_brightness(lit, beside), 4)
        << "open ground is not darkened by the shadow map";
}

// Warming the programs up draws into the target and the shadow map, but the frame drawn after it
// is the same picture as without it, whether it warmed the program with shadows (at the frame's
// map size or another) or the one without, with the sky or not: no state, texture or shadow map
// of its own is left.
TEST_F(RendererTest, AFrameAfterTheWarmUpIsTheSameAsWithoutIt) {
    StreetScene s;
    s.t.render().settings.ambient_color = {0.45f, 0.47f, 0.5f, 1};
    s.sun->transform().set_rotation(Quat::look_rotation({0.6f, -1, 0.1f}));
    UiDrawList ui(*font_);
    ui.build(s.t.world(), 0);
    const struct {
        const char* name;
        int frame_map;   // the frame's shadow map size (0: no shadows)
        int warmed_map;  // the warm-up's
        bool warmed_sky;
    } kCases[] = {{"shadows, warmed at the same size", 1024, 1024, false},
                  {"shadows, warmed at another size, with the sky", 1024, 2048, true},
                  {"shadows, warmed without", 1024, 0, false},
                  {"no shadows, warmed with, and the sky", 0, 1024, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DrawList scene;
        scene.build(s.t.world(), static_cast<float>(kW) / kH, {c.frame_map, 30, 64});
        std::vector<std::uint8_t> plain, after;
        renderer_->draw(scene, &s.t.render().settings, ui, kW, kH);
        renderer_->read_pixels(kW, kH, plain);
        renderer_->warm_up(kW, kH, c.warmed_map, c.warmed_sky);
        renderer_->draw(scene, &s.t.render().settings, ui, kW, kH);
        renderer_->read_pixels(kW, kH, after);
        ASSERT_EQ(plain.size(), after.size());
        EXPECT_TRUE(plain == after) << "the frame after the warm-up differs from the frame before it";
    }
}

TEST_F(RendererTest, AtNightTheHeadlightLightsTheRoadAheadOfTheBus) {
    StreetScene s;
    s.t.render().settings.ambient_color = {0.1f, 0.125f, 0.19f, 1};
    s.sun->intensity = 0.2f;
    s.sun->color = {0.56f, 0.64f, 0.85f, 1};
    s.sun->transform().set_rotation(Quat::look_rotation({0.3f, -1, 0.4f}));
    // High behind the bus, so the road ahead shows over its roof.
    const Vec3 eye_at{0, 14, -14};
    s.camera->transform().set_position(eye_at);
    s.camera->transform().set_rotation(Quat::look_rotation(Vec3{0, 0, 14} - eye_at));
    // The bus's beam as the scenes place it: at the lamps, tipped down.
    Object& lamp = s.t.world().create_object("Headlights");
    lamp.transform().set_position({0, 0.9f, StreetScene::kBusSize.z / 2 + 0.05f});
    lamp.transform().set_rotation(Quat::euler_degrees({14, 0, 0}));
    s.headlight = &lamp.add_component<Light>();
    s.headlight->set_type(LightType::spot);
    s.headlight->color = {1, 0.96f, 0.86f, 1};
    s.headlight->intensity = 6;
    s.headlight->range = 40;
    s.headlight->spot_angle = 70;
    UiDrawList ui(*font_);
    const auto frame = [&](bool on) {
        lamp.set_active(on);
        DrawList scene;
        scene.build(s.t.world(), static_cast<float>(kW) / kH);
        renderer_->draw(scene, &s.t.render().settings, ui, kW, kH);
        std::vector<std::uint8_t> rgba;
        renderer_->read_pixels(kW, kH, rgba);
        return rgba;
    };
    const auto on = frame(true), off = frame(false);
    for (const float ahead : {4.0f, 8.0f, 12.0f}) {
        const Vec3 road{1.5f, 0, StreetScene::kBusSize.z / 2 + ahead};
        EXPECT_GT(s.ground_brightness(on, road), s.ground_brightness(off, road) + 20)
            << "the road " << ahead << " m ahead of the bus is lit by the headlight";
    }
    const Vec3 beside{-4, 0, -2};
    EXPECT_NEAR(s.ground_brightness(on, beside), s.ground_brightness(off, beside), 3) << "nor beside it";
    EXPECT_LT(s.ground_brightness(off, beside), 40) << "the night is dark";
}

TEST_F(RendererTest, ALightningFlashLightsTheWholeNightSceneBriefly) {
    StreetScene s;
    s.t.render().settings.ambient_color = {0.1f, 0.125f, 0.19f, 1};
    s.sun->intensity = 0.2f;
    // The storm's sheet high in the sky, shown by scale.
    auto& sheet = s.t.world().create_object("Lightning").add_component<MeshRenderer>();
    sheet.set_mesh(s.t.render().meshes.get("plane", {50, 1, 50}));
    Material& flash = s.t.render().materials.get("Lightning");
    flash.render_queue = Material::kTransparentQueue;
    flash.color = {1, 1, 1, 0.6f};
    flash.set_float("_Flash", 1);
    sheet.set_shared_material(0, flash);
    sheet.transform().set_position({0, 150, 0});
    UiDrawList ui(*font_);
    const Vec3 road{-6, 0, -1};
    const auto brightness = [&](float scale, float time) {
        sheet.transform().set_local_scale({scale, scale, scale});
        DrawList scene;
        scene.build(s.t.world(), static_cast<float>(kW) / kH);
        renderer_->draw(scene, &s.t.render().settings, ui, kW, kH, time);
        std::vector<std::uint8_t> rgba;
        renderer_->read_pixels(kW, kH, rgba);
        return s.ground_brightness(rgba, road);
    };
    const float dark = brightness(0, 10);
    EXPECT_GT(brightness(1, 10.0f), dark + 60) << "the moment the flash shows";
    EXPECT_LT(brightness(1, 11.0f), dark + 10) << "a second later the sheet is still shown, its light gone";
    EXPECT_NEAR(brightness(0, 12.0f), dark, 2);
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
