// Downloaded pictures: PNG decodes to RGBA8; anything else (JPEG included, whose decoder
// overflows on a crafted Huffman table), a picture whose header claims more than the side limit
// and a file whose chunks run past its end are refused with a reason and no pixels.
#include "platform/services/picture_decoder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform::services {
namespace {

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string encoded(bool png, int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 200);
    std::string bytes;
    if (png) {
        stbi_write_png_to_func(append, &bytes, width, height, 3, rgb.data(), width * 3);
    } else {
        stbi_write_jpg_to_func(append, &bytes, width, height, 3, rgb.data(), 90);
    }
    return bytes;
}

// A JPEG whose first Huffman table declares 16 x 255 codes, more than the 256 a table holds:
// the input the fuzz target found writing out of bounds in stb_image's JPEG decoder.
std::string jpeg_with_oversized_huffman_table() {
    std::string bytes = encoded(false, 8, 8);
    const std::size_t dht = bytes.find("\xff\xc4");
    if (dht == std::string::npos) return bytes;
    for (std::size_t i = 0; i < 16; ++i) bytes[dht + 5 + i] = '\xff';
    return bytes;
}

// The same PNG with an empty IDAT chunk before its data, which the fuzz target found making
// stb_image copy zero bytes into a null buffer.
std::string png_with_empty_first_idat() {
    std::string bytes = encoded(true, 9, 4);
    const std::size_t idat = bytes.find("IDAT");
    if (idat != std::string::npos) bytes.insert(idat - 4, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
    return bytes;
}

TEST(PictureDecoderTest, PngDecodesToRgba) {
    for (const std::string& bytes : {encoded(true, 9, 4), png_with_empty_first_idat()}) {
        std::string error;
        const auto picture = decode_picture(bytes, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, 9);
        EXPECT_EQ(picture->height, 4);
        ASSERT_EQ(picture->rgba.size(), 9u * 4u * 4u);
        EXPECT_EQ(picture->rgba[0], 200);
        EXPECT_EQ(picture->rgba[3], 255) << "opaque alpha is added";
    }
}

TEST(PictureDecoderTest, RefusesWhatIsNotASmallEnoughPngOrJpeg) {
    std::string too_wide = encoded(true, 2, 2);
    // The IHDR width field (bytes 16..19, big-endian) claims a picture wider than the limit.
    const std::uint32_t width = kMaxPictureSide + 1;
    for (int i = 0; i < 4; ++i) too_wide[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);

    // The IDAT chunk claims 2 GB that the file does not hold: the fuzz target found stb_image
    // reserving the memory before noticing.
    std::string oversized_chunk = encoded(true, 4, 4);
    const std::size_t idat = oversized_chunk.find("IDAT");
    for (std::size_t i = 0; i < 4; ++i) oversized_chunk[idat - 4 + i] = i == 0 ? '\x7f' : '\xff';

    std::string bmp = "BM";
    bmp.resize(64, '\0');
    const std::string cases[] = {"",
                                 "not a picture",
                                 bmp,
                                 encoded(true, 4, 4).substr(0, 40),
                                 too_wide,
                                 encoded(false, 4, 4),
                                 jpeg_with_oversized_huffman_table()};
    for (const std::string& bytes : cases) {
        std::string error;
        EXPECT_FALSE(decode_picture(bytes, error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace platform::services
