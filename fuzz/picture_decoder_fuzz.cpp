// The decoder of downloaded pictures, over whatever bytes a picture address may serve.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/picture_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::services;
    std::string error;
    const auto picture = decode_picture({reinterpret_cast<const char*>(data), size}, error);
    // A decoded picture is within the side limit and holds all of its pixels.
    if (picture && (picture->width > kMaxPictureSide || picture->height > kMaxPictureSide ||
                    picture->rgba.size() != static_cast<std::size_t>(picture->width) *
                                                static_cast<std::size_t>(picture->height) * 4))
        __builtin_trap();
    return 0;
}
