#pragma once
// Pick-up items of a level. AwardTrigger: when the bus drives through, a coin award adds its
// score to the scene's coin counter; any award then disappears. AwardTrigger1 also ends the run
// with the finish camera: the bus stops, the finish camera takes over and a fade plays.
// `sound`, when set, is the audio source whose clip plays as the award is taken.
#include <cstdint>

#include "garage/item_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace level {

using platform::Object;
using platform::Ref;

enum class AwardItem : std::int32_t { CoinAward = 0, FualAward = 1 };

class AwardTrigger : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("itemType", itemType);
        v.field("awardScore", awardScore);
        v.field("sound", sound);
    }

    void start() override;
    void on_trigger_enter(const platform::Contact& contact) override;

    AwardItem itemType = AwardItem::CoinAward;
    Ref<garage::ItemManager> manager;  // the scene's coin counter, found at start
    std::int32_t awardScore = 100;
    Ref<platform::audio::AudioSource> sound;

protected:
    virtual void after_award() {}
};

class AwardTrigger1 final : public AwardTrigger {
public:
    template <class V>
    void describe(V& v) {
        AwardTrigger::describe(v);
        v.field("Fade", Fade);
    }

    Ref<Object> Fade;

private:
    void after_award() override;
};

}  // namespace level
