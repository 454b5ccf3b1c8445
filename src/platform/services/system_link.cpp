/*
 * Starts the desktop's link opener as a child process, collects the ended ones and reads the
 * memory size.
 */
#include "platform/services/system_link.hpp"

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>

#include "platform/core/log.hpp"

extern char** environ;

namespace platform::services {

void launch_link(const std::string& url, std::vector<int>& openers) {
    std::string link(url);
    char opener[] = "xdg-open";
    char* argv[] = {opener, link.data(), nullptr};
    pid_t pid = 0;
    if (int err = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ); err != 0) {
        log::warning("cannot start the link opener xdg-open (error {})", err);
        return;
    }
    // Ended openers are collected at each successful launch, so they do not pile up.
    reap_link_openers(openers, false);
    openers.push_back(pid);
}

void reap_link_openers(std::vector<int>& openers, bool wait) {
    std::erase_if(openers, [wait](int pid) {
        int status = 0;
        // 0 means still running; a reaped pid and an error (-1) both drop the entry.
        return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
    });
}

std::uint64_t machine_memory_mb() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes, hence the multiplication first.
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit / (1024 * 1024);
}

}  // namespace platform::services
