#pragma once
// UiDrawList: the frame's UI as one list of textured, coloured triangles in screen pixels
// (origin at the lower left, y up), drawn over the font atlas; each downloaded picture is one
// quad of its own that the renderer draws with the picture's texture (pictures()).
//
// Canvases are drawn bottom first (by sort order, then the order they were enabled, as the
// dispatcher stacks them); within a canvas every active object is drawn in hierarchy order, a
// parent before its children, so later siblings and children are on top, as the hit test sees
// them. A graphic is drawn in colour x tint x the alpha of the canvas groups above it. Images
// draw their sprite's procedural look (SpriteLook) and their fill amount, turned about their
// rect's centre by their object's own rotation about z (a compass needle; the rect itself, and
// hit tests, stay upright); texts are laid out with the font atlas (wrapped to the rect, aligned
// in it); a focused input field shows a blinking caret after its text, and draws its text or
// placeholder itself when it has no Text of its own; sliders and scroll bars without parts of
// their own get a drawn fill or handle. Building reuses the vertex storage: no allocation once
// the largest frame has been seen.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/desktop/font_atlas.hpp"
#include "app/desktop/sprite_look.hpp"
#include "platform/core/math.hpp"
#include "platform/core/picture.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"

namespace platform {
class Object;
class World;
}  // namespace platform
namespace platform::ui {
class Canvas;
class Image;
class InputField;
class Slider;
class Scrollbar;
}  // namespace platform::ui

namespace app::desktop {

struct UiVertex {
    float x, y;              // screen pixels
    float u, v;              // font atlas coordinates (text and solid rectangles)
    float local_x, local_y;  // 0..1 across the quad's rect, for the procedural shapes
    float width, height;     // the rect in pixels (rounded corners stay round at any size)
    std::uint32_t color;     // RGBA8: colour x tint x alpha
    std::uint32_t first;     // RGBA8: the look's first colour
    std::uint32_t second;    // RGBA8: the look's second colour
    float shape;             // SpriteShape
    float fill_method;       // 3 = radial (horizontal and vertical fills are cut on the CPU)
    float fill_amount;
};

// A quad of the list that shows a downloaded picture: its six vertices start at `first_vertex`.
struct UiPictureQuad {
    std::size_t first_vertex = 0;
    std::shared_ptr<const platform::Picture> picture;
};

class UiDrawList {
public:
    explicit UiDrawList(const FontAtlas& font) : font_(font) {}

    // The enabled canvases of the world at this moment. `seconds` drives the caret blink.
    void build(platform::World& world, double seconds);
    std::span<const UiVertex> vertices() const { return vertices_; }
    std::size_t quad_count() const { return vertices_.size() / 6; }
    // The picture quads, in drawing order.
    std::span<const UiPictureQuad> pictures() const { return pictures_; }

    // Lays out `text` in `rect` (pixels) at `pixels` size; exposed for tests of the layout.
    void add_text(std::string_view text, float pixels, platform::ui::TextAlignment alignment,
                  const platform::ui::Rect& rect, const platform::Color& color);
    // A sprite look filling `rect` (pixels), drawn over what is already listed.
    // `value` is what a shape that shows a value reads (the steering wheel: its slider, 0..1).
    void add_look(const platform::ui::Rect& rect, const SpriteLook& look,
                  const platform::Color& tint = {1, 1, 1, 1}, float value = 0.5f);
    // A flat rectangle (pixels) in one colour, drawn over what is already listed.
    void add_solid(const platform::ui::Rect& rect, const platform::Color& color);
    // Where the pen stopped after the last text (baseline left of the next glyph), in pixels.
    platform::Vec2 pen() const { return pen_; }

private:
    void walk(const platform::Object& o, const platform::ui::Canvas& canvas, float alpha);
    void add_image(const platform::ui::Image& image, const platform::ui::Rect& rect, float alpha);
    // Turns the vertices listed from `first` on about `centre` as `rotation` turns the screen plane.
    void turn(std::size_t first, platform::Vec2 centre, const platform::Quat& rotation);
    // A slider's image whose shape shows the slider's value (a steering wheel turned by it);
    // false when the image is an ordinary one.
    bool add_slider_image(const platform::ui::Image& image, const platform::ui::Slider& slider,
                          const platform::ui::Rect& rect, float alpha);
    void add_slider_fill(const platform::ui::Slider& slider, const platform::ui::Rect& rect, float alpha);
    void add_scroll_handle(const platform::ui::Scrollbar& bar, const platform::ui::Rect& rect, float alpha);
    void add_field(const platform::ui::InputField& field, const platform::ui::Rect& rect, float scale,
                   float alpha, bool own_text);
    void add_quad(const platform::ui::Rect& rect, const platform::ui::Rect& uv, std::uint32_t color,
                  const SpriteLook& look, float fill_method = 0, float fill_amount = 1);
    // A downloaded picture, one quad textured with it.
    void add_picture(const std::shared_ptr<const platform::Picture>& picture, const platform::ui::Rect& rect,
                     const platform::Color& tint);
    // One line of text starting at the pen, scaled from the atlas's baked size.
    void add_line(std::string_view line, platform::Vec2 pen, float scale, std::uint32_t color);

    const FontAtlas& font_;
    std::vector<platform::ui::Canvas*> canvases_;
    std::vector<UiVertex> vertices_;
    std::vector<UiPictureQuad> pictures_;
    std::vector<std::string_view> lines_;
    platform::Vec2 pen_;
    double seconds_ = 0;
};

// RGBA8 packing of a colour (clamped), as the vertex colours are stored.
std::uint32_t pack_color(const platform::Color& c);

}  // namespace app::desktop
