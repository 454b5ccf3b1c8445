// The remote-configuration document parser, over whatever bytes a server may answer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/services/config_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document =
        platform::services::parse_config_document({reinterpret_cast<const char*>(data), size});
    // A refused document carries no values.
    if (!document.ok() && !document.values.empty()) __builtin_trap();
    // No valid JSON text holds a NUL byte: a document with one is refused whole.
    if (document.ok() && std::memchr(data, 0, size)) __builtin_trap();
    return 0;
}
