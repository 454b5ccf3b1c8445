#pragma once
// HitList: the graphics of one canvas that pointer events can hit (enabled, active, raycast
// targets), with their rects in one contiguous array so that a hit test is a scan of plain
// rects. Graphics join and leave as they are enabled, disabled or moved. The order the hit test
// needs (bottom to top, that is hierarchy order: a later sibling and a child draw over what comes
// before them) is restored by one walk of the canvas tree on the first hit test after a change;
// the rects are measured again when any layout or the canvas changed since they were taken.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/rect.hpp"

namespace platform {
class Object;
}

namespace platform::ui {

class Canvas;
class Graphic;

class HitList {
public:
    void add(Graphic& g);
    void remove(Graphic& g);
    std::size_t size() const { return items_.size(); }

    // Brings order and rects up to date; `canvas` is the canvas that owns this list.
    void refresh(const Canvas& canvas);
    // Bottom to top, as of the last refresh.
    std::span<Graphic* const> graphics() const { return items_; }
    // The rects of graphics(), in canvas units.
    std::span<const Rect> rects() const { return rects_; }

private:
    void collect(const Object& o);

    std::vector<Graphic*> items_;
    std::vector<Graphic*> walk_;
    std::vector<Rect> rects_;
    bool ordered_ = true;
    std::uint64_t measured_generation_ = 0;
    std::uint32_t measured_canvas_version_ = 0;
};

}  // namespace platform::ui
