#pragma once
// The garage livery scripts, one selection static each (all start at 1): ChangeCarColor and
// ChangeCarColor1 swap their renderer's material (ChangeCarColor also offers the plain
// GreenPlan body, livery 10), ChangeCarColor2 and ChangeCarColor3 swap their sprite renderer's
// sprite. Each follows only its own buttons and its own static. Their rows are in the .cpp.
#include <cstdint>

#include "garage/livery_script.hpp"

namespace garage {

class ChangeCarColor final : public LiveryMember<ChangeCarColor, MaterialLiveryScript> {
public:
    static const LiveryRow kRow;
    static inline std::int32_t CheckColorSelection = 1;
};

class ChangeCarColor1 final : public LiveryMember<ChangeCarColor1, MaterialLiveryScript> {
public:
    static const LiveryRow kRow;
    static inline std::int32_t CheckColorSelection = 1;
};

class ChangeCarColor2 final : public LiveryMember<ChangeCarColor2, SpriteLiveryScript> {
public:
    static const LiveryRow kRow;
    static inline std::int32_t CheckColorSelection = 1;
};

class ChangeCarColor3 final : public LiveryMember<ChangeCarColor3, SpriteLiveryScript> {
public:
    static const LiveryRow kRow;
    static inline std::int32_t CheckColorSelection = 1;
};

}  // namespace garage
