#include "remote/remote_setup.hpp"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/world.hpp"

namespace remote {

namespace {
constexpr int kSimpleLoadingSeconds = 7;
}

void RemoteSetup::on_create() {
    if (!Instance) Instance.reset(this);
}

void RemoteSetup::start() {
    if (isControllingLoading) {
        start_sequence(simple_loading());
    } else if (isControllingLoadingAnimation) {
        start_animated_loading();
    }
}

platform::Sequence RemoteSetup::simple_loading() {
    int counter = 0;
    do {
        ++counter;
        co_await platform::wait_for_real(1.0);
    } while (counter < kSimpleLoadingSeconds);
    CheckLoadingIsCompleted();
}

void RemoteSetup::start_animated_loading() {
    if (loadingSlider) {
        bar_ = Bar::slider;
    } else if (loadingScrollbar) {
        bar_ = Bar::scrollbar;
    } else if (loadingImg) {
        bar_ = Bar::image;
    } else {
        return;
    }
    loadingStarted = true;
    set_bar_value(0);
    progress_ = 0;
    const float span = bar_ == Bar::slider ? loadingSlider->max_value() : 1.0f;
    rate_ = loadingTime > 0 ? span / loadingTime : span;
}

float RemoteSetup::bar_value() const {
    switch (bar_) {
        case Bar::slider:
            return loadingSlider ? loadingSlider->value() : 0;
        case Bar::scrollbar:
            return loadingScrollbar ? loadingScrollbar->value() : 0;
        case Bar::image:
            return loadingImg ? loadingImg->fill_amount : 0;
        case Bar::none:
            break;
    }
    return 0;
}

void RemoteSetup::set_bar_value(float value) {
    switch (bar_) {
        case Bar::slider:
            if (loadingSlider) loadingSlider->set_value(value);
            break;
        case Bar::scrollbar:
            if (loadingScrollbar) loadingScrollbar->set_value(value);
            break;
        case Bar::image:
            if (loadingImg) loadingImg->fill_amount = value;
            break;
        case Bar::none:
            break;
    }
}

void RemoteSetup::update() {
    if (!loadingStarted) return;
    progress_ += world().time().delta_time * rate_;
    // The bar moves towards the progress by at most 1 per frame.
    const float value = bar_value();
    const float step = progress_ - value;
    set_bar_value(std::abs(step) <= 1 ? progress_ : value + (step > 0 ? 1.0f : -1.0f));
    const float shown = bar_value();
    const bool slider = bar_ == Bar::slider;
    if (loadingText) {
        const int percent = static_cast<int>(std::floor(slider ? shown : shown * 100));
        loadingText->text = fmt::format("Loading... ( {}% )", percent);
    }
    if (shown >= (slider ? 90.0f : 0.9f)) {
        CheckLoadingIsCompleted();
        loadingStarted = false;
    }
}

void RemoteSetup::CheckLoadingIsCompleted() {
    world().load_scene(world().active_scene_index() + 1);
}

}  // namespace remote
