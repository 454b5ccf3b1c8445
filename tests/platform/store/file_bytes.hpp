#pragma once
// The bytes of a file, to check that a save file was left exactly as it was.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform::test {

inline std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace platform::test
