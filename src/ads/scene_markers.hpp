#pragma once
// Scene components of the advertising screens that carry no behaviour: scenes hold them as
// markers of their menu, loading, panel and play-area ad set-ups.
#include "platform/core/component.hpp"

namespace ads {

class mainmenuads final : public platform::Component {};
class MENULOADADS final : public platform::Component {};
class Panelads final : public platform::Component {};
class playareaads final : public platform::Component {};

}  // namespace ads
