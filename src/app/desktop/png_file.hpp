#pragma once
// Writing pictures: RGBA8 pixels, top row first, to a PNG file (stb_image_write lives here).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace app::desktop {

// How the rows are stored: with the best prediction filter (smallest file), or as they are, which
// a reader can take back with zlib alone (the frames --capture-every writes for scripts).
enum class PngRows { filtered, plain };

// False (logged) when the file cannot be written.
bool write_png(const std::filesystem::path& path, int width, int height,
               const std::vector<std::uint8_t>& rgba, PngRows rows = PngRows::filtered);

}  // namespace app::desktop
