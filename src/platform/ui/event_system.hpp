#pragma once
// EventSystem and StandaloneInputModule: the scene's marker that it takes UI input, and its
// pointer-and-keyboard input module. Input itself is delivered by the UiDispatcher system to
// every scene; scenes and scripts that expect these objects find them.
#include "platform/core/component.hpp"

namespace platform::ui {

class EventSystem final : public Component {};
class StandaloneInputModule final : public Component {};

}  // namespace platform::ui
