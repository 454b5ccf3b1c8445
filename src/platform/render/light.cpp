/*
 * Resolves the light's kind from its word once, on creation; afterwards set_type updates the
 * enumeration and the word together so they agree.
 */
#include "platform/render/light.hpp"

#include "platform/core/transform.hpp"
#include "platform/render/choice.hpp"

namespace platform::render {

void Light::on_create() {
    type_ = parse_choice<LightType>(type_word_, kTypeWords, *this, "light kind");
}

void Light::set_type(LightType type) {
    type_ = type;
    type_word_ = choice_word(type, kTypeWords);
}

Vec3 Light::direction() const {
    return transform().forward();
}

}  // namespace platform::render
