#pragma once
// ModeLock: one lockable mode button of the hub and the store key that opens it.
#include <string>

#include "platform/core/ref.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace progress {

struct ModeLock {
    std::string lockCheck;                 // a level-key prefix, or (record 4) a counter key
    std::string lockCheck_MatchingString;  // the value that means open for string keys
    platform::Ref<platform::ui::Button> modeButton;
    platform::Ref<platform::Object> lockObj;
    platform::Ref<platform::ui::Text> lock_Text;

    template <class V>
    void describe(V& v) {
        v.field("lockCheck", lockCheck);
        v.field("lockCheck_MatchingString", lockCheck_MatchingString);
        v.field("modeButton", modeButton);
        v.field("lockObj", lockObj);
        v.field("lock_Text", lock_Text);
    }
};

}  // namespace progress
