/*
 * Provides coroutines that wait and then act, and a weighted random pick. The two movers recompute
 * a fraction f from the time since their start and apply it to what is left of the way, so f grows
 * while the gap shrinks. References are tested again after a wait, because their target may be
 * gone by then. The pick is split into a random draw and pick_by_weight(), which gives the same
 * answer for the same draw.
 */
#include "remote/utilities.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include <fmt/format.h>

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

namespace remote {

namespace {

constexpr float kSnapDistance = 0.05f;

float weight_of(const ads::Game_Cross_Promotion_Data& game) {
    return std::max(game.promotionFrequency, 0.0f);
}

std::mt19937_64& engine() {
    // Seeded once, on first use, and shared by later draws; it has no lock, so draws must not run
    // on several threads at the same time.
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}

}  // namespace

platform::Sequence Utilities::Lerping(ObjectRef obj, ObjectRef endPoint, float lerpSpeed,
                                      bool isPositionOnly) {
    if (!obj || !endPoint) co_return;
    const platform::Time& time = obj->world().time();
    const double t0 = time.real_time;
    // Measured once, while the end point's position is read anew each frame, so a moving target is
    // still followed.
    const float length = platform::distance(obj->transform().position(), endPoint->transform().position());
    while (true) {
        co_await platform::next_frame();
        if (!obj || !endPoint) co_return;
        platform::Transform& from = obj->transform();
        const platform::Transform& to = endPoint->transform();
        // With length 10 and lerpSpeed 5, f is 0.5 after half a second and 1 after one second; at
        // 1 the whole remaining gap is closed.
        const float f =
            length > 0
                ? std::clamp(static_cast<float>(time.real_time - t0) * 2 * lerpSpeed / length, 0.0f, 1.0f)
                : 1.0f;
        from.set_position(from.position() + (to.position() - from.position()) * f);
        if (!isPositionOnly) from.set_rotation(platform::slerp(from.rotation(), to.rotation(), f));
        if (platform::distance(from.position(), to.position()) <= kSnapDistance) {
            from.set_position(to.position());
            if (!isPositionOnly) from.set_rotation(to.rotation());
            co_return;
        }
    }
}

// The time object is held by reference and must outlive the sequence.
platform::Sequence Utilities::Lerping_Float(const platform::Time& time, float start, float end,
                                            float lerpSpeed,
                                            platform::Ref<platform::ui::Slider> showingSlider,
                                            platform::Ref<platform::ui::Text> showingText) {
    float v = start;
    const double t0 = time.real_time;
    const float length = end - start;
    char text[32];
    while (true) {
        co_await platform::next_frame();
        // A negative length keeps f at 0, so the value stays at start.
        const float f =
            length != 0 ? std::clamp(static_cast<float>(time.real_time - t0) * lerpSpeed / length, 0.0f, 1.0f)
                        : 1.0f;
        // From 0 to 100 at lerpSpeed 50, f reaches 1 after 2 seconds; from then on v stays at end
        // and is shown again each frame.
        v += (end - v) * f;
        if (showingSlider) showingSlider->set_value(v);
        if (showingText) showingText->text.assign(text, fmt::format_to_n(text, sizeof text, "{}", v).out);
        if (length == 0) co_return;
    }
}

platform::Sequence Utilities::TurnOff_Obejct_After_A_While(ObjectRef obj, float delay) {
    co_await platform::wait_for_real(delay);
    if (obj) obj->set_active(false);
}

platform::Sequence Utilities::TurnOn_Obejct_After_A_While(ObjectRef obj, float delay) {
    co_await platform::wait_for_real(delay);
    if (obj) obj->set_active(true);
}

platform::Sequence Utilities::TurnOn_Obejct_For_A_While(ObjectRef obj, float initialDelay, float duration) {
    co_await platform::wait_for_real(initialDelay);
    if (obj) obj->set_active(true);
    co_await platform::wait_for_real(duration);
    if (obj) obj->set_active(false);
}

platform::Sequence Utilities::Call_A_Funtion_After_A_Delay(std::function<void()> CheckMode, float wait) {
    co_await platform::wait_for_real(wait);
    // Calling an empty std::function would throw.
    if (CheckMode) CheckMode();
}

const ads::Game_Cross_Promotion_Data* Utilities::Get_An_Ad_Based_On_Probablity(
    const std::vector<ads::Game_Cross_Promotion_Data>& listOfGames) {
    double total = 0;
    for (const auto& game : listOfGames) total += weight_of(game);
    // The draw includes the total itself; with nothing to weigh it is 0, which picks the first.
    double r = 0;
    if (total > 0) {
        // The distribution excludes its upper bound, so the bound is moved to the next double
        // above total.
        r = std::uniform_real_distribution<double>(
            0, std::nextafter(total, std::numeric_limits<double>::max()))(engine());
    }
    return pick_by_weight(listOfGames, r);
}

const ads::Game_Cross_Promotion_Data* Utilities::pick_by_weight(
    const std::vector<ads::Game_Cross_Promotion_Data>& listOfGames, double r) {
    if (listOfGames.empty()) return nullptr;
    double sum = 0;
    for (const auto& game : listOfGames) {
        sum += weight_of(game);
        // With weights 1, 0 and 3 the running sums are 1, 1 and 4: a draw of 1 takes the first
        // game and 2 takes the third. The pointer leads into the caller's vector and is valid only
        // while its elements stay put.
        if (r <= sum) return &game;
    }
    return &listOfGames.back();  // rounding left the draw just above the last sum
}

}  // namespace remote
