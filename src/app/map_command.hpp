#pragma once
// `busgame map SCENE LEVEL out.png`: loads a gameplay scene of the build list through the
// normal scene loader (without running it) and draws the level as the scene has it (see
// LevelMap). Problems (unknown scene, a scene without levels, a level it does not have, a file
// that cannot be written) are printed on stderr and give exit code 1.
#include <filesystem>

#include "app/options.hpp"

namespace app {

int run_map_command(const std::filesystem::path& content_dir, const MapRequest& request);

}  // namespace app
