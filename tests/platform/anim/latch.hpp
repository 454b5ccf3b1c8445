#pragma once
// Latch: a test component whose operations clip events call; it counts the calls.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace platform::anim::test {

class Latch : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.operation("Waved", &Latch::waved);
        v.operation("Opened", &Latch::opened);
    }
    void waved() { calls.push_back("Waved"); }
    void opened() { calls.push_back("Opened"); }

    std::vector<std::string> calls;
};

}  // namespace platform::anim::test
