#pragma once
// ContactTracker's writing of one touching pair, shared by the files that read a step's pairs
// (the desktop's from Bullet's manifolds, the browser's from the bridge). Both helpers run for
// every touching pair: inline, as part of each collect.
#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact_tracker.hpp"

namespace platform::physics::detail {

inline ContactTracker::Pair& ContactTracker::next_pair() {
    // The pairs of two steps ago are written over, so that a step builds no pairs of its own.
    if (current_count_ == current_.size()) current_.emplace_back();
    return current_[current_count_++];
}

inline void ContactTracker::fill(Side& side, Body* body, int child) {
    side.body = body;
    side.child = child;
    const Collider* c = body->collider_at(child);
    Object* part = c ? &c->object() : nullptr;
    if (part == body->object) part = nullptr;
    if (side.part.get() != part) side.part.reset(part);
}

}  // namespace platform::physics::detail
