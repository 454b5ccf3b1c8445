#pragma once
// carlights: a vehicle's lamps driven by the keyboard, each frame: the brake lamps lit while the
// down arrow is held, the headlamps lit by "1" and put out by "2" (with their spotlight beams),
// and the turn signal of a held left or right arrow lit and blinking (the right one wins when
// both are held). A blink is a ping-pong of the signal's glow, one full blink per second.
// The materials are named in the scene and looked up once, at start.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace world {

class carlights final : public platform::Component {
public:
    static constexpr float kBeamOn = 8;

    template <class V>
    void describe(V& v) {
        v.field("brakelights", brakelights);
        v.field("brakelightON", brakelightON);
        v.field("brakelightOFF", brakelightOFF);
        v.field("headlights", headlights);
        v.field("headlightsON", headlightsON);
        v.field("headlightsOFF", headlightsOFF);
        v.field("turnSignalLEFT", turnSignalLEFT);
        v.field("turnSignalRIGHT", turnSignalRIGHT);
        v.field("turnsignalON", turnsignalON);
        v.field("turnsignalOFF", turnsignalOFF);
        v.field("spotlightLEFT", spotlightLEFT);
        v.field("spotlightRIGHT", spotlightRIGHT);
        v.field("rightSignalON", rightSignalON);
        v.field("leftSignalON", leftSignalON);
    }
    void start() override;
    void update() override;

    // The glow of a blinking signal at game time `t`: 0 .. 1 .. 0 each second.
    static float blink(double t);

    platform::Ref<platform::render::MeshRenderer> brakelights;
    std::string brakelightON, brakelightOFF;
    platform::Ref<platform::render::MeshRenderer> headlights;
    std::string headlightsON, headlightsOFF;
    platform::Ref<platform::render::MeshRenderer> turnSignalLEFT, turnSignalRIGHT;
    std::string turnsignalON, turnsignalOFF;
    platform::Ref<platform::render::Light> spotlightLEFT, spotlightRIGHT;
    bool rightSignalON = false;
    bool leftSignalON = false;

private:
    struct Looks {
        platform::render::Material* brake_on = nullptr;
        platform::render::Material* brake_off = nullptr;
        platform::render::Material* head_on = nullptr;
        platform::render::Material* head_off = nullptr;
        platform::render::Material* signal_on = nullptr;
        platform::render::Material* signal_off = nullptr;
    };
    void set_beams(float intensity);
    void glow(double t);

    Looks looks_;
};

}  // namespace world
