#pragma once
// Why a level was lost, told on the panel that ends it. Each script that ends a level in
// failure names its cause when it shows its panel (show_failure); a panel carrying a FailReason
// writes the cause's sentence into its reason text. A panel without one just shows.
#include <cstdint>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/reflect/field_traits.hpp"
#include "platform/ui/text.hpp"

namespace level {

enum class FailCause : std::uint8_t {
    barrier = 0,   // the vehicle touched an object tagged "Barrier"
    time_out = 1,  // the level clock or the passenger count-down ran out
    opponent = 2,  // an opponent reached the parking spot first
    water = 3,     // a game-over zone in the water
    fall = 4,      // a game-over zone under a raised road
    blast = 5,     // an explosive zone
};
constexpr platform::EnumLimits enum_limits(FailCause) {
    return {0, 5};
}

// The sentence the fail panel shows for a cause.
std::string_view fail_text(FailCause cause);

class FailReason final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("reason", reason);
    }
    void explain(FailCause cause);

    platform::Ref<platform::ui::Text> reason;
};

// Writes the cause on the panel's FailReason, if it has one (the panel's visibility is the
// caller's: some panels are shown by scale).
void explain_failure(platform::Object* panel, FailCause cause);
// Explains the cause on the panel and shows it.
void show_failure(const platform::Ref<platform::Object>& panel, FailCause cause);

}  // namespace level
