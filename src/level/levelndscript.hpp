#pragma once
// levelndscript: the mission end by target count, and the owner of the level's remaining-target
// count. Each target (enemycount) adds 1 to totalenemy on its first frame; the drop-off sequence
// and the hub's next, replay and vehicle-selection moves set it back to 0; the progress writers
// act only while it is 0. Once the count is 0 and 5 seconds have passed since the start, the
// mission-end clip plays and 5 seconds later the complete panel shows and the game freezes.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/text.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class levelndscript final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("message", message);
        v.field("end", end);
        v.field("time1", time1);
        v.field("enemyleft", enemyleft);
        v.field("levelcomplete", levelcomplete);
        v.field("ROOTUI", ROOTUI);
        v.field("MINIMAP", MINIMAP);
        v.field("CANVASmaterial", CANVASmaterial);
    }

    // A level abandoned through Home or the main menu leaves its count behind; a gameplay scene
    // starts from 0 before any target counts itself in (targets add on their first frame).
    void on_create() override { totalenemy = 0; }
    void start() override;
    void update() override;

    static inline std::int32_t totalenemy = 0;

    std::string message;  // clip played once when the mission is accomplished
    bool end = false;
    std::int32_t time1 = 0;
    Ref<platform::ui::Text> enemyleft;
    Ref<Object> levelcomplete;
    Ref<Object> ROOTUI;
    Ref<Object> MINIMAP;
    Ref<Object> CANVASmaterial;

private:
    platform::Sequence endcheck();
    platform::Sequence missionend();

    std::int32_t shown_count_ = -1;  // the count on display, so the text is built only on change
};

// One target of the level's mission.
class enemycount final : public platform::Component {
public:
    void start() override { levelndscript::totalenemy += 1; }
};

}  // namespace level
