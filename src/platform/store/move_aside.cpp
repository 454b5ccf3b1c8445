#include "platform/store/move_aside.hpp"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <ctime>

namespace platform {
namespace {

std::string utc_timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A name not in use yet: two files moved aside within the same second get "-2", "-3", ...
std::filesystem::path free_name(const std::filesystem::path& file, std::string_view tag) {
    const std::string base = fmt::format("{}.{}-{}", file.string(), tag, utc_timestamp());
    std::filesystem::path candidate = base;
    for (int n = 2; taken(candidate) && n < 1000; ++n) candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

}  // namespace

std::filesystem::path move_aside(const std::filesystem::path& file, std::string_view tag,
                                 std::error_code& error) {
    std::filesystem::path target = free_name(file, tag);
    std::filesystem::rename(file, target, error);
    if (error) return {};
    // A stale WAL left beside a fresh file would be replayed into it, so the side files move too.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (!taken(side)) continue;
        std::filesystem::rename(side, target.string() + suffix, error);
        if (error) return {};
    }
    return target;
}

}  // namespace platform
