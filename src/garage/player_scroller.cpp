/*
 * Runs the garage screen from button operations, with CarCounter as the shared position in the
 * vehicle list. A carousel step moves the counter, clears the stage and then shows the vehicle
 * according to its lock state in the store. Painting does not use the counter: it works on the
 * first vehicle that is active in the scene. The panel methods only switch objects on and off and
 * keep no state of their own.
 */
#include "garage/player_scroller.hpp"

#include "ads/rewarded_video_manager.hpp"
#include "garage/body_paint.hpp"
#include "platform/core/log.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/ui/image.hpp"
#include "progress/progress_keys.hpp"

namespace garage {

using platform::hide;
using platform::show;

namespace {

enum class CarState { locked, unlocked, unknown };

// "Car" + the vehicle index in decimal ("Car1" .. "Car5"; vehicle 0's "Car0" is written, never read).
std::string car_key(int index) {
    return "Car" + std::to_string(index);
}

// Vehicle 0 is always free; vehicle k reads "Car" + k: absent or 0 locked, 1 unlocked.
CarState car_state(const platform::KeyValueStore& store, int index) {
    if (index == 0) return CarState::unlocked;
    switch (store.get_int(car_key(index))) {
        case 0:
            return CarState::locked;
        case 1:
            return CarState::unlocked;
        default:
            return CarState::unknown;
    }
}

}  // namespace

void PlayerScroller::ChangePlayerCar_Next() {
    const auto n = static_cast<std::int32_t>(playerCars.size());
    if (n == 0) return;
    // A counter outside the list (set so in the scene) starts again at the first vehicle.
    CarCounter = CarCounter < 0 || CarCounter >= n - 1 ? 0 : CarCounter + 1;
    // The stage is cleared first because show_current only switches things on; without this the
    // previous vehicle would stay visible beside the new one.
    hide_stage();
    show_current();
}

void PlayerScroller::ChangePlayerCar_Back() {
    const auto n = static_cast<std::int32_t>(playerCars.size());
    if (n == 0) return;
    // With six vehicles, 3 steps to 2 and 0 wraps to 5; a counter outside the list, such as 9,
    // also lands on 5.
    CarCounter = CarCounter > 0 && CarCounter <= n - 1 ? CarCounter - 1 : n - 1;
    hide_stage();
    show_current();
}

void PlayerScroller::hide_stage() {
    hide(nextPanel);
    Player_Deactivator();
    CarValueDeactivator();
}

// Indexes playerCars without a check, so CarCounter must already be inside the list, as both step
// methods ensure.
void PlayerScroller::show_current() {
    const auto i = static_cast<std::size_t>(CarCounter);
    switch (car_state(world().store(), CarCounter)) {
        case CarState::locked:
            show(playerCars[i]);
            show(lockImage);
            // A locked vehicle beyond the end of priceCar appears with the lock image alone.
            if (i < priceCar.size()) show(priceCar[i]);
            break;
        case CarState::unlocked:
            show(playerCars[i]);
            show(nextPanel);
            break;
        case CarState::unknown:  // a value other than 0 or 1 leaves the stage empty
            break;
    }
}

void PlayerScroller::ShowRewardedVideo(const std::string& reward) {
    // The reward is stored even when there is no manager to ask for a video.
    world().store().set_string(progress::keys::Reward, reward);
    if (auto* videos = ads::RewardedVideoManager::Instance.get())
        videos->ShowAd(ads::Reward_OnRewardedVideo::Car);
}

void PlayerScroller::UnlockCar() {
    // CarCounter can be set by the scene, so the check keeps a key for a vehicle that does not
    // exist out of the store.
    if (CarCounter < 0 || CarCounter >= static_cast<std::int32_t>(playerCars.size())) return;
    // car_state reads this 1 as unlocked, so the next visit of the carousel shows the vehicle with
    // nextPanel.
    world().store().set_int(car_key(CarCounter), 1);
    for (const auto& tag : priceCar) hide(tag);
    hide(lockImage);
    show(nextPanel);
    platform::log::info("garage: vehicle {} unlocked", CarCounter);
}

void PlayerScroller::Player_Deactivator() {
    for (const auto& car : playerCars) hide(car);
}

void PlayerScroller::Player_Ativator() {
    for (const auto& car : playerCars) show(car);
}

void PlayerScroller::CarValueDeactivator() {
    hide(lockImage);
    for (const auto& tag : priceCar) hide(tag);
}

void PlayerScroller::BackFromGarage() {
    const int index = world().active_scene_index() - 1;
    if (index >= 0) world().load_scene(index);
}

void PlayerScroller::NextFromGarage() {
    const int index = world().active_scene_index() + 1;
    // The upper test makes the last scene of the list a dead end instead of wrapping to the first.
    if (index >= 1 && index < static_cast<int>(world().scene_list().size())) world().load_scene(index);
}

// --- paint -------------------------------------------------------------------------------------

void PlayerScroller::PlayerBodyColorChnage(Object* color) {
    ColorGame(0, color);
}

void PlayerScroller::SelectVehicle() {
    ColorGame(1, nullptr);
}

// Goes by what is active, parents included, so the result is null on an empty stage and the first
// in list order when Player_Ativator has shown them all.
Object* PlayerScroller::vehicle_on_show() const {
    for (const auto& car : playerCars) {
        if (car && car->active_in_hierarchy()) return car.get();
    }
    return nullptr;
}

void PlayerScroller::ColorGame(int getColor, Object* color) {
    const Object* vehicle = vehicle_on_show();
    platform::render::Material* paint = vehicle ? find_body_paint(*vehicle) : nullptr;
    if (!paint) return;
    if (getColor == 0) {
        const auto* swatch = color ? color->get_component<platform::ui::Image>() : nullptr;
        // Painting changes the material only; CarColor keeps its old value until a call with a
        // non-zero getColor, such as SelectVehicle makes.
        if (swatch) paint->color = swatch->color;
        return;
    }
    CarColor = capture_color(paint->color);
    // vehicle cannot be null here, since paint is looked up only when there is one.
    platform::log::info("garage: {} chosen in colour #{:02X}{:02X}{:02X}{:02X}", vehicle->name(), CarColor.r,
                        CarColor.g, CarColor.b, CarColor.a);
}

// --- customisation panels ------------------------------------------------------------------------

void PlayerScroller::cameras(const Ref<Object>& on) {
    for (const Ref<Object>* camera : {&Camra1, &Camra2, &Camra3}) show(*camera, camera->get() == on.get());
}

void PlayerScroller::Custimization() {
    show(Custimizationpanel);
    hide(MainMenu);
}

void PlayerScroller::Back() {
    show(MainMenu);
    for (const Ref<Object>* p :
         {&Custimizationpanel, &ColorSelections, &RimColor, &SpriteCustimization, &FlagCustimization})
        hide(*p);
    // Rim, SpritCusti and Flag leave another camera on, so the view has to be put back as well.
    cameras(Camra1);
}

// Custimizationpanel is left as it is, here and in Rim, SpritCusti and Flag; only the four panels
// below it replace one another.
void PlayerScroller::ColorSelection() {
    show(ColorSelections);
    for (const Ref<Object>* p : {&RimColor, &SpriteCustimization, &FlagCustimization}) hide(*p);
    cameras(Camra1);
}

void PlayerScroller::Rim() {
    show(RimColor);
    for (const Ref<Object>* p : {&ColorSelections, &SpriteCustimization, &FlagCustimization}) hide(*p);
    cameras(Camra2);
}

void PlayerScroller::SpritCusti() {
    show(SpriteCustimization);
    for (const Ref<Object>* p : {&RimColor, &ColorSelections, &FlagCustimization}) hide(*p);
    cameras(Camra2);
}

void PlayerScroller::Flag() {
    show(FlagCustimization);
    for (const Ref<Object>* p : {&SpriteCustimization, &RimColor, &ColorSelections}) hide(*p);
    cameras(Camra3);
}

}  // namespace garage
