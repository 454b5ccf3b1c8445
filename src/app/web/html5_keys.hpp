#pragma once
// The browser's key names (KeyboardEvent.code: where the key is, whatever the layout) as the
// keys the game listens to, the same ones the desktop window reports.
#include <optional>
#include <string_view>

#include "app/desktop/window_events.hpp"

namespace app::web {

std::optional<desktop::Key> key_of_code(std::string_view code);

}  // namespace app::web
