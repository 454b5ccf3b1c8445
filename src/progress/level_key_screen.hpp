#pragma once
// LevelKeyScreen: the shared implementation of the string-key level screens (UiManager ..
// UiManager4). When the screen first becomes active it opens its mode's level 1 in the store,
// then makes every level button whose key holds the mode's open text pressable and hides its
// lock, and shows the tick of every finished level (one whose next level is open). Closed
// levels keep the closed look the scene gives them. Each member's row (kRow, in the .cpp) names
// its mode.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "progress/mode_id.hpp"

namespace progress {

struct LevelKeyScreenRow {
    Mode mode;  // a mode with level keys
};

class LevelKeyScreen : public platform::Component {
public:
    explicit LevelKeyScreen(const LevelKeyScreenRow& row) : row_(row) {}

    template <class V>
    void describe(V& v) {
        v.field("LevelButton", LevelButton);
        v.field("LockImage", LockImage);
        v.field("FinishedTick", FinishedTick);
    }

    void start() override;

    std::vector<platform::Ref<platform::ui::Button>> LevelButton;  // level i at index i - 1
    std::vector<platform::Ref<platform::Object>> LockImage;        // level i at index i - 1
    std::vector<platform::Ref<platform::Object>> FinishedTick;     // level i at index i - 1

private:
    const LevelKeyScreenRow& row_;
};

template <class Self>
class LevelKeyScreenMember : public LevelKeyScreen {
public:
    LevelKeyScreenMember() : LevelKeyScreen(Self::kRow) {}
};

// City Parking.
class UiManager final : public LevelKeyScreenMember<UiManager> {
public:
    static const LevelKeyScreenRow kRow;
};

// Offroad Parking.
class UiManager1 final : public LevelKeyScreenMember<UiManager1> {
public:
    static const LevelKeyScreenRow kRow;
    void on_create() override { Instance.reset(this); }
    static inline platform::Ref<UiManager1> Instance;
};

// Multiplayer Parking.
class UiManager2 final : public LevelKeyScreenMember<UiManager2> {
public:
    static const LevelKeyScreenRow kRow;
};

// Night Parking.
class UiManager3 final : public LevelKeyScreenMember<UiManager3> {
public:
    static const LevelKeyScreenRow kRow;
};

// The fifteen-level parking mode.
class UiManager4 final : public LevelKeyScreenMember<UiManager4> {
public:
    static const LevelKeyScreenRow kRow;
};

}  // namespace progress
