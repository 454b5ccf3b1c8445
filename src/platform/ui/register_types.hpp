#pragma once
// The UI's component types, registered by their class names for scene files: Canvas,
// RectLayout, CanvasGroup, Image, Panel, Text, Button, Toggle, Slider, Scrollbar, InputField.
#include "platform/reflect/type_registry.hpp"

namespace platform::ui {

void register_types(TypeRegistry& registry);

}  // namespace platform::ui
