#pragma once
// Panel: an Image used as the background of a group of widgets. It is its own type so that
// scene files can say what an object is for, and references can name "#Panel".
#include "platform/ui/image.hpp"

namespace platform::ui {

class Panel final : public Image {};

}  // namespace platform::ui
