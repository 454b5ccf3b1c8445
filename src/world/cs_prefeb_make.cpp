/*
 * Keeps one live copy of a template, making another once its reference to the last one is empty.
 */
#include "world/cs_prefeb_make.hpp"

#include "platform/core/world.hpp"

namespace world {

void csPrefebMake::start() {
    make_copy();
}

void csPrefebMake::update() {
    if (DeadTime <= 0) return;
    if (!_MakePrefeb) {
        make_copy();
        // The new copy's DeadTime starts on the next frame, when its removal is requested.
        return;
    }
    if (removal_asked_ == _MakePrefeb.get()) return;
    world().destroy(*_MakePrefeb, DeadTime);
    removal_asked_ = _MakePrefeb;
}

void csPrefebMake::make_copy() {
    if (!MakePrefeb) return;
    _MakePrefeb.reset(
        &world().instantiate(*MakePrefeb, transform().position(), platform::Quat::identity(), &object()));
}

}  // namespace world
