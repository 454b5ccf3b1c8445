#pragma once
// LiveryScript: the shared implementation of the garage livery family (ChangeCarColor ..
// ChangeCarColor3). Each member restyles its own object, a renderer's material or a sprite
// renderer's sprite, with the livery chosen by number, and keeps the number in a selection
// static of its own. On the first frame it takes its object's renderer into all its target
// fields and re-applies the flag livery (1..9) held in its static; a livery button applies its
// livery at once and stores its number. The members differ in what they restyle (their base)
// and in their row (kRow): their static and the number of liveries they offer.
#include <array>
#include <cstdint>
#include <string>

#include "garage/liveries.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/reflect/numbered_names.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace garage {

inline constexpr int kLiveryTargets = 6;

struct LiveryRow {
    std::int32_t* selection;  // the member's selection static
    int livery_count;         // liveries 1..this, of kLiveries
};

class LiveryScript : public platform::Component {
public:
    explicit LiveryScript(const LiveryRow& row) : row_(row) {}

    void start() override;
    // Applies livery n (1..livery count) and stores n in the member's selection static.
    void select(int n);

protected:
    template <class Self, class V>
    void describe_operations(V& v) {
        for (int n = 1; n <= row_.livery_count; ++n)
            v.operation(livery(n).operation, [n](Self& s) { s.select(n); });
    }
    int livery_count() const { return row_.livery_count; }

    virtual void take_target() = 0;
    virtual void apply(int n) = 0;

private:
    const LiveryRow& row_;
};

// Members that swap their renderer's material: BlueCarBody .. BlueCarBody5 and the materials.
class MaterialLiveryScript : public LiveryScript {
public:
    using LiveryScript::LiveryScript;

    std::array<platform::Ref<platform::render::MeshRenderer>, kLiveryTargets> BlueCarBody;
    std::array<std::string, kLiveries.size()> materials;  // livery n at n - 1, by material name

protected:
    template <class Self, class V>
    void describe_member(V& v) {
        static const platform::NumberedNames targets("BlueCarBody", kLiveryTargets - 1);
        v.field("BlueCarBody", BlueCarBody[0]);
        for (int k = 1; k < kLiveryTargets; ++k)
            v.field(targets[k], BlueCarBody[static_cast<std::size_t>(k)]);
        for (int n = 1; n <= livery_count(); ++n)
            v.field(livery(n).material.data(), materials[static_cast<std::size_t>(n - 1)]);
        describe_operations<Self>(v);
    }

private:
    void take_target() override;
    void apply(int n) override;
};

// Members that swap their sprite renderer's sprite: Car1 .. Car6 and the sprites Player1 .. Player9.
class SpriteLiveryScript : public LiveryScript {
public:
    using LiveryScript::LiveryScript;

    std::array<platform::Ref<platform::render::SpriteRenderer>, kLiveryTargets> Car;
    std::array<std::string, kFlagLiveries> sprites;  // livery n at n - 1, by sprite name

protected:
    template <class Self, class V>
    void describe_member(V& v) {
        static const platform::NumberedNames targets("Car", kLiveryTargets);
        for (int k = 1; k <= kLiveryTargets; ++k) v.field(targets[k], Car[static_cast<std::size_t>(k - 1)]);
        for (int n = 1; n <= kFlagLiveries; ++n)
            v.field(livery(n).sprite.data(), sprites[static_cast<std::size_t>(n - 1)]);
        describe_operations<Self>(v);
    }

private:
    void take_target() override;
    void apply(int n) override;
};

// Fields, operations and row of a member restyling what `Base` restyles.
template <class Self, class Base>
class LiveryMember : public Base {
public:
    LiveryMember() : Base(Self::kRow) {}
    template <class V>
    void describe(V& v) {
        Base::template describe_member<Self>(v);
    }
};

}  // namespace garage
