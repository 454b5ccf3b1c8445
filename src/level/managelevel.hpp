#pragma once
// The level-setup members, one per gameplay scene. The passenger member (managelevel) also
// switches the per-vehicle stop triggers, shows the instruction panel and honours free-drive
// play; the Night Parking member (managelevel4) shows the level's weather.
#include <vector>

#include "level/level_setup.hpp"

namespace level {

// Fields, operations and table row of a member.
template <class Self>
class LevelSetupMember : public LevelSetup {
public:
    LevelSetupMember() : LevelSetup(Self::kRow) {}
    template <class V>
    void describe(V& v) {
        describe_setup<Self>(v);
    }
};

class managelevel final : public LevelSetup {
public:
    static const LevelSetupRow kRow;
    managelevel() : LevelSetup(kRow) {}

    template <class V>
    void describe(V& v) {
        describe_setup<managelevel>(v);
        static const platform::NumberedNames pick("PickCube", kVehicles);
        for (int k = 1; k <= kVehicles; ++k) v.field(pick[k], PickCube[static_cast<std::size_t>(k - 1)]);
        static constexpr const char* kDropNames[kVehicles] = {"dropcube1", "dropcube2", "drobcube3",
                                                              "drobcube4", "drobcube5", "drobcube6"};
        for (int k = 1; k <= kVehicles; ++k)
            v.field(kDropNames[k - 1], drop[static_cast<std::size_t>(k - 1)]);
        v.field("LvlInstr", LvlInstr);
    }

    void Ok();

    // Free-drive play: the level content is hidden and the player just drives.
    static inline bool free = false;

    std::array<std::vector<Ref<Object>>, kVehicles> PickCube;  // pick-up triggers of vehicle k
    std::array<std::vector<Ref<Object>>, kVehicles> drop;      // drop-off triggers of vehicle k
    Ref<Object> LvlInstr;

private:
    void after_vehicle_shown(int vehicle) override;
    void after_paint() override;
    void before_level() override;
    void after_lighting(int level) override;
};

class managelevel1 final : public LevelSetupMember<managelevel1> {
public:
    static const LevelSetupRow kRow;
};

class managelevel2 final : public LevelSetupMember<managelevel2> {
public:
    static const LevelSetupRow kRow;
};

class managelevel3 final : public LevelSetupMember<managelevel3> {
public:
    static const LevelSetupRow kRow;
};

class managelevel4 final : public LevelSetup {
public:
    static const LevelSetupRow kRow;
    managelevel4() : LevelSetup(kRow) {}

    template <class V>
    void describe(V& v) {
        describe_setup<managelevel4>(v);
        v.field("Particale", Particale);
        v.field("Snow", Snow);
    }

    Ref<Object> Particale;  // rain on even levels not divisible by 4 (and 2)
    Ref<Object> Snow;       // snow on 4, 8, 10, 14, ...

private:
    void on_level_shown(int n) override;
};

class managelevel5 final : public LevelSetupMember<managelevel5> {
public:
    static const LevelSetupRow kRow;
};

}  // namespace level
