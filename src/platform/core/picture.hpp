#pragma once
// Picture: a decoded image in memory, rows top first, 8-bit RGBA. Downloaded pictures (house
// ads) are shared between the record that downloaded them and the images that show them.
#include <cstdint>
#include <vector>

namespace platform {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace platform
