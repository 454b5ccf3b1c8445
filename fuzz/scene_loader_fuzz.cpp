// Scene files: any bytes given to the scene loader either build a scene, whose creation hooks
// then run as on a scene load, or are refused with the problems logged. Never a crash, a leak or
// undefined behaviour, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/scene_world.hpp"
#include "app/type_registration.hpp"
#include "platform/reflect/scene_loader.hpp"

namespace {

// Registering every type takes longer than most inputs: done once for the whole run.
const platform::SceneLoader& loader() {
    static platform::TypeRegistry registry = [] {
        platform::TypeRegistry r;
        app::register_all_types(r);
        return r;
    }();
    static const platform::SceneLoader scene_loader{registry};
    return scene_loader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    app::SceneWorld scenes{platform::SceneList{}};
    if (auto roots = loader().build_text(scenes.world(), text, "fuzz")) scenes.world().commit_staged(*roots);
    return 0;
}
