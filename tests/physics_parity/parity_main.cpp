// The physics scenes (physics_scenes.cpp) in the browser build, run under node: one line per
// scene, and a failing exit when one does not show what it must.
#include <cstdio>

#include "physics_scenes.hpp"

int main() {
    int failed = 0;
    const auto results = platform::physics::parity::run_scenes();
    for (const auto& r : results) {
        std::printf("%s: %s\n", r.failures.empty() ? "pass" : "FAIL", r.name);
        for (const std::string& f : r.failures) std::printf("    %s\n", f.c_str());
        failed += !r.failures.empty();
    }
    std::printf("%d of %zu scenes passed\n", static_cast<int>(results.size()) - failed, results.size());
    return failed == 0 ? 0 : 1;
}
