/*
 * Passes the set's materials to the library in list order, so the later of two with one name wins;
 * without a library it defines nothing.
 */
#include "platform/render/material_set.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material_library.hpp"

namespace platform::render {

void MaterialSet::on_create() {
    MaterialLibrary* library = world().services().materials;
    if (!library) {
        log::error("object {}: MaterialSet needs a material library in the world's services",
                   object().path());
        return;
    }
    for (const Material& m : materials) library->define(m);
}

}  // namespace platform::render
