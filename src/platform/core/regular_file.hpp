#pragma once
// Reading a local file the game is pointed at (the build list, settings, a remote document on
// this machine, a font, a mesh to convert). Only a regular file is read: a FIFO, a device or a
// directory is refused without waiting on it, so a read can neither block nor run without end;
// and a file larger than the caller's cap is refused instead of filling memory. The error says
// what was wrong with the file, for the caller's log line.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace platform {

struct RegularFile {
    std::string text;   // the whole file, when it was read
    std::string error;  // why it was not read ("is a FIFO, not a regular file"); empty when it was
    bool ok() const { return error.empty(); }
};

// Reads the whole of `path` when it is a regular file of at most `max_bytes` bytes.
RegularFile read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

// Opens `path` for writing as a stdio stream, creating it when missing: appending when
// `append`, else emptied first. Null (with errno set) when it exists but is not a regular file:
// a FIFO would block the open until a reader came, a device would swallow what is written.
std::FILE* open_regular_file_for_writing(const std::filesystem::path& path, bool append);

}  // namespace platform
