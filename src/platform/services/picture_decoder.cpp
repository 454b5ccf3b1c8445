#include "platform/services/picture_decoder.hpp"

#include <fmt/format.h>

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS platform::services::kMaxPictureSide
#include <stb/stb_image.h>

namespace platform::services {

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
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = fmt::format("the picture cannot be decoded ({})", stbi_failure_reason());
        return std::nullopt;
    }
    Picture picture{width, height, {}};
    picture.rgba.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace platform::services
