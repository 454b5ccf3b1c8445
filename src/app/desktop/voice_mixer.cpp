/*
 * Mixes one-shot clips and looping sounds into interleaved float output, one sample frame at a
 * time. Voices point at clips held in clips_: play() takes a slot in voices_, while set_loop()
 * steers a fixed slot in loops_ by setting targets. mix() then glides each voice towards its
 * targets, reads its next interpolated sample and pans it into left and right. A voice whose clip
 * is null is idle, and mix() itself clears that pointer when a sound ends.
 */
#include "app/desktop/voice_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace app::desktop {

void VoiceMixer::add_clip(std::string name, std::vector<float> samples, std::size_t loop_start,
                          std::size_t loop_end) {
    Clip clip{std::move(samples), loop_start, loop_end};
    // A rate conversion may leave the clip a sample shorter than its loop end said.
    clip.loop_end = clip.loop_end == 0 ? clip.samples.size() : std::min(clip.loop_end, clip.samples.size());
    // An empty or reversed range falls back to the whole clip: with 1000 samples, a loop of 1000
    // to 1200 is cut to 1000..1000 and becomes 0..1000. advance() needs a range longer than zero
    // to wrap.
    if (clip.loop_start >= clip.loop_end) {
        clip.loop_start = 0;
        clip.loop_end = clip.samples.size();
    }
    clips_[std::move(name)] = std::move(clip);
}

// A clip without samples counts as missing, so advance() can read its first sample unchecked.
const VoiceMixer::Clip* VoiceMixer::find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() || it->second.samples.empty() ? nullptr : &it->second;
}

// With no idle voice, the one with the lowest start number is given up. The slot still holds its
// old state, so the caller must overwrite it.
VoiceMixer::Voice& VoiceMixer::free_voice() {
    Voice* slot = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.clip) return v;
        if (v.started < slot->started) slot = &v;
    }
    return *slot;
}

bool VoiceMixer::play(std::string_view clip, float volume, float pan) {
    const Clip* samples = find(clip);
    if (!samples) return false;
    const float gain = std::clamp(volume, 0.0f, 1.0f), side = std::clamp(pan, -1.0f, 1.0f);
    // Current and target values are equal, so a one-shot starts at full gain without a fade.
    free_voice() = {samples, 0, false, {gain, gain}, {side, side}, {1, 1}, ++started_};
    return true;
}

void VoiceMixer::set_loop(Loop slot, std::string_view clip, float volume, float pitch, float pan) {
    Voice& l = loops_[static_cast<std::size_t>(slot)];
    // Silent is as good as none: nothing starts only to fade straight out again.
    const Clip* samples = clip.empty() || volume <= 0 ? nullptr : find(clip);
    const float side = std::clamp(pan, -1.0f, 1.0f);
    const float rate = std::clamp(pitch, 0.25f, 4.0f);
    if (samples && samples != l.clip) {
        // The clip sounding now fades out on a voice of its own while the new one fades in.
        if (l.clip && l.gain.now > 0) {
            // The copy keeps position and gain, so the old sound continues unbroken. It needs a
            // fresh start number because loop slots carry 0, which would make it the first voice
            // to be replaced.
            Voice& old = free_voice();
            old = l;
            old.gain.target = 0;
            old.started = ++started_;
        }
        l = {samples, 0, true, {0, 0}, {side, side}, {rate, rate}, 0};
    }
    // Without a clip the slot keeps its old one and fades; mix() releases it at zero gain.
    l.gain.target = samples ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    l.pan.target = side;
    l.pitch.target = rate;
}

void VoiceMixer::set_master(float volume, bool paused) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    paused_ = paused;
}

// Gain crosses its range of 1 in kGainGlideS seconds, pan its range of 2 in kPanGlideS.
VoiceMixer::Steps VoiceMixer::steps() const {
    const float rate = static_cast<float>(rate_);
    // Pitch eases 1 - e^(-1 / (tau * rate)) of the way each sample.
    return {1.0f / (kGainGlideS * rate), 2.0f / (kPanGlideS * rate),
            1.0f - std::exp(-1.0f / (kPitchEaseS * rate))};
}

// The clamped steps land exactly on the target, which lets mix() detect a finished fade.
void VoiceMixer::glide(Voice& v, const Steps& step) {
    v.gain.now += std::clamp(v.gain.target - v.gain.now, -step.gain, step.gain);
    v.pan.now += std::clamp(v.pan.target - v.pan.now, -step.pan, step.pan);
    v.pitch.now += (v.pitch.target - v.pitch.now) * step.ease;
}

float VoiceMixer::advance(Voice& v) {
    const std::vector<float>& s = v.clip->samples;
    const auto i = static_cast<std::size_t>(v.position);
    const float t = static_cast<float>(v.position - static_cast<double>(i));
    std::size_t next = i + 1;
    // Interpolating towards the loop's start keeps the seam smooth.
    if (v.looping && next >= v.clip->loop_end) next = v.clip->loop_start;
    const float a = s[i], b = next < s.size() ? s[next] : 0.0f;
    v.position += v.pitch.now;
    if (v.looping) {
        const auto end = static_cast<double>(v.clip->loop_end);
        // Subtracting the span keeps the overshoot: in a loop of 100 to 500, 501.5 becomes 101.5.
        // A high pitch on a very short loop can need several subtractions.
        const auto span = static_cast<double>(v.clip->loop_end - v.clip->loop_start);
        while (v.position >= end) v.position -= span;
    } else if (v.position >= static_cast<double>(s.size())) {
        v.clip = nullptr;
    }
    return a + (b - a) * t;
}

int VoiceMixer::sounding() const {
    const auto has_clip = [](const Voice& v) { return v.clip != nullptr; };
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), has_clip) +
                            std::count_if(loops_.begin(), loops_.end(), has_clip));
}

void VoiceMixer::mix(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    // Positions and glides stand still during a pause, over a buffer already filled with silence.
    if (paused_) return;
    const Steps step = steps();
    const auto add = [this, &step](Voice& v, float& left, float& right) {
        if (!v.clip) return;
        glide(v, step);
        if (v.looping && v.gain.now <= 0 && v.gain.target <= 0) {
            v.clip = nullptr;
            return;
        }
        // One-shot volumes arrive with the master volume in them; loops get it here.
        const float sample = advance(v) * v.gain.now * (v.looping ? master_ : 1.0f);
        // Panning only lowers the far side: at 0.5, left gets half and right stays full.
        left += sample * std::min(1.0f, 1.0f - v.pan.now);
        right += sample * std::min(1.0f, 1.0f + v.pan.now);
    };
    for (int f = 0; f < frames; ++f) {
        float left = 0, right = 0;
        for (Voice& v : voices_) add(v, left, right);
        for (Voice& v : loops_) add(v, left, right);
        left = std::clamp(left, -1.0f, 1.0f);
        right = std::clamp(right, -1.0f, 1.0f);
        float* frame = out + static_cast<std::ptrdiff_t>(f) * channels;
        if (channels == 1) {
            frame[0] = 0.5f * (left + right);
            continue;
        }
        frame[0] = left;
        frame[1] = right;
        for (int c = 2; c < channels; ++c) frame[c] = 0.5f * (left + right);
    }
}

}  // namespace app::desktop
