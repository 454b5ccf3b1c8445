/*
 * Drops both instance references and clears the fetched flag, so a later RemoteSetup can register.
 */
#include "remote/statics.hpp"

#include "remote/game_tunner.hpp"
#include "remote/remote_setup.hpp"

namespace remote {

void reset_statics() {
    GameTunner::Instance.reset();
    RemoteSetup::Instance.reset();
    RemoteSetup::isValuesFetched = false;
}

}  // namespace remote
