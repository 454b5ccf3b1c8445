#pragma once
// LevelKeyScreen: the shared implementation of the string-key level screens (UiManager ..
// UiManager4). When the screen first becomes active it opens its mode's level 1 in the store,
// then makes every level button whose key holds the mode's open text pressable and hides its
// lock, and shows the tick of every finished level (one whose next level is open). Closed
// levels keep the closed look the scene gives them.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "progress/progress_keys.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"

namespace progress {

class LevelKeyScreen : public platform::Component {
public:
    explicit LevelKeyScreen(const LevelKeyFamily& family) : family_(family) {}

    template <class V>
    void describe(V& v) {
        v.field("LevelButton", LevelButton);
        v.field("LockImage", LockImage);
        v.field("FinishedTick", FinishedTick);
    }

    void start() override;

    const LevelKeyFamily& family() const { return family_; }

    std::vector<platform::Ref<platform::ui::Button>> LevelButton;  // level i at index i - 1
    std::vector<platform::Ref<platform::Object>> LockImage;        // level i at index i - 1
    std::vector<platform::Ref<platform::Object>> FinishedTick;     // level i at index i - 1

private:
    const LevelKeyFamily& family_;
};

// City Parking.
class UiManager final : public LevelKeyScreen {
public:
    UiManager() : LevelKeyScreen(kCityParkingLevels) {}
};

// Offroad Parking.
class UiManager1 final : public LevelKeyScreen {
public:
    UiManager1() : LevelKeyScreen(kOffroadParkingLevels) {}
    void on_create() override { Instance.reset(this); }
    static inline platform::Ref<UiManager1> Instance;
};

// Multiplayer Parking.
class UiManager2 final : public LevelKeyScreen {
public:
    UiManager2() : LevelKeyScreen(kMultiplayerParkingLevels) {}
};

// Night Parking.
class UiManager3 final : public LevelKeyScreen {
public:
    UiManager3() : LevelKeyScreen(kNightParkingLevels) {}
};

// The fifteen-level parking mode.
class UiManager4 final : public LevelKeyScreen {
public:
    UiManager4() : LevelKeyScreen(kParkingChallengeLevels) {}
};

}  // namespace progress
