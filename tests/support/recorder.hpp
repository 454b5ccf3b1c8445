#pragma once
// Recorder: a test component that writes every hook call it receives into a shared journal,
// as "name:hook" lines, so tests can check the order of lifecycle calls.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("label", label);
    }

    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void fixed_update() override { note("fixed"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

    static inline Journal* journal = nullptr;
    std::string label;

private:
    void note(const char* hook) {
        if (journal) journal->push_back((label.empty() ? object().name() : label) + ":" + hook);
    }
};

// A component that overrides no per-frame hook.
class Quiet : public Component {};

}  // namespace platform::test
