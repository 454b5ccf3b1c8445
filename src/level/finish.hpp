#pragma once
// The finish family (Finish .. Finish5), on the player's vehicle: when the vehicle meets the
// parking spot (tag "Finish_Point") the level is won: the complete panel shows, the next level
// of the mode opens in the store, and the game is silenced and frozen. Finish4 (Night Parking)
// stops the level timer, shows its effect and waits 5 seconds before the panel, while the game
// keeps running. Members differ in their mode and in how many of its levels they open (table
// in .cpp).
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "progress/mode_id.hpp"

namespace level {

using platform::Object;
using platform::Ref;

struct FinishRow {
    progress::Mode mode;  // a mode with level keys: its current level and the keys written
    // Completing levels 1..this opens the next one (none: every level the mode's keys open after).
    std::optional<int> last_unlocking_level{};
};

class FinishTrigger : public platform::Component {
public:
    explicit FinishTrigger(const FinishRow& row) : row_(row) {}

    template <class V>
    void describe(V& v) {
        v.field("LevelComplete", LevelComplete);
    }

    void on_trigger_enter(const platform::Contact& contact) override;
    progress::Mode mode() const { return row_.mode; }

    Ref<Object> LevelComplete;

protected:
    virtual void arrive();
    // Opens the next level of the mode for the current level, when it is in range.
    void store_unlock();

private:
    const FinishRow& row_;
};

template <class Self>
class FinishMember : public FinishTrigger {
public:
    FinishMember() : FinishTrigger(Self::kRow) {}
};

class Finish final : public FinishMember<Finish> {
public:
    static const FinishRow kRow;
};
class Finish1 final : public FinishMember<Finish1> {
public:
    static const FinishRow kRow;
};
class Finish2 final : public FinishMember<Finish2> {
public:
    static const FinishRow kRow;
};
class Finish3 final : public FinishMember<Finish3> {
public:
    static const FinishRow kRow;
};
class Finish5 final : public FinishMember<Finish5> {
public:
    static const FinishRow kRow;
};

class Finish4 final : public FinishTrigger {
public:
    static const FinishRow kRow;
    Finish4() : FinishTrigger(kRow) {}

    template <class V>
    void describe(V& v) {
        FinishTrigger::describe(v);
        v.field("Particale", Particale);
        v.operation("Wait", &Finish4::Wait);
    }

    // Shows the complete panel.
    void Wait();

    Ref<Object> Particale;

private:
    void arrive() override;
};

}  // namespace level
