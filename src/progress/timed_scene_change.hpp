#pragma once
// Small scripts that move on to another scene:
//  - loading: keeps the game unfrozen and, once `Timer` (5 s from its first frame) has run
//    out, asks for "main_menu" on every frame until the scene changes;
//  - loadscreeen: asks for "playarea 2" as soon as it is first active.
#include "platform/core/component.hpp"

namespace progress {

class loading final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Timer", Timer);
    }
    void start() override { Timer = 5; }
    void update() override;

    float Timer = 0;
};

class loadscreeen final : public platform::Component {
public:
    void start() override;
};

}  // namespace progress
