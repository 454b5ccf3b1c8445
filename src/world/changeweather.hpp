#pragma once
// changeweather: the weather buttons. Each sets the weather word that lasts until the game
// closes ("clear", "night" or "rain"; empty until a choice is made), shows the loading overlay
// and loads the passenger scene. Only the rain sound listens to the word (disablerainsound).
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace world {

class changeweather final : public platform::Component {
public:
    static inline std::string weather;

    template <class V>
    void describe(V& v) {
        v.field("loading", loading);
        v.operation("clear", &changeweather::clear);
        v.operation("night", &changeweather::night);
        v.operation("rain", &changeweather::rain);
    }
    void clear() { choose("clear"); }
    void night() { choose("night"); }
    void rain() { choose("rain"); }

    platform::Ref<platform::Object> loading;

private:
    void choose(const char* word);
};

}  // namespace world
