/*
 * Claims Instance for the first record created and makes its object persistent.
 */
#include "remote/game_tunner.hpp"

#include "platform/core/object.hpp"

namespace remote {

void GameTunner::on_create() {
    if (Instance) return;
    Instance.reset(this);
    object().set_persistent(true);
}

}  // namespace remote
