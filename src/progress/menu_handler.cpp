/*
 * Keeps the profile panel's labels and images in step with the store. At start it reads the name
 * and two picture indices and paints them; later edits repaint first and then write the store.
 * Avatars and flags share one path, pick, which differs only in its target images, picture list
 * and key.
 */
#include "progress/menu_handler.hpp"

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "progress/progress_keys.hpp"

namespace progress {

using platform::hide;
using platform::show;

namespace {
// Shown in place of an empty stored name; start never writes it to the store.
constexpr std::string_view kNoName = "PlayerName";

// The picture at a stored index, or the first one when the index is outside the list.
const std::string* stored_picture(const std::vector<std::string>& pictures, std::int32_t index) {
    // An empty list has no first picture to fall back on, so null tells start to leave the images
    // as they are.
    if (pictures.empty()) return nullptr;
    // With five pictures, a stored 7 or -1 becomes 0. The sign is tested first because the cast
    // would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) index = 0;
    return &pictures[static_cast<std::size_t>(index)];
}
}  // namespace

void MenuHandler::start() {
    if (playerNameValue) {
        // Subscribed before the stored name is read, so each later change of the field's text goes
        // through PlayerNameChanged.
        playerNameValue->on_value_changed_listeners.push_back(
            [this](const std::string&) { PlayerNameChanged(); });
    }
    auto& store = world().store();
    const std::string name = store.get_string(keys::PlayerName);
    show_names(name.empty() ? kNoName : std::string_view(name));
    if (const std::string* flag = stored_picture(iconSprites, store.get_int(keys::FlagIcon))) {
        ChangeImage(*flag, FlagIcon);
    }
    if (const std::string* avatar = stored_picture(playerSprites, store.get_int(keys::PlayerIcon))) {
        ChangeImage(*avatar, PlayerChangeIcon);
    }
}

void MenuHandler::show_names(std::string_view name) {
    for (auto& label : PlayerNameChnage) {
        if (label) label->text = name;
    }
}

void MenuHandler::PlayerInfos() {
    show(PlayerInfo);
    hide(HomePanel);
}

void MenuHandler::PlayerBack() {
    hide(PlayerInfo);
    show(HomePanel);
}

void MenuHandler::PlayerNameChanged() {
    if (!playerNameValue) return;
    // An emptied field is stored as an empty name: the labels go blank now, and the next start
    // shows the placeholder.
    const std::string& name = playerNameValue->text();
    show_names(name);
    world().store().set_string(keys::PlayerName, name);
}

void MenuHandler::ChangeImage(const std::string& picture,
                              const std::vector<Ref<platform::ui::Image>>& images) {
    for (const auto& image : images) {
        if (image) image->sprite = picture;
    }
}

void MenuHandler::pick(Object* source, const std::vector<Ref<platform::ui::Image>>& targets,
                       const std::vector<std::string>& pictures, std::string_view key) {
    const auto* image = source ? source->get_component<platform::ui::Image>() : nullptr;
    if (!image) return;
    // Copied because the targets that ChangeImage overwrites may include the source image itself.
    const std::string picture = image->sprite;
    ChangeImage(picture, targets);
    // The last matching index wins when a picture is listed twice.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // With the list a, b, a, picking a stores 0 and then 2. A picture missing from the list
        // still changes the images but leaves the stored index alone.
        if (pictures[i] == picture) world().store().set_int(key, static_cast<std::int32_t>(i));
    }
}

void MenuHandler::PlayerIconChnagers(Object* source) {
    pick(source, PlayerChangeIcon, playerSprites, keys::PlayerIcon);
}

void MenuHandler::ChnageFlagImages(Object* source) {
    pick(source, FlagIcon, iconSprites, keys::FlagIcon);
}

void MenuHandler::RateUs(const std::string& link) {
    if (auto* app = world().services().app) app->open_url(link);
}

void MenuHandler::MoreGames(const std::string& link) {
    if (auto* app = world().services().app) app->open_url(link);
}

}  // namespace progress
