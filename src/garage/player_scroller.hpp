#pragma once
// PlayerScroller: the garage. A carousel steps through the six vehicles (playerCars) with
// wrap-around at both ends; vehicle 0 is always free, vehicle k of the others is unlocked when
// the store holds 1 under "Car" + k. A locked vehicle is shown with the lock image and its own
// unlock tag (priceCar), an unlocked one with nextPanel. A rewarded video of kind Car unlocks
// the vehicle on show (UnlockCar). The same object paints the vehicle on show with swatch
// colours, captures its body colour into CarColor when the player confirms (level setup paints
// the bus of a level with it), and switches the customisation panels and garage cameras.
//
// Lists shorter than six are handled: every step addresses only the entries that exist.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace garage {

using platform::Object;
using platform::Ref;

class PlayerScroller final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("playerCars", playerCars);
        v.field("priceCar", priceCar);
        v.field("nextPanel", nextPanel);
        v.field("lockImage", lockImage);
        v.field("MainMenu", MainMenu);
        v.field("Custimizationpanel", Custimizationpanel);
        v.field("ColorSelections", ColorSelections);
        v.field("RimColor", RimColor);
        v.field("SpriteCustimization", SpriteCustimization);
        v.field("FlagCustimization", FlagCustimization);
        v.field("Camra1", Camra1);
        v.field("Camra2", Camra2);
        v.field("Camra3", Camra3);
        v.field("CarCounter", CarCounter);
        v.operation("ChangePlayerCar_Next", &PlayerScroller::ChangePlayerCar_Next);
        v.operation("ChangePlayerCar_Back", &PlayerScroller::ChangePlayerCar_Back);
        v.operation("ShowRewardedVideo", &PlayerScroller::ShowRewardedVideo);
        v.operation("UnlockCar", &PlayerScroller::UnlockCar);
        v.operation("Player_Deactivator", &PlayerScroller::Player_Deactivator);
        v.operation("Player_Ativator", &PlayerScroller::Player_Ativator);
        v.operation("CarValueDeactivator", &PlayerScroller::CarValueDeactivator);
        v.operation("BackFromGarage", &PlayerScroller::BackFromGarage);
        v.operation("NextFromGarage", &PlayerScroller::NextFromGarage);
        v.operation("PlayerBodyColorChnage", &PlayerScroller::PlayerBodyColorChnage);
        v.operation("SelectVehicle", &PlayerScroller::SelectVehicle);
        v.operation("Custimization", &PlayerScroller::Custimization);
        v.operation("Back", &PlayerScroller::Back);
        v.operation("ColorSelection", &PlayerScroller::ColorSelection);
        v.operation("Rim", &PlayerScroller::Rim);
        v.operation("SpritCusti", &PlayerScroller::SpritCusti);
        v.operation("Flag", &PlayerScroller::Flag);
    }

    void on_create() override { Instance.reset(this); }

    // Carousel.
    void ChangePlayerCar_Next();
    void ChangePlayerCar_Back();
    // Stores `reward` under "Reward" and asks the rewarded-video manager for a video of kind Car.
    void ShowRewardedVideo(const std::string& reward);
    // Unlocks the vehicle on show (a rewarded video of kind Car has earned it).
    void UnlockCar();
    void Player_Deactivator();
    void Player_Ativator();
    // Hides the lock image and every unlock tag.
    void CarValueDeactivator();
    // Load the scene one build index before or after the active one; nothing at either end.
    void BackFromGarage();
    void NextFromGarage();

    // Paint: a swatch button passes itself; its image colour goes onto the vehicle on show.
    void PlayerBodyColorChnage(Object* color);
    // Captures the body colour of the vehicle on show into CarColor.
    void SelectVehicle();
    // getColor 0 paints the vehicle on show with the image colour of `color`; any other value
    // captures its body colour into CarColor. Does nothing without a paintable vehicle on show.
    void ColorGame(int getColor, Object* color);

    // Customisation panels and cameras.
    void Custimization();
    void Back();
    void ColorSelection();
    void Rim();
    void SpritCusti();
    void Flag();

    std::vector<Ref<Object>> playerCars;
    std::vector<Ref<Object>> priceCar;
    Ref<Object> nextPanel;
    Ref<Object> lockImage;
    Ref<Object> MainMenu;
    Ref<Object> Custimizationpanel;
    Ref<Object> ColorSelections;
    Ref<Object> RimColor;
    Ref<Object> SpriteCustimization;
    Ref<Object> FlagCustimization;
    Ref<Object> Camra1;
    Ref<Object> Camra2;
    Ref<Object> Camra3;
    std::int32_t CarCounter = 0;  // index of the vehicle on show

    // 0, 0, 0, 0 until the first capture; lasts until the game is closed.
    static inline platform::Color32 CarColor{0, 0, 0, 0};
    static inline Ref<PlayerScroller> Instance;

private:
    // Shows vehicle CarCounter with its lock or with nextPanel, after hiding everything.
    void show_current();
    void hide_stage();
    void cameras(const Ref<Object>& on);
    Object* vehicle_on_show() const;
};

}  // namespace garage
