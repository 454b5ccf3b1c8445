// The build list reader, over any bytes: a list is read or refused, and a list that is read
// holds every scene once, each found by its name at its own build index.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/scene_list.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto list = platform::SceneList::parse(text, "content", "fuzz");
    if (!list) return 0;
    if (text.find('\0') != std::string_view::npos) __builtin_trap();
    for (const auto& entry : list->entries()) {
        if (list->by_name(entry.name) != &entry || list->by_index(entry.build_index) != &entry)
            __builtin_trap();
    }
    return 0;
}
