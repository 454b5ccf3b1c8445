#pragma once
// What AppServices asks of the system it runs on, one backend per platform:
// system_link.cpp (Linux: the desktop's opener, sysinfo) and system_link_web.cpp (the browser).
#include <cstdint>
#include <string>
#include <vector>

namespace platform::services {

// Opens `url` where the user browses: Linux starts xdg-open with the link as its one argument
// (no shell parses it) and keeps its process id in `openers`; the browser opens a new tab that
// gets no handle back to the game's page (noopener).
void launch_link(const std::string& url, std::vector<int>& openers);
// Reaps the openers that have ended (all of them, waiting, when `wait`), leaving no zombie.
void reap_link_openers(std::vector<int>& openers, bool wait);
// The machine's memory in MB, 0 when it does not say (browsers tell it roughly, if at all).
std::uint64_t machine_memory_mb();

}  // namespace platform::services
