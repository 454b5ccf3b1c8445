#pragma once
// The garage livery scripts, one selection static each (all start at 1): ChangeCarColor and
// ChangeCarColor1 swap their renderer's material (ChangeCarColor also offers the plain
// GreenPlan body, livery 10), ChangeCarColor2 and ChangeCarColor3 swap their sprite renderer's
// sprite. Each follows only its own buttons and its own static.
#include <cstdint>

#include "garage/livery_script.hpp"

namespace garage {

class ChangeCarColor final : public MaterialLiveryScript {
public:
    ChangeCarColor() : MaterialLiveryScript(CheckColorSelection, kPlainLivery) {}
    template <class V>
    void describe(V& v) {
        describe_member<ChangeCarColor>(v);
    }
    static inline std::int32_t CheckColorSelection = 1;
};

class ChangeCarColor1 final : public MaterialLiveryScript {
public:
    ChangeCarColor1() : MaterialLiveryScript(CheckColorSelection, kFlagLiveries) {}
    template <class V>
    void describe(V& v) {
        describe_member<ChangeCarColor1>(v);
    }
    static inline std::int32_t CheckColorSelection = 1;
};

class ChangeCarColor2 final : public SpriteLiveryScript {
public:
    ChangeCarColor2() : SpriteLiveryScript(CheckColorSelection) {}
    template <class V>
    void describe(V& v) {
        describe_member<ChangeCarColor2>(v);
    }
    static inline std::int32_t CheckColorSelection = 1;
};

class ChangeCarColor3 final : public SpriteLiveryScript {
public:
    ChangeCarColor3() : SpriteLiveryScript(CheckColorSelection) {}
    template <class V>
    void describe(V& v) {
        describe_member<ChangeCarColor3>(v);
    }
    static inline std::int32_t CheckColorSelection = 1;
};

}  // namespace garage
