#include <emscripten/emscripten.h>

#include "platform/core/log.hpp"
#include "platform/services/system_link.hpp"

namespace {

// clang-format off: the browser side, in JavaScript (== and != there: the macro splits === and !==).
EM_JS(int, busgame_open_tab, (const char* url), {
    // With noopener the new tab cannot reach back into the game's page; window.open then
    // returns null whether or not the tab opened, so only an exception counts as refused.
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(double, busgame_device_memory_gb, (),
      { return (typeof navigator != 'undefined' && navigator.deviceMemory) ? navigator.deviceMemory : 0; });
// clang-format on

}  // namespace

namespace platform::services {

void launch_link(const std::string& url, std::vector<int>&) {
    if (!busgame_open_tab(url.c_str())) log::warning("the browser refused to open a tab for the link");
}

void reap_link_openers(std::vector<int>&, bool) {}

std::uint64_t machine_memory_mb() {
    return static_cast<std::uint64_t>(busgame_device_memory_gb() * 1024);
}

}  // namespace platform::services
