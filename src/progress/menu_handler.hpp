#pragma once
// MenuHandler: the player profile panel. Shows the stored name on every name label (the text
// "PlayerName" while none is stored), the stored avatar and flag on every place that shows them,
// writes the name on every keystroke, and remembers the picked avatar and flag by their index
// in the picture lists. A stored index outside its list shows the first picture.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace progress {

using platform::Object;
using platform::Ref;

class MenuHandler final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("HomePanel", HomePanel);
        v.field("FlagIcon", FlagIcon);
        v.field("PlayerChangeIcon", PlayerChangeIcon);
        v.field("PlayerNameChnage", PlayerNameChnage);
        v.field("playerNameValue", playerNameValue);
        v.field("playerSprites", playerSprites);
        v.field("iconSprites", iconSprites);
        v.field("PlayerInfo", PlayerInfo);
        v.operation("PlayerInfos", &MenuHandler::PlayerInfos);
        v.operation("PlayerBack", &MenuHandler::PlayerBack);
        v.operation("PlayerNameChanged", &MenuHandler::PlayerNameChanged);
        v.operation("PlayerIconChnagers", &MenuHandler::PlayerIconChnagers);
        v.operation("ChnageFlagImages", &MenuHandler::ChnageFlagImages);
        v.operation("RateUs", &MenuHandler::RateUs);
        v.operation("MoreGames", &MenuHandler::MoreGames);
    }

    void start() override;

    void PlayerInfos();
    void PlayerBack();
    void PlayerNameChanged();
    // The chosen avatar or flag: the object of the choice's own image.
    void PlayerIconChnagers(Object* source);
    void ChnageFlagImages(Object* source);
    void ChangeImage(const std::string& picture, const std::vector<Ref<platform::ui::Image>>& images);
    void RateUs(const std::string& link);
    void MoreGames(const std::string& link);

    Ref<Object> HomePanel;
    std::vector<Ref<platform::ui::Image>> FlagIcon;
    std::vector<Ref<platform::ui::Image>> PlayerChangeIcon;
    std::vector<Ref<platform::ui::Text>> PlayerNameChnage;
    Ref<platform::ui::InputField> playerNameValue;
    std::vector<std::string> playerSprites;  // picture names; "PlayerIcon" indexes this list
    std::vector<std::string> iconSprites;    // picture names; "FlagIcon" indexes this list
    Ref<Object> PlayerInfo;

private:
    void pick(Object* source, const std::vector<Ref<platform::ui::Image>>& targets,
              const std::vector<std::string>& pictures, std::string_view key);
    void show_names(std::string_view name);
};

}  // namespace progress
