// Writes the seed pictures of picture_decoder_fuzz into a folder: small PNG files of every
// channel count (the game ships no pictures to start from). Usage: picture_seeds <folder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    constexpr int kWidth = 7, kHeight = 5;
    bool ok = true;
    for (int channels = 1; channels <= 4; ++channels) {
        std::vector<std::uint8_t> pixels(kWidth * kHeight * channels);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37);
        const std::string file = (folder / ("seed" + std::to_string(channels) + ".png")).string();
        ok &= stbi_write_png(file.c_str(), kWidth, kHeight, channels, pixels.data(), kWidth * channels) != 0;
    }
    return ok ? 0 : 1;
}
