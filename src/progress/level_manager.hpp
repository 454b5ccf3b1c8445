#pragma once
// The twelve-level picker: LevelManager writes the picked level under "Levels" and loads
// "GamePlay", where LevelPosition shows that level's content and places the vehicle on the
// level's start marker (levels 1..10; 11 and 12 get no placement).
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
}

namespace progress {

using platform::Object;
using platform::Ref;

inline constexpr int kPickerLevels = 12;

class LevelManager final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Loading", Loading);
        // The first three operations are spelled in lower case, the rest capitalised.
        static constexpr const char* kNames[kPickerLevels] = {"level1", "level2",  "level3",  "Level4",
                                                              "Level5", "Level6",  "Level7",  "Level8",
                                                              "Level9", "Level10", "Level11", "Level12"};
        for (int k = 1; k <= kPickerLevels; ++k) {
            v.operation(kNames[k - 1], [k](LevelManager& self) { self.pick(k); });
        }
        v.operation("back", &LevelManager::back);
    }

    void pick(int level);
    void back();

    static inline std::int32_t Levelnum = 0;
    Ref<Object> Loading;
};

class LevelPosition final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Player", Player);
        v.field("Player1", Player1);
        v.field("Player2", Player2);
        for (int k = 1; k <= kPickerLevels; ++k)
            v.field(marker_name(k), Lvl[static_cast<std::size_t>(k - 1)]);
        for (int k = 1; k <= kPickerLevels; ++k)
            v.field(root_name(k), Level[static_cast<std::size_t>(k - 1)]);
        v.operation("Manage", &LevelPosition::Manage);
    }

    void start() override { Manage(); }
    void Manage();

    Ref<Object> Player;
    Ref<Object> Player1;
    Ref<Object> Player2;
    std::array<Ref<Object>, kPickerLevels> Lvl;    // Lvl1.. start markers
    std::array<Ref<Object>, kPickerLevels> Level;  // Level1.. level roots

private:
    static const char* marker_name(int level);
    static const char* root_name(int level);
};

}  // namespace progress
