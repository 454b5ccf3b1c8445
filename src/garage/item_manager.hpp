#pragma once
// ItemManager: the coin counter of a scene. On its first frame it reads the balance from the
// store and shows it; AddScore adds coins, shows the new balance and stores it at once.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace garage {

class ItemManager final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("TotalScore", TotalScore);
        v.field("ScoreText", ScoreText);
        v.operation("AddScore", &ItemManager::AddScore);
    }

    void start() override;
    void AddScore(int value);

    std::int32_t TotalScore = 0;
    platform::Ref<platform::ui::Text> ScoreText;

private:
    void show();
};

}  // namespace garage
