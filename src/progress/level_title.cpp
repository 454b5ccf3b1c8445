/*
 * Builds one "mode: level n" line when the scene starts and sends it to both the label and the
 * log.
 */
#include "progress/level_title.hpp"

#include <fmt/format.h>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "progress/mode_hub_member.hpp"
#include "progress/modes.hpp"

namespace progress {

void LevelTitle::start() {
    const auto* member = object().get_component<progress::ModeHubMember>();
    // Without a hub member on this object the title reads level 0.
    const int level = member ? *member->mode().current_level : 0;
    const std::string text = fmt::format("{}: level {}", mode, level);
    if (label) label->text = text;
    platform::log::info("level launched: {}", text);
}

}  // namespace progress
