/*
 * Binds the concrete UI component types to the string names that scene files use for them, with
 * one add call per type on the registry the caller passes in. Selectable, the shared base of the
 * controls, has no entry, so only the finished controls can be named. Each string repeats its
 * class name exactly; a changed string would no longer match scenes saved with the old one.
 */
#include "platform/ui/register_types.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/fade_overlay.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/object_switch.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/press_guard.hpp"
#include "platform/ui/rect_layout.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace platform::ui {

void register_types(TypeRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<RectLayout>("RectLayout");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<PressGuard>("PressGuard");
    registry.add<FadeOverlay>("FadeOverlay");
    registry.add<Image>("Image");
    registry.add<Panel>("Panel");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<Slider>("Slider");
    registry.add<Scrollbar>("Scrollbar");
    registry.add<InputField>("InputField");
    registry.add<ObjectSwitch>("ObjectSwitch");
    registry.add<EventSystem>("EventSystem");
    registry.add<StandaloneInputModule>("StandaloneInputModule");
}

}  // namespace platform::ui
