#pragma once
// AudioMixer: the listener state the whole game shares (master volume, pause-all) and the
// entry point for playing clips. The mixer forwards what should sound to a backend: the desktop
// front end plugs in its SDL output; headless runs and tests use a recording backend.
#include <string_view>

#include "platform/core/math.hpp"

namespace platform::audio {

// Receives what the mixer decides to play. Volumes already include the master volume.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play_one_shot(std::string_view clip, float volume) = 0;
    virtual void set_master(float volume, bool paused) = 0;
};

class AudioMixer {
public:
    explicit AudioMixer(AudioBackend& backend) : backend_(&backend) {}

    float master_volume() const { return master_volume_; }
    // Clamped to 0..1.
    void set_master_volume(float volume);
    bool paused() const { return paused_; }
    void set_paused(bool paused);

    // A clip once at `volume` (0..1) times the master volume; nothing while paused.
    void play_one_shot(std::string_view clip, float volume = 1.0f);

    void set_backend(AudioBackend& backend);

private:
    AudioBackend* backend_;
    float master_volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace platform::audio
