#include "platform/core/input.hpp"

namespace platform {

void Input::set_key(KeyCode key, bool down) {
    KeyState& k = keys_[static_cast<std::size_t>(key)];
    if (k.held == down) return;
    k.held = down;
    // The frame that runs next sees the change (the runtime counts a frame before its hooks run).
    (down ? k.down_frame : k.up_frame) = time_.frame_count + 1;
}

}  // namespace platform
