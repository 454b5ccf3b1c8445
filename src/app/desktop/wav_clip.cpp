/*
 * Turns the bytes of a RIFF WAVE file into mono float samples at the rate the caller asks for.
 * read_wav_clip loads the file and passes its bytes to decode_wav_clip, which walks the chunks,
 * noting the format, the sample bytes and the loop, and converts only afterwards, so these chunks
 * may come in any order. Frames are averaged to one channel, then resampled, and the loop points
 * are scaled by the same ratio. A failure returns nothing and leaves its reason in `error`.
 */
#include "app/desktop/wav_clip.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace app::desktop {

namespace {

// Builds a little-endian number from up to 4 bytes, lowest first: 44 AC 00 00 gives 0xAC44, which
// is 44100. Bounds are not checked here, so the caller makes sure that at + size stays within `b`.
std::uint32_t le(std::span<const unsigned char> b, std::size_t at, std::size_t size) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < size; ++k) v |= static_cast<std::uint32_t>(b[at + k]) << (8 * k);
    return v;
}

struct Format {
    std::uint16_t tag = 0;  // 1 integer PCM, 3 float
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
};

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// One sample of `bits` at `at`, as -1..1.
float sample_at(std::span<const unsigned char> b, std::size_t at, const Format& f) {
    if (f.tag == kFloat) {
        const std::uint32_t raw = le(b, at, 4);
        float v;
        // Copies the bit pattern; a cast from `raw` would convert its integer value instead.
        std::memcpy(&v, &raw, sizeof v);
        return v;
    }
    switch (f.bits) {
        case 8:
            return (static_cast<float>(b[at]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(le(b, at, 2))) / 32768.0f;
        case 24:
            // The shift moves the 24-bit sign into bit 31, so negative samples stay negative and
            // the 32-bit divisor fits: 0x800000 becomes 0x80000000, which is -1.
            return static_cast<float>(static_cast<std::int32_t>(le(b, at, 3) << 8)) / 2147483648.0f;
        default:
            return static_cast<float>(static_cast<std::int32_t>(le(b, at, 4))) / 2147483648.0f;
    }
}

// Must pass before any conversion: it rules out the zero channel count and zero rate that are
// divided by later, and the bit depths sample_at has no case for. An extensible format too short
// to name its real type still carries kExtensible and is refused here.
bool readable(const Format& f) {
    if (f.channels == 0 || f.rate == 0) return false;
    if (f.tag == kFloat) return f.bits == 32;
    return f.tag == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
}

// `in` at `from` Hz as `to` Hz, by straight lines between neighbouring samples.
std::vector<float> resampled(const std::vector<float>& in, std::uint32_t from, int to) {
    if (in.empty() || from == static_cast<std::uint32_t>(to)) return in;
    const double step = static_cast<double>(from) / to;
    // Counts the output positions that fall within the input: 5 samples from 44100 to 22050 Hz
    // give a step of 2 and floor(4 / 2) + 1 = 3 samples, read at 0, 2 and 4.
    const auto n = static_cast<std::size_t>(std::floor(static_cast<double>(in.size() - 1) / step)) + 1;
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(k));
        // The last sample has no right neighbour and stands in for it, so the line there is flat.
        const float next = k + 1 < in.size() ? in[k + 1] : in[k];
        out[i] = in[k] + (next - in[k]) * t;
    }
    return out;
}

}  // namespace

std::optional<WavClip> decode_wav_clip(std::span<const unsigned char> b, int rate, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Format format;
    std::span<const unsigned char> data;
    bool has_format = false, has_data = false;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> loop;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id(reinterpret_cast<const char*>(&b[at]), 4);
        const std::size_t size = le(b, at + 4, 4), body = at + 8;
        // The loop condition keeps `body` within the buffer, so this subtraction cannot wrap, and
        // no sum with an untrusted size is needed for the comparison.
        if (size > b.size() - body) {
            if (id != "data") break;  // a cut-off file keeps what arrived of its samples
        }
        const std::size_t kept = std::min(size, b.size() - body);
        if (id == "fmt " && kept >= 16) {
            format = {static_cast<std::uint16_t>(le(b, body, 2)),
                      static_cast<std::uint16_t>(le(b, body + 2, 2)), le(b, body + 4, 4),
                      static_cast<std::uint16_t>(le(b, body + 14, 2))};
            // The extensible layout names the real sample type in the first bytes of its GUID.
            if (format.tag == kExtensible && kept >= 26)
                format.tag = static_cast<std::uint16_t>(le(b, body + 24, 2));
            has_format = true;
        } else if (id == "data") {
            data = b.subspan(body, kept);
            has_data = true;
        } else if (id == "smpl" && kept >= 60 && le(b, body + 28, 4) > 0) {
            // 36 bytes of header, then loops of 24 bytes: id, type, start, end (inclusive), ...
            loop = std::pair{le(b, body + 44, 4), le(b, body + 48, 4) + 1};
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a body of 5
        // bytes moves on by 6.
        at = body + size + (size & 1);
    }
    if (!has_format || !has_data) {
        error = has_format ? "no data chunk" : "no format chunk";
        return std::nullopt;
    }
    if (!readable(format)) {
        error = "a sample format that is not 8 to 32-bit PCM or 32-bit float";
        return std::nullopt;
    }
    const std::size_t bytes = format.bits / 8u, frame = bytes * format.channels;
    // The integer division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2
    // frames, and 2 bytes are left out.
    std::vector<float> mono(data.size() / frame);
    for (std::size_t f = 0; f < mono.size(); ++f) {
        float sum = 0;
        for (std::size_t c = 0; c < format.channels; ++c)
            sum += sample_at(data, f * frame + c * bytes, format);
        mono[f] = sum / static_cast<float>(format.channels);
    }
    WavClip clip;
    clip.samples = resampled(mono, format.rate, rate);
    if (loop) {
        // Loop points count frames at the file's rate, so they move with the resampling: from
        // 22050 to 44100 Hz, a loop of frames 100 to 199 (end stored as 200) becomes 200 to 400.
        const double scale = static_cast<double>(rate) / format.rate;
        clip.loop_start = static_cast<std::size_t>(std::lround(loop->first * scale));
        clip.loop_end = static_cast<std::size_t>(std::lround(loop->second * scale));
    }
    return clip;
}

std::optional<WavClip> read_wav_clip(const std::filesystem::path& file, int rate, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    return decode_wav_clip(bytes, rate, error);
}

}  // namespace app::desktop
