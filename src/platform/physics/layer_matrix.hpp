#pragma once
// Which object layers collide with which: a symmetric table of 32 x 32 bits in which every layer
// collides with every other at the start. Layers outside 0..31 collide with nothing and are
// missed by every query mask. The PhysicsWorld owns one; queries take a LayerMask of their own.
#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::physics {

// One bit per layer: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;

constexpr LayerMask layer_bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0u;
}

class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(kAllLayers); }

    void set(int a, int b, bool collide) {
        if (layer_bit(a) == 0 || layer_bit(b) == 0) return;
        set_bit(a, b, collide);
        set_bit(b, a, collide);
    }
    bool collide(int a, int b) const { return (mask(a) & layer_bit(b)) != 0; }
    // Every layer collides with every other, as at the start.
    bool all_collide() const {
        return std::all_of(rows_.begin(), rows_.end(), [](LayerMask row) { return row == kAllLayers; });
    }
    // The layers that `layer` collides with.
    LayerMask mask(int layer) const { return layer_bit(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u; }

private:
    void set_bit(int row, int column, bool on) {
        auto& r = rows_[static_cast<std::size_t>(row)];
        r = on ? (r | layer_bit(column)) : (r & ~layer_bit(column));
    }

    std::array<LayerMask, kLayerCount> rows_;
};

}  // namespace platform::physics
