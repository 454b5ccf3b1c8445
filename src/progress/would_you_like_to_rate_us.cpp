/*
 * Shows the rating panel a fixed delay after the player arrives.
 */
#include "progress/would_you_like_to_rate_us.hpp"

#include "platform/core/visibility.hpp"

namespace progress {

using platform::hide;
using platform::show;

void wouldYouLikeToRateUS::start() {
    hide(RateUs);
}

void wouldYouLikeToRateUS::on_trigger_enter(const platform::Contact& contact) {
    // This is a substring match, so "Player2" counts too. Each matching entry starts its own wait.
    if (contact.other_tag.find("Player") != std::string_view::npos) start_sequence(show_later());
}

platform::Sequence wouldYouLikeToRateUS::show_later() {
    co_await platform::wait_for(3.0);
    show(RateUs);
}

}  // namespace progress
