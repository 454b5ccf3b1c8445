#pragma once
// Renames a file that cannot be used to "<name>.<tag>-<UTC timestamp>" next to it, with its SQLite side
// files (-wal, -shm, -journal) under the same new name, so nothing is lost and a fresh file can take its
// place. Works for directories too. Returns the new path, or an empty path with `error` set.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

std::filesystem::path move_aside(const std::filesystem::path& file, std::string_view tag,
                                 std::error_code& error);

}  // namespace platform
