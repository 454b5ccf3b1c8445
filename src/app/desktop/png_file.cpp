#include "app/desktop/png_file.hpp"

#include "platform/core/log.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace app::desktop {

bool write_png(const std::filesystem::path& path, int width, int height,
               const std::vector<std::uint8_t>& rgba, PngRows rows) {
    // stb's choice of filter is a global: -1 picks the best one per row, 0 stores rows as they are.
    stbi_write_force_png_filter = rows == PngRows::plain ? 0 : -1;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) return true;
    platform::log::error("cannot write the picture {}", path.string());
    return false;
}

}  // namespace app::desktop
