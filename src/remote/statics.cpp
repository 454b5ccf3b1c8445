#include "remote/statics.hpp"

#include "remote/game_tunner.hpp"

namespace remote {

void reset_statics() {
    GameTunner::Instance.reset();
}

}  // namespace remote
