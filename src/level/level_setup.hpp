#pragma once
// LevelSetup: the shared implementation of the level-setup family (managelevel ..
// managelevel5), one per gameplay scene. When the scene starts it shows the vehicle chosen in
// the hub, paints its body with the garage colour, points the follow camera at it and sets the
// lighting; a moment later it shows the current level's content and moves the vehicle to that
// level's start marker. What differs between members is one row of a table (LevelSetupRow).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/reflect/numbered_names.hpp"
#include "progress/modes.hpp"

namespace level {

using platform::Object;
using platform::Ref;

inline constexpr int kVehicles = 6;
inline constexpr int kMaxLevels = 36;

struct LevelSetupRow {
    progress::Mode mode;           // its current level and level count
    const char* operation_prefix;  // "level" -> level1..; "levels" -> levels1..
    float start_wait;              // seconds of game time before the level is set up
    bool reread_vehicle_by_tag;    // all Bus entries become the active object tagged "bus"
    enum class Lighting { scene, day, day_and_night } lighting;
    std::span<const int> night_levels{};  // with day_and_night lighting
};

class LevelSetup : public platform::Component {
public:
    explicit LevelSetup(const LevelSetupRow& row) : row_(row), mode_(progress::mode_row(row.mode)) {}

    void start() override;
    // Sets up level n (the level operations level1.. / levels1..).
    void set_up_level(int n);
    void Ok() {}
    // The level root set up last (nullptr until a level is set up): where its goals are.
    const Object* shown_level() const { return shown_level_.get(); }
    const progress::ModeRow& mode() const { return mode_; }

    std::array<Ref<Object>, kMaxLevels> L;    // level roots, level n at index n - 1
    std::array<Ref<Object>, kMaxLevels> ref;  // start markers, level n at index n - 1
    std::string night;                        // skybox material used on night levels
    Ref<Object> allLevels;
    std::array<Ref<Object>, kVehicles> Bus;  // vehicle k at index k - 1

protected:
    template <class Self, class V>
    void describe_setup(V& v);

    // The vehicle number 1..6 chosen in the hub; any other stored value means vehicle 1.
    int chosen_vehicle() const;

    // Hooks for members with more to do.
    virtual void after_vehicle_shown(int /*vehicle*/) {}
    virtual void after_paint() {}
    virtual void before_level() {}
    virtual void on_level_shown(int /*n*/) {}
    virtual void after_lighting(int /*level*/) {}

private:
    void point_camera(int vehicle);
    void show_vehicle(int vehicle);
    void paint_body();
    void set_lighting(int level);
    platform::Sequence startgame();

    const LevelSetupRow& row_;
    const progress::ModeRow& mode_;
    Ref<Object> shown_level_;
};

template <class Self, class V>
void LevelSetup::describe_setup(V& v) {
    static const platform::NumberedNames roots("L", kMaxLevels);
    static const platform::NumberedNames markers("ref", kMaxLevels);
    static const platform::NumberedNames level_ops(row_.operation_prefix, kMaxLevels);
    for (int k = 1; k <= mode_.level_count; ++k) v.field(roots[k], L[static_cast<std::size_t>(k - 1)]);
    if (row_.lighting == LevelSetupRow::Lighting::day_and_night) v.field("night", night);
    for (int k = 1; k <= mode_.level_count; ++k) v.field(markers[k], ref[static_cast<std::size_t>(k - 1)]);
    v.field("allLevels", allLevels);
    v.field("Bus", Bus);
    for (int k = 1; k <= mode_.level_count; ++k) {
        v.operation(level_ops[k], [k](Self& self) { self.set_up_level(k); });
    }
    v.operation("Ok", &Self::Ok);
}

}  // namespace level
