#pragma once
// Decoding a downloaded picture into RGBA8 pixels (stb_image). The bytes come from the network,
// so only PNG is accepted (the JPEG decoder of the stb_image we build with, 2.27, writes past
// its Huffman tables on a crafted file). A picture larger than kMaxPictureSide on either side,
// or a file whose chunks run past its end, is refused before any pixel memory is taken.
// Safe from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

inline constexpr int kMaxPictureSide = 4096;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// The picture, or nothing with the reason in `error`.
std::optional<Picture> decode_picture(std::string_view bytes, std::string& error);

}  // namespace platform::services
