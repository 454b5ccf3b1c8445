/*
 * Turns a failure cause into a sentence and puts it on the panel that ends the level.
 * show_failure() passes through explain_failure() to the panel's FailReason, which logs the
 * sentence and writes it to its text.
 */
#include "level/fail_reason.hpp"

#include "platform/core/log.hpp"
#include "platform/core/visibility.hpp"

namespace level {

// The views point at string literals, so they stay valid after the return. A value outside the
// enum gives an empty view.
std::string_view fail_text(FailCause cause) {
    switch (cause) {
        case FailCause::barrier:
            return "You hit a barrier.";
        case FailCause::time_out:
            return "Time ran out.";
        case FailCause::opponent:
            return "An opponent reached the parking spot first.";
        case FailCause::water:
            return "The bus drove into the water.";
        case FailCause::fall:
            return "The bus fell off the road.";
        case FailCause::blast:
            return "The bus was blown up.";
    }
    return {};
}

void FailReason::explain(FailCause cause) {
    platform::log::info("level lost: {}", fail_text(cause));
    if (reason) reason->text = fail_text(cause);
}

void explain_failure(platform::Object* panel, FailCause cause) {
    if (!panel) return;
    if (auto* reason = panel->get_component<FailReason>()) reason->explain(cause);
}

void show_failure(const platform::Ref<platform::Object>& panel, FailCause cause) {
    // The sentence is written first, so the panel appears with its text already in place.
    explain_failure(panel.get(), cause);
    platform::show(panel);
}

}  // namespace level
