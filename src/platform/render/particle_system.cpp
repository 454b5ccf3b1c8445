/*
 * Simulates particles in a fixed pool whose first count_ entries are the living: spawn appends at
 * the end of that range, and a death moves the last one into the gap. Each update passes the
 * frame's delta to simulate, which ages and moves the living first and then, while playing, turns
 * the emission rate into whole spawns. on_create must run first, because until it has sized the
 * pool there is no room to emit.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <numbers>

#include "platform/core/world.hpp"
#include "platform/render/choice.hpp"

namespace platform::render {

namespace {
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::on_create() {
    shape_ = parse_choice<EmitterShape>(shape_word_, kShapeWords, *this, "particle shape");
    // The low bit is forced on because xorshift can never leave a zero state. Seeds 2 and 3
    // therefore give the same particles.
    rng_ = static_cast<std::uint32_t>(seed_) | 1u;
    set_max_particles(max_particles_);
    if (play_on_awake) play();
}

void ParticleSystem::update() {
    simulate(world().time().delta_time);
}

void ParticleSystem::play() {
    // Playing again while already playing does not restart a one-shot's duration.
    if (!playing_) elapsed_ = 0;
    playing_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
    emit_debt_ = 0;
}

void ParticleSystem::clear() {
    count_ = 0;
}

void ParticleSystem::set_max_particles(int max_particles) {
    max_particles_ = std::max(0, max_particles);
    particles_.resize(static_cast<std::size_t>(max_particles_));
    count_ = std::min(count_, particles_.size());
}

void ParticleSystem::set_shape(EmitterShape shape) {
    shape_ = shape;
    shape_word_ = choice_word(shape, kShapeWords);
}

void ParticleSystem::emit(int count) {
    // Particles that find no room are dropped, not queued for later.
    for (int i = 0; i < count && count_ < particles_.size(); ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the living; the dead are replaced by the last living one.
    Vec3 fall{0, -gravity * kGravity * dt, 0};
    // Gravity points down in the world, so for local particles it is turned back into the object's
    // frame.
    if (!world_space) fall = transform().rotation().conjugate().rotate(fall);
    for (std::size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put, so the particle moved in is aged in this same step. The pool's order is
            // not kept.
            p = particles_[--count_];
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    float emitting = dt;
    if (!looping) {
        // Emits only for what is left of the duration: at 4.9 of 5 seconds, a step of 0.25 emits
        // for 0.1 and then ends play.
        emitting = std::min(dt, std::max(0.0f, duration - elapsed_));
        if (elapsed_ + dt >= duration) playing_ = false;
    }
    elapsed_ += dt;
    emit_debt_ += emission_rate * emitting;
    // At 10 per second and steps of 0.016 s, each step owes 0.16, so the first particle comes on
    // the seventh step and 0.12 carries over.
    const int due = static_cast<int>(emit_debt_);
    emit_debt_ -= static_cast<float>(due);
    emit(due);
}

float ParticleSystem::random01() {
    // xorshift32: cheap, and the same seed gives the same particles.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Needs a free slot, which emit checks before each call.
void ParticleSystem::spawn() {
    Vec3 local, direction{0, 0, 1};
    if (shape_ == EmitterShape::box) {
        local = {(random01() - 0.5f) * box_size.x, (random01() - 0.5f) * box_size.y,
                 (random01() - 0.5f) * box_size.z};
    } else {
        // A point on the cone's base disc; the further out, the more the direction leans out.
        const float r = std::sqrt(random01());
        // The square root above spreads the points evenly over the disc; a plain random radius
        // would crowd them at the centre.
        const float a = random01() * 2.0f * std::numbers::pi_v<float>;
        const Vec3 radial{std::cos(a), std::sin(a), 0};
        local = radial * (r * cone_radius);
        const float lean = r * cone_angle * kDegToRad;
        direction = Vec3{0, 0, std::cos(lean)} + radial * std::sin(lean);
    }
    Particle& p = particles_[count_++];
    p.age = 0;
    p.lifetime = lifetime;
    p.size = size;
    p.color = color;
    if (world_space) {
        const Transform& t = transform();
        p.position = t.transform_point(local);
        // Only the rotation applies to the velocity, so the object's position does not affect it.
        p.velocity = t.rotation().rotate(direction) * speed;
    } else {
        p.position = local;
        p.velocity = direction * speed;
    }
}

}  // namespace platform::render
