#pragma once
// `busgame decal IN.obj OUT.obj`: wraps a caustic decal box around the mesh of IN.obj and
// writes the decal mesh to OUT.obj (in the box's own space, the unit cube, as a decal object
// draws it). The box is the mesh's bounds, a little larger, unless --center and --size say
// otherwise; --rotation turns it (Euler degrees); the decal shines along the box's -z.
// Problems (an unreadable or bad file, nothing in the box, a file that cannot be written) are
// printed on stderr and give exit code 1.
#include "app/options.hpp"

namespace app {

int run_decal_command(const DecalRequest& request);

}  // namespace app
