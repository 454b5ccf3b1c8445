#pragma once
// AudioMixer: the listener state the whole game shares (master volume, pause-all, where the
// listener is) and the entry point for playing clips. The mixer forwards what should sound to
// a backend: the desktop front end plugs in its SDL output; headless runs and tests use a
// recording backend.
//
// Sounds with a place in the world are heard from the listener (the camera): quieter with
// distance (full within `reach` metres, then falling as reach / distance) and panned towards
// the side they come from (the share of their direction along the listener's right). Until a
// listener is placed (headless runs have none) they sound as if played where it stands.
#include <string_view>

#include "platform/core/math.hpp"

namespace platform::audio {

// Receives what the mixer decides to play. Volumes already include the master volume; pan runs
// from -1 (left) to 1 (right).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play_one_shot(std::string_view clip, float volume, float pan) = 0;
    virtual void set_master(float volume, bool paused) = 0;
};

// How a sound at a place is heard: its gain (0..1) and pan (-1..1).
struct Placement {
    float gain = 1;
    float pan = 0;
};

class AudioMixer {
public:
    // Metres within which a placed sound is heard at full volume, unless its caller says otherwise.
    static constexpr float kDefaultReach = 8;
    // How far the pan reaches at most: a sound straight to one side still reaches the far ear.
    static constexpr float kWidestPan = 0.8f;

    explicit AudioMixer(AudioBackend& backend) : backend_(&backend) {}

    float master_volume() const { return master_volume_; }
    // Clamped to 0..1.
    void set_master_volume(float volume);
    bool paused() const { return paused_; }
    void set_paused(bool paused);

    // A clip once at `volume` (0..1) times the master volume; nothing while paused.
    void play_one_shot(std::string_view clip, float volume = 1.0f);
    // The same, heard from the listener as coming from `where`.
    void play_at(std::string_view clip, float volume, const Vec3& where, float reach = kDefaultReach);

    // Where the listener is and which way its right ear points (a unit vector).
    void set_listener(const Vec3& position, const Vec3& right);
    Placement placement(const Vec3& where, float reach = kDefaultReach) const;

    void set_backend(AudioBackend& backend);

private:
    AudioBackend* backend_;
    float master_volume_ = 1.0f;
    bool paused_ = false;
    bool listening_ = false;
    Vec3 listener_{};
    Vec3 right_{1, 0, 0};
};

}  // namespace platform::audio
