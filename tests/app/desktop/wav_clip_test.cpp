// WAV files as the mixer plays them: every sample layout the reader takes comes out as the same
// mono floats, other rates are resampled with the loop points moved along, and files it cannot
// read say why.
#include "app/desktop/wav_clip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using app::desktop::decode_wav_clip;

using Bytes = std::vector<unsigned char>;

// Bytes are appended through a resize and an index: GCC's optimiser mistakes push_back and insert
// on a growing vector here for writes past its end.
void put(Bytes& b, std::uint32_t v, int size) {
    const std::size_t at = b.size();
    b.resize(at + static_cast<std::size_t>(size));
    for (int k = 0; k < size; ++k)
        b[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(v >> (8 * k));
}
void put_id(Bytes& b, const char* id) {
    const std::size_t at = b.size();
    b.resize(at + 4);
    std::copy(id, id + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

struct Layout {
    const char* name;
    std::uint16_t tag;
    std::uint16_t channels;
    std::uint16_t bits;
    bool extensible = false;
};

// A RIFF file of `frames` with each channel of a frame the same value (so any mixdown keeps it),
// and a sampler loop when asked.
Bytes wav(const Layout& l, std::uint32_t rate, const std::vector<float>& frames, int loop_start = -1,
          int loop_end = -1) {
    Bytes data;
    for (float v : frames) {
        for (int c = 0; c < l.channels; ++c) {
            if (l.tag == 3) {
                std::uint32_t raw;
                std::memcpy(&raw, &v, 4);
                put(data, raw, 4);
            } else if (l.bits == 8) {
                data.push_back(static_cast<unsigned char>(128 + static_cast<int>(v * 128)));
            } else {
                const double full = static_cast<double>(1u << (l.bits - 1));
                put(data, static_cast<std::uint32_t>(static_cast<std::int64_t>(v * full)), l.bits / 8);
            }
        }
    }
    Bytes body;
    put_id(body, "WAVE");
    put_id(body, "fmt ");
    put(body, l.extensible ? 40 : 16, 4);
    put(body, l.extensible ? 0xFFFE : l.tag, 2);
    put(body, l.channels, 2);
    put(body, rate, 4);
    put(body, rate * l.channels * l.bits / 8, 4);
    put(body, l.channels * l.bits / 8, 2);
    put(body, l.bits, 2);
    if (l.extensible) {
        put(body, 22, 2);
        put(body, l.bits, 2);
        put(body, 0, 4);
        put(body, l.tag, 2);  // the sub-format GUID starts with the format tag
        body.insert(body.end(), 14, 0);
    }
    put_id(body, "data");
    put(body, static_cast<std::uint32_t>(data.size()), 4);
    body.insert(body.end(), data.begin(), data.end());
    if (data.size() & 1) body.push_back(0);
    if (loop_start >= 0) {
        put_id(body, "smpl");
        put(body, 60, 4);
        for (int i = 0; i < 9; ++i) put(body, i == 7 ? 1 : 0, 4);  // one loop
        for (std::uint32_t v : {0u, 0u, static_cast<std::uint32_t>(loop_start),
                                static_cast<std::uint32_t>(loop_end - 1), 0u, 0u})
            put(body, v, 4);
    }
    Bytes file;
    put_id(file, "RIFF");
    put(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

const std::vector<float> kRamp = {0, 0.25f, 0.5f, -0.5f, -0.25f};

TEST(WavClip, EveryLayoutReadsAsTheSameMonoSamples) {
    for (const Layout& l :
         {Layout{"8-bit", 1, 1, 8}, Layout{"16-bit", 1, 1, 16}, Layout{"16-bit stereo", 1, 2, 16},
          Layout{"24-bit", 1, 1, 24}, Layout{"32-bit", 1, 1, 32}, Layout{"float", 3, 1, 32},
          Layout{"float, three channels", 3, 3, 32}, Layout{"extensible 16-bit", 1, 2, 16, true}}) {
        SCOPED_TRACE(l.name);
        std::string error;
        const auto clip = decode_wav_clip(wav(l, 22050, kRamp), 22050, error);
        ASSERT_TRUE(clip) << error;
        ASSERT_EQ(clip->samples.size(), kRamp.size());
        for (std::size_t i = 0; i < kRamp.size(); ++i)
            EXPECT_NEAR(clip->samples[i], kRamp[i], 1.0 / 128) << i;
        EXPECT_EQ(clip->loop_end, 0u) << "no sampler chunk: no loop points";
    }
}

TEST(WavClip, AnotherRateIsResampledAndTheLoopMovesWithIt) {
    std::string error;
    const auto clip =
        decode_wav_clip(wav({"16-bit", 1, 1, 16}, 22050, {0, 0.5f, 0, -0.5f}, 1, 3), 44100, error);
    ASSERT_TRUE(clip) << error;
    const std::vector<float> doubled = {0, 0.25f, 0.5f, 0.25f, 0, -0.25f, -0.5f};
    ASSERT_EQ(clip->samples.size(), doubled.size());
    for (std::size_t i = 0; i < doubled.size(); ++i) EXPECT_NEAR(clip->samples[i], doubled[i], 1e-4) << i;
    EXPECT_EQ(clip->loop_start, 2u);
    EXPECT_EQ(clip->loop_end, 6u);
    const auto same = decode_wav_clip(wav({"16-bit", 1, 1, 16}, 22050, kRamp, 1, 4), 22050, error);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->loop_start, 1u);
    EXPECT_EQ(same->loop_end, 4u);
}

TEST(WavClip, FilesItCannotReadSayWhyAndACutOffOneKeepsWhatArrived) {
    const Bytes good = wav({"16-bit", 1, 1, 16}, 22050, kRamp);
    Bytes no_riff = good;
    no_riff[0] = 'X';
    Bytes adpcm = wav({"adpcm", 2, 1, 4}, 22050, {});
    Bytes twelve = wav({"12-bit", 1, 1, 12}, 22050, {});
    const Bytes no_data(good.begin(), good.begin() + 36);  // RIFF, WAVE and the format only
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    for (const Case& c :
         {Case{"empty", {}, "not a RIFF WAVE file"}, Case{"not RIFF", no_riff, "not a RIFF WAVE file"},
          Case{"compressed", adpcm, "sample format"}, Case{"12-bit", twelve, "sample format"},
          Case{"no data", no_data, "no data chunk"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decode_wav_clip(c.bytes, 22050, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    const Bytes cut(good.begin(), good.end() - 4);  // the last two samples never arrived
    std::string error;
    const auto clip = decode_wav_clip(cut, 22050, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples.size(), kRamp.size() - 2);
}

}  // namespace
