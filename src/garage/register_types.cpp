/*
 * Ties each garage component class to the string under which a scene file can name it. The strings
 * match the class names, but scenes depend on the string, so renaming a class must leave its
 * string alone.
 */
#include "garage/register_types.hpp"

#include "garage/carrear_selection.hpp"
#include "garage/change_car_color.hpp"
#include "garage/change_color_in_game.hpp"
#include "garage/item_manager.hpp"
#include "garage/player_scroller.hpp"
#include "garage/showroom_bus.hpp"
#include "garage/shuffle_characters.hpp"

namespace garage {

void register_types(platform::TypeRegistry& registry) {
    registry.add<ItemManager>("ItemManager");
    registry.add<ShowroomBus>("ShowroomBus");
    registry.add<PlayerScroller>("PlayerScroller");
    registry.add<carrearSelection>("carrearSelection");
    // The livery members are registered one by one; their base LiveryScript is abstract and cannot
    // be created.
    registry.add<ChangeCarColor>("ChangeCarColor");
    registry.add<ChangeCarColor1>("ChangeCarColor1");
    registry.add<ChangeCarColor2>("ChangeCarColor2");
    registry.add<ChangeCarColor3>("ChangeCarColor3");
    registry.add<ChangeColorInGame>("ChangeColorInGame");
    registry.add<ShuffleCharacters>("ShuffleCharacters");
}

}  // namespace garage
