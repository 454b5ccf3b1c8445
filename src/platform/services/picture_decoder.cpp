#include "platform/services/picture_decoder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>

namespace platform::services {
namespace {

// stb_image's inflate grows its output for as long as the compressed stream goes on, so a small
// file that declares a 1x1 picture can inflate to gigabytes. Every allocation of a decode is
// capped at what the declared picture needs; a stream that would go further fails the decode.
thread_local std::size_t allocation_cap = 0;
thread_local bool cap_reached = false;

void* capped_malloc(std::size_t size) {
    if (size > allocation_cap) {
        cap_reached = true;
        return nullptr;
    }
    return std::malloc(size);
}

void* capped_realloc(void* block, std::size_t size) {
    if (size > allocation_cap) {
        cap_reached = true;
        return nullptr;
    }
    return std::realloc(block, size);
}

}  // namespace
}  // namespace platform::services

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS platform::services::kMaxPictureSide
#define STBI_MALLOC platform::services::capped_malloc
#define STBI_REALLOC platform::services::capped_realloc
#define STBI_FREE std::free
#include <stb/stb_image.h>

namespace platform::services {

namespace {

// The most any one buffer of a decode needs: the file's data, or the picture at 16 bits per
// channel and four channels with a filter byte per row of each interlace pass, and some room.
std::size_t decode_allocation_cap(std::size_t file_size, int width, int height) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    return std::max(file_size, w * h * 8 + 16 * (w + h)) + 4096;
}

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// stb_image believes a chunk's declared length and reserves that much memory before it reads
// the data, so a few bytes claiming a 2 GB chunk would take 2 GB. Every chunk, up to the closing
// IEND, must lie within the file.
bool chunks_within_file(std::string_view bytes) {
    constexpr std::size_t kSignature = 8, kFrame = 12;  // length, type, CRC around the data
    std::size_t at = kSignature;
    while (bytes.size() - at >= kFrame) {
        const std::uint32_t length = big_endian(bytes, at);
        if (length > bytes.size() - at - kFrame) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += kFrame + length;
    }
    return false;
}

}  // namespace

std::optional<Picture> decode_picture(std::string_view bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = fmt::format("{} bytes is not a picture", bytes.size());
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = fmt::format("not a PNG picture ({})", stbi_failure_reason());
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        error = fmt::format("a {}x{} picture is larger than {} on a side", width, height, kMaxPictureSide);
        return std::nullopt;
    }
    if (!chunks_within_file(bytes)) {
        error = "the PNG file is cut short (a chunk runs past its end)";
        return std::nullopt;
    }
    allocation_cap = decode_allocation_cap(bytes.size(), width, height);
    cap_reached = false;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = cap_reached
                    ? fmt::format("the PNG data inflates to more than a {}x{} picture holds", width, height)
                    : fmt::format("the picture cannot be decoded ({})", stbi_failure_reason());
        return std::nullopt;
    }
    Picture picture{width, height, {}};
    picture.rgba.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace platform::services
