#pragma once
// Writing pictures: RGBA8 pixels, top row first, to a PNG file (stb_image_write lives here).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace app::desktop {

// False (logged) when the file cannot be written.
bool write_png(const std::filesystem::path& path, int width, int height,
               const std::vector<std::uint8_t>& rgba);

}  // namespace app::desktop
