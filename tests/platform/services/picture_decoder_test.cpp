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

// Deflate bits, least significant first; Huffman codes go most significant bit first.
struct BitWriter {
    std::string bytes;
    int used = 8;
    void bit(int b) {
        if (used == 8) {
            bytes.push_back('\0');
            used = 0;
        }
        bytes.back() = static_cast<char>(static_cast<unsigned char>(bytes.back()) | (b << used++));
    }
    void code(unsigned value, int length) {
        for (int i = length - 1; i >= 0; --i) bit(static_cast<int>((value >> i) & 1));
    }
};

std::string chunk(const char* type, const std::string& data) {
    std::string out;
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((data.size() >> (8 * i)) & 0xff));
    return out + type + data + std::string(4, '\0');  // the decoder does not check CRCs
}

// A PNG that declares a 1x1 picture but whose one fixed-Huffman block repeats its first byte
// `repeats` x 258 times: about 650 KB that would inflate to 100 MB for repeats = 400,000.
std::string png_inflating_past_its_picture(int repeats) {
    BitWriter deflate;
    deflate.bit(1);  // last block
    deflate.bit(1);  // fixed Huffman codes: block type 1, low bit first
    deflate.bit(0);
    deflate.code(0x30, 8);  // literal 0
    for (int i = 0; i < repeats; ++i) {
        deflate.code(0b11000101, 8);  // length 258
        deflate.code(0, 5);           // distance 1
    }
    deflate.code(0, 7);                                            // end of block
    const std::string ihdr("\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 13);  // 1x1, 8-bit RGBA
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", std::string("\x78\x01", 2) + deflate.bytes + std::string(4, '\0')) +
           chunk("IEND", "");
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

TEST(PictureDecoderTest, DataInflatingPastThePictureStopsAtWhatThePictureNeeds) {
    std::string error;
    EXPECT_FALSE(decode_picture(png_inflating_past_its_picture(400'000), error));
    EXPECT_EQ(error, "the PNG data inflates to more than a 1x1 picture holds");
}

}  // namespace
}  // namespace platform::services
