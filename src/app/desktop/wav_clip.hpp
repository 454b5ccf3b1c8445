#pragma once
// read_wav_clip: a WAV file as the mixer plays it, the same on every platform: mono float
// samples at the output's rate, with the stretch a loop repeats. Reads PCM of 8, 16, 24 or 32
// bits and 32-bit float, any channel count (mixed down to one); other rates are resampled
// linearly. The loop is the first one of the file's sampler ("smpl") chunk, moved with the rate;
// without one both loop points are 0 (the whole clip repeats).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace app::desktop {

struct WavClip {
    std::vector<float> samples;
    std::size_t loop_start = 0;
    std::size_t loop_end = 0;  // one past the loop's last sample
};

// Nothing, with the reason in `error`, when the bytes are not a WAV file this reads.
std::optional<WavClip> decode_wav_clip(std::span<const unsigned char> bytes, int rate, std::string& error);
std::optional<WavClip> read_wav_clip(const std::filesystem::path& file, int rate, std::string& error);

}  // namespace app::desktop
