/*
 * Turns keys into material swaps and light intensities once per frame. start() resolves six
 * material names to pointers, and update() hands these to wear(), which touches a renderer only
 * when its look differs. The turn signals are settled last, with a return from each lit branch, so
 * one side at most is lit. Blinking changes the shared lit material, not the renderers.
 */
#include "world/carlights.hpp"

#include <cmath>

#include "platform/core/input.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material_library.hpp"

namespace world {

using platform::KeyCode;
using platform::render::Material;
using platform::render::MeshRenderer;

namespace {

Material* look_up(platform::World& world, const std::string& name) {
    auto* library = world.services().materials;
    // An empty name or a world without a library gives null, which wear() and glow() skip.
    return library && !name.empty() ? &library->get(name) : nullptr;
}

// Gives the renderer this look when it has another (a missing renderer or look does nothing).
void wear(const platform::Ref<MeshRenderer>& renderer, Material* look) {
    if (!renderer || !look) return;
    if (renderer->drawn_material(0) != look) renderer->set_shared_material(0, *look);
}

}  // namespace

float carlights::blink(double t) {
    // Doubling t makes r run from 0 to 2 each second, and the fold around 1 turns that into a
    // triangle: t = 0.25 gives r = 0.5 and a glow of 0.5, t = 0.5 gives 1, t = 0.75 gives r = 1.5
    // and 0.5 again.
    const double r = std::fmod(2 * t, 2.0);
    return static_cast<float>(1 - std::abs(r - 1));
}

void carlights::start() {
    platform::World& w = world();
    looks_ = {look_up(w, brakelightON),  look_up(w, brakelightOFF), look_up(w, headlightsON),
              look_up(w, headlightsOFF), look_up(w, turnsignalON),  look_up(w, turnsignalOFF)};
}

void carlights::update() {
    const platform::Input* input = world().services().input;
    if (!input) return;
    wear(brakelights, input->held(KeyCode::down_arrow) ? looks_.brake_on : looks_.brake_off);
    // The headlamps change on the press alone and keep their state between frames; the brake and
    // signal looks follow the held keys instead.
    if (input->went_down(KeyCode::alpha1)) {
        wear(headlights, looks_.head_on);
        set_beams(kBeamOn);
    }
    if (input->went_down(KeyCode::alpha2)) {
        wear(headlights, looks_.head_off);
        set_beams(0);
    }
    const double t = world().time().time;
    if (input->held(KeyCode::right_arrow)) {
        wear(turnSignalRIGHT, looks_.signal_on);
        wear(turnSignalLEFT, looks_.signal_off);
        rightSignalON = true;
        leftSignalON = false;
        glow(t);
        return;
    }
    // Reached only with the right arrow up, so the right lamp goes dark whichever way the left one
    // is decided.
    wear(turnSignalRIGHT, looks_.signal_off);
    if (input->held(KeyCode::left_arrow)) {
        wear(turnSignalLEFT, looks_.signal_on);
        rightSignalON = false;
        leftSignalON = true;
        glow(t);
        return;
    }
    wear(turnSignalLEFT, looks_.signal_off);
    rightSignalON = false;
    leftSignalON = false;
}

void carlights::set_beams(float intensity) {
    if (spotlightLEFT) spotlightLEFT->intensity = intensity;
    if (spotlightRIGHT) spotlightRIGHT->intensity = intensity;
}

void carlights::glow(double t) {
    // Both signals wear the one lit look, so its glow is the blinking signal's glow.
    if (!looks_.signal_on) return;
    const float v = blink(t);
    looks_.signal_on->emission_color = {v, v, v, v};
    looks_.signal_on->emission_enabled = true;
}

}  // namespace world
