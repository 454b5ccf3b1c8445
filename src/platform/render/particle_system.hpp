#pragma once
// ParticleSystem: rain, snow, dust, sparks. Particles are born at `emission_rate` per second from
// a box or a cone, leave along the object's forward (+Z) axis at `speed`, fall with `gravity`
// (a multiple of 9.81 m/s^2 down) and die after `lifetime` seconds. At most `max_particles` live
// at once: their storage is made once, when the system is created, so simulating never allocates.
// A looping system emits until stopped; otherwise it emits for `duration` seconds. stop() ends
// emission and lets the living particles run out; clear() removes them.
// With "world_space" false, particle positions are local to the object (rain that moves with a
// camera); otherwise they are world positions and stay where they were born.
//   { "type": "ParticleSystem", "shape": "box", "box_size": [30, 0, 30], "emission_rate": 400,
//     "lifetime": 1.5, "speed": 12, "size": 0.05, "color": "#C0D0FF80", "max_particles": 800 }
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform::render {

enum class EmitterShape { box, cone };

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem : public Component {
public:
    static constexpr std::array<std::string_view, 2> kShapeWords = {"box", "cone"};

    template <class V>
    void describe(V& v) {
        v.field("emission_rate", emission_rate);
        v.field("lifetime", lifetime);
        v.field("speed", speed);
        v.field("size", size);
        v.field("color", color);
        v.field("gravity", gravity);
        v.field("shape", shape_word_);
        v.field("box_size", box_size);
        v.field("cone_angle", cone_angle);
        v.field("cone_radius", cone_radius);
        v.field("looping", looping);
        v.field("duration", duration);
        v.field("play_on_awake", play_on_awake);
        v.field("world_space", world_space);
        v.field("max_particles", max_particles_);
        v.field("seed", seed_);
        v.operation("Play", &ParticleSystem::play);
        v.operation("Stop", &ParticleSystem::stop);
        v.operation("Clear", &ParticleSystem::clear);
    }

    // Makes the particle storage, and starts playing when "play_on_awake".
    void on_create() override;
    void update() override;

    void play();
    void stop();
    void clear();
    // Emits `count` particles at once (bursts), as far as there is room.
    void emit(int count);
    // Advances the simulation by `dt` seconds (update calls it with the frame's delta).
    void simulate(float dt);

    bool is_playing() const { return playing_; }
    // Playing, or particles still alive.
    bool is_alive() const { return playing_ || count_ > 0; }
    std::span<const Particle> particles() const { return {particles_.data(), count_}; }
    std::size_t particle_count() const { return count_; }
    int max_particles() const { return max_particles_; }
    // Remakes the storage (not for per-frame use); living particles beyond the new limit die.
    void set_max_particles(int max_particles);
    EmitterShape shape() const { return shape_; }
    void set_shape(EmitterShape shape);

    float emission_rate = 10;
    float lifetime = 5;
    float speed = 5;
    float size = 1;
    Color color;
    float gravity = 0;
    Vec3 box_size{1, 1, 1};
    float cone_angle = 25;  // degrees from the axis at the cone's rim
    float cone_radius = 1;
    bool looping = true;
    float duration = 5;
    bool play_on_awake = true;
    bool world_space = true;

private:
    float random01();
    void spawn();

    std::string shape_word_ = "cone";
    EmitterShape shape_ = EmitterShape::cone;
    int max_particles_ = 1000;
    int seed_ = 1;
    std::uint32_t rng_ = 1;
    std::vector<Particle> particles_;  // sized once to max_particles; the first count_ are alive
    std::size_t count_ = 0;
    float emit_debt_ = 0;  // fractional particles owed to the emission rate
    float elapsed_ = 0;    // seconds of emission since play
    bool playing_ = false;
};

}  // namespace platform::render
