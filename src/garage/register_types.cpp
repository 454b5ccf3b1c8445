#include "garage/register_types.hpp"

#include "garage/item_manager.hpp"
#include "garage/player_scroller.hpp"

namespace garage {

void register_types(platform::TypeRegistry& registry) {
    registry.add<ItemManager>("ItemManager");
    registry.add<PlayerScroller>("PlayerScroller");
}

}  // namespace garage
