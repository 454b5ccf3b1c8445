#pragma once
// Field and operation names with a number suffix ("L1" .. "L36", "mission1" ..), made once and
// kept for the life of the program, since describe functions name their fields by pointer.
#include <string>
#include <vector>

namespace platform {

class NumberedNames {
public:
    NumberedNames(const char* prefix, int count) {
        names_.reserve(static_cast<std::size_t>(count));
        for (int k = 1; k <= count; ++k) names_.push_back(prefix + std::to_string(k));
    }
    // The name for number k (1-based).
    const char* operator[](int k) const { return names_[static_cast<std::size_t>(k - 1)].c_str(); }

private:
    std::vector<std::string> names_;
};

}  // namespace platform
