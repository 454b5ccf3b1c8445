#include "platform/core/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace platform {

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string too_large(std::size_t max_bytes) {
    return fmt::format("is larger than the {} bytes allowed", max_bytes);
}

}  // namespace

RegularFile read_regular_file(const std::filesystem::path& path, std::size_t max_bytes) {
    RegularFile file;
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (d.fd < 0) {
        file.error = fmt::format("cannot be opened ({})", std::strerror(errno));
        return file;
    }
    struct stat info {};
    if (::fstat(d.fd, &info) != 0) {
        file.error = fmt::format("cannot be examined ({})", std::strerror(errno));
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.error = fmt::format("is {}, not a regular file", kind_of(info.st_mode));
        return file;
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        file.error = too_large(max_bytes);
        return file;
    }
    // Read to the end rather than trust the size: the file may grow meanwhile, up to the cap.
    file.text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    for (;;) {
        if (used == file.text.size()) {
            if (used > max_bytes) {
                file.text.clear();
                file.error = too_large(max_bytes);
                return file;
            }
            file.text.resize(std::min(max_bytes + 1, std::max<std::size_t>(used * 2, 4096)));
        }
        const ssize_t n = ::read(d.fd, file.text.data() + used, file.text.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            file.text.clear();
            file.error = fmt::format("cannot be read ({})", std::strerror(errno));
            return file;
        }
        used += static_cast<std::size_t>(n);
    }
    if (used > max_bytes) {
        file.text.clear();
        file.error = too_large(max_bytes);
        return file;
    }
    file.text.resize(used);
    return file;
}

std::FILE* open_regular_file_for_writing(const std::filesystem::path& path, bool append) {
    // Non-blocking, so that opening a FIFO fails or returns at once instead of waiting for a reader.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : 0);
    Descriptor d{::open(path.c_str(), flags, 0644)};
    if (d.fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(d.fd, &info) != 0) return nullptr;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    // Emptied only once it is known to be a regular file.
    if (!append && ::ftruncate(d.fd, 0) != 0) return nullptr;
    std::FILE* stream = ::fdopen(d.fd, append ? "a" : "w");
    if (stream) d.fd = -1;  // the stream owns it now
    return stream;
}

}  // namespace platform
