/*
 * Switches three panels according to the stored Privacy value and runs the timed step from the
 * loading panel to the main one. start() wires the consent button before it reads the value, and
 * both a stored 1 and a fresh consent lead into loading_wait. Only 0 opens the consent panel and
 * only 1 starts the wait; with another value StartGame changes no panel.
 */
#include "ads/gdpr_compliance.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/ui/event_system.hpp"

namespace ads {

namespace {
constexpr double kLoadingSeconds = 7.0;
constexpr int kStartupScene = 0;
}  // namespace

void GDPRCompliance::on_create() {
    world().time().time_scale = 1;
    Instance.reset(this);
    // Created only when the scene has none, so a scene that brings its own event system does not
    // end up with two.
    if (!world().find_object_of_type<platform::ui::EventSystem>()) {
        auto& events = world().create_object("EventSystem");
        events.add_component<platform::ui::EventSystem>();
        events.add_component<platform::ui::StandaloneInputModule>();
    }
}

void GDPRCompliance::start() {
    if (auto* button = consentOkay.get()) {
        button->on_click_listeners.push_back([self = platform::Ref<GDPRCompliance>(this)] {
            if (self) self->ConsentGiven();
        });
    }
    StartGame();
}

void GDPRCompliance::StartGame() {
    auto& store = world().store();
    const int privacy = store.get_int("Privacy", 0);
    if (privacy == 0) {
        platform::log::info("consent: asking for consent");
        platform::show(gdprPanel);
        platform::hide(mainPanel);
        platform::hide(loadingPanel);
        // Written on each pass without consent, so StartGame after a withdrawal puts these three
        // back to their defaults even if the player had changed them.
        store.set_int("Music", 1);
        store.set_int("Sound", 1);
        store.set_int("Control", 0);
    } else if (privacy == 1) {
        start_sequence(loading_wait());
    }
}

void GDPRCompliance::ConsentGiven() {
    platform::log::info("consent: given");
    world().store().set_int("Privacy", 1);
    start_sequence(loading_wait());
}

void GDPRCompliance::ConsentWithDrawn() {
    platform::log::info("consent: withdrawn; back to the first scene");
    world().store().set_int("Privacy", 0);
    world().load_scene(kStartupScene);
}

void GDPRCompliance::OpenURL(const std::string& url) {
    if (auto* app = world().services().app) app->open_url(url);
}

platform::Sequence GDPRCompliance::loading_wait() {
    platform::hide(gdprPanel);
    platform::hide(mainPanel);
    platform::show(loadingPanel);
    if (auto* app = world().services().app) app->set_keep_screen_on(true);
    // Counted in real time, so the wait does not depend on the time scale.
    co_await platform::wait_for_real(kLoadingSeconds);
    platform::log::info("consent: on to the main panel");
    platform::hide(gdprPanel);
    platform::show(mainPanel);
    platform::hide(loadingPanel);
}

}  // namespace ads
