/*
 * Flattens the UI's object trees into one list of vertices, six per quad, in the order they are to
 * be painted. build() sorts the canvases and walk() goes down each tree, passing the group opacity
 * along and adding images, texts, sliders, scrollbars and fields as it meets them. The add_
 * methods work out a rectangle, colour and look, and all end in add_quad(). Two things are shared
 * on the way: vertices_, whose size marks where a piece begins so that it can be adjusted
 * afterwards, and pen_, the end of the last text, where a field's caret goes.
 */
#include "app/desktop/ui_draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_layout.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"

namespace app::desktop {

using platform::Color;
using platform::Vec2;
using platform::ui::Rect;

namespace {

constexpr Color kAccent{0.96f, 0.72f, 0.18f, 1};  // drawn slider fills and scroll handles
constexpr float kFieldPadding = 10;               // pixels between a field's edge and its text

// Group opacity scales only the alpha channel; the colour itself is not darkened by it.
Color times(Color c, const Color& tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

}  // namespace

// Red takes the lowest byte and alpha the highest: (1, 0.5, 0, 1) becomes 0xFF0080FF. Values
// outside 0 to 1 are clamped first, since a larger one would spill into the next channel.
std::uint32_t pack_color(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void UiDrawList::build(platform::World& world, double seconds) {
    vertices_.clear();
    pictures_.clear();
    seconds_ = seconds;
    canvases_.clear();
    world.find_objects_of_type(canvases_);
    // Later vertices paint over earlier ones, so a higher sort order ends up on top. Among equal
    // orders the canvas enabled last does, which keeps the result the same from frame to frame.
    std::sort(canvases_.begin(), canvases_.end(),
              [](const platform::ui::Canvas* a, const platform::ui::Canvas* b) {
                  if (a->sort_order() != b->sort_order()) return a->sort_order() < b->sort_order();
                  return a->enable_sequence() < b->enable_sequence();
              });
    for (const platform::ui::Canvas* canvas : canvases_) walk(canvas->object(), *canvas, 1);
}

// Draws an object, then its children, so children lie on top. `alpha` is a copy: what a group
// multiplies into it reaches this object and those below it but not its siblings.
void UiDrawList::walk(const platform::Object& o, const platform::ui::Canvas& canvas, float alpha) {
    if (!o.active_self()) return;
    const platform::ui::InputField* field = nullptr;
    const platform::ui::Slider* slider = nullptr;
    const platform::ui::Scrollbar* scrollbar = nullptr;
    bool has_text = false;
    // A separate pass before any drawing, because a group or slider may come after the image it
    // affects in the component list. Two nested groups of 0.5 leave an alpha of 0.25.
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* group = dynamic_cast<const platform::ui::CanvasGroup*>(c.get())) alpha *= group->alpha();
        if (!field) field = dynamic_cast<const platform::ui::InputField*>(c.get());
        if (!slider) slider = dynamic_cast<const platform::ui::Slider*>(c.get());
        if (!scrollbar) scrollbar = dynamic_cast<const platform::ui::Scrollbar*>(c.get());
    }
    if (alpha <= 0) return;
    // A layout scaled to nothing hides its object and everything inside it.
    if (platform::ui::RectLayout::scaled_to_nothing(o)) return;
    const platform::Vec2 layout_scale = platform::ui::RectLayout::scale_of(o);
    const float scale = canvas.scale();
    const Rect rect = platform::ui::RectLayout::rect_of(o).scaled(scale);
    bool shows_value = false;  // the slider's own image shows its value (a steering wheel)
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const platform::ui::Image*>(c.get())) {
            // Remembers where this image's vertices begin, so that turn() rotates them alone and
            // not what was drawn before.
            const std::size_t first = vertices_.size();
            const bool by_slider = slider && add_slider_image(*image, *slider, rect, alpha);
            if (!by_slider) add_image(*image, rect, alpha);
            shows_value = shows_value || by_slider;
            turn(first, rect.center(), o.transform().local_rotation());
        } else if (auto* text = dynamic_cast<const platform::ui::Text*>(c.get())) {
            has_text = true;
            if (!text->text.empty()) {
                add_text(text->text, static_cast<float>(text->font_size) * scale * layout_scale.y,
                         text->alignment, rect, times(text->color, text->tint(), alpha));
            }
        }
    }
    // The plain fill is for a slider without child objects whose own image does not already show
    // the value.
    if (slider && !shows_value && o.children().empty()) add_slider_fill(*slider, rect, alpha);
    if (scrollbar && o.children().empty()) add_scroll_handle(*scrollbar, rect, alpha);
    // A field's caret follows the last text laid out inside it.
    if (field) pen_ = {rect.min.x + kFieldPadding, rect.center().y};
    for (const platform::Object* child : o.children()) {
        // A nested canvas draws in its own turn, by its sort order.
        if (child->get_component<platform::ui::Canvas>()) continue;
        // Any Text below the field counts, however deep; add_field() then adds only the caret and
        // not the field's string as well.
        has_text = has_text || child->get_component_in_children<platform::ui::Text>() != nullptr;
        walk(*child, canvas, alpha);
    }
    // Comes after the children so that pen_ already holds the end of their text and the caret is
    // painted over them.
    if (field) add_field(*field, rect, scale, alpha, has_text);
}

// Rotates the vertices from `first` to the end about `centre`, within the screen plane. With a
// quarter turn about z the x axis becomes (0, 1), and a corner 10 to the right of the centre moves
// to 10 above it.
void UiDrawList::turn(std::size_t first, Vec2 centre, const platform::Quat& rotation) {
    if (rotation == platform::Quat{} || first == vertices_.size()) return;
    // Where the rotation takes the rect's x axis, seen on the screen (y up).
    const platform::Vec3 axis = rotation.rotate({1, 0, 0});
    // Dividing by the length keeps the piece at its full size when the rotation also tilts it out
    // of the screen. An axis pointing straight at the viewer has no direction on the screen, so
    // the vertices stay as they are.
    const float length = std::hypot(axis.x, axis.y);
    if (length < 1e-6f) return;
    const float cos = axis.x / length, sin = axis.y / length;
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        UiVertex& v = vertices_[i];
        const float x = v.x - centre.x, y = v.y - centre.y;
        v.x = centre.x + x * cos - y * sin;
        v.y = centre.y + x * sin + y * cos;
    }
}

void UiDrawList::add_image(const platform::ui::Image& image, const Rect& rect, float alpha) {
    const Color color = times(image.color, image.tint(), alpha);
    if (color.a <= 0) return;
    // A picture replaces the sprite altogether, and its fill settings are not used.
    if (image.picture) {
        add_picture(image.picture, rect, color);
        return;
    }
    const SpriteLook look = SpriteLook::of(image.sprite);
    const float amount = std::clamp(image.fill_amount, 0.0f, 1.0f);
    Rect shown = rect;
    Rect local{{0, 0}, {1, 1}};
    using platform::ui::FillMethod;
    // A linear fill cuts the quad itself: 0.25 of a 200 wide rect gives a quad 50 wide whose local
    // x runs from 0 to 0.25, while the stored width stays 200. The shape is thus cropped and not
    // squeezed. A radial fill keeps the whole quad and passes its amount on in the vertices.
    if (image.fill_method == FillMethod::horizontal) {
        shown.max.x = rect.min.x + rect.width() * amount;
        local.max.x = amount;
    } else if (image.fill_method == FillMethod::vertical) {
        shown.max.y = rect.min.y + rect.height() * amount;
        local.max.y = amount;
    }
    if (shown.width() <= 0 || shown.height() <= 0) return;
    const std::size_t first = vertices_.size();
    add_quad(shown, {{font_.solid_u(), font_.solid_v()}, {font_.solid_u(), font_.solid_v()}},
             pack_color(color), look, image.fill_method == FillMethod::radial ? 3.0f : 0.0f, amount);
    // The shape is drawn over the whole rect even when a linear fill cuts it.
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        UiVertex& v = vertices_[i];
        v.local_x = local.min.x + v.local_x * local.width();
        v.local_y = local.min.y + v.local_y * local.height();
        v.width = rect.width();
        v.height = rect.height();
    }
}

// Returns whether the image was handled here. If so, walk() adds neither the ordinary image nor
// the plain slider fill.
bool UiDrawList::add_slider_image(const platform::ui::Image& image, const platform::ui::Slider& slider,
                                  const Rect& rect, float alpha) {
    if (image.picture) return false;
    const SpriteLook look = SpriteLook::of(image.sprite);
    if (!shows_slider_value(look.shape)) return false;
    const Color color = times(image.color, image.tint(), alpha);
    if (color.a > 0) {
        add_quad(rect, {{font_.solid_u(), font_.solid_v()}, {font_.solid_u(), font_.solid_v()}},
                 pack_color(color), look, 0, slider.normalized_value());
    }
    // True even when the image is transparent and nothing was added; false would make walk() draw
    // a fill for a slider that is meant to be unseen.
    return true;
}

void UiDrawList::add_slider_fill(const platform::ui::Slider& slider, const Rect& rect, float alpha) {
    // The margin is 3 pixels, or a fifth of the height on thin sliders: 2 for a height of 10. Top
    // and bottom together then never take more than 40 percent of it.
    const float inset = std::min(3.0f, rect.height() * 0.2f);
    Rect track{{rect.min.x + inset, rect.min.y + inset}, {rect.max.x - inset, rect.max.y - inset}};
    track = platform::ui::sub_rect_along(slider.direction(), track, 0, slider.normalized_value());
    if (track.width() > 0 && track.height() > 0) add_solid(track, {kAccent.r, kAccent.g, kAccent.b, alpha});
}

void UiDrawList::add_scroll_handle(const platform::ui::Scrollbar& bar, const Rect& rect, float alpha) {
    // The handle keeps at least a twentieth of the bar, so it stays visible on very long lists.
    // Its start moves over the remaining length: with size 0.25, value 1 puts it at 0.75 to 1,
    // flush with the end.
    const float size = std::clamp(bar.size(), 0.05f, 1.0f);
    const float start = bar.value() * (1 - size);
    const Rect handle = platform::ui::sub_rect_along(bar.direction(), rect, start, start + size);
    add_quad(handle, {{font_.solid_u(), font_.solid_v()}, {font_.solid_u(), font_.solid_v()}},
             pack_color({1, 1, 1, alpha}), {SpriteShape::box, kAccent, {0.5f, 0.35f, 0.05f, 1}});
}

void UiDrawList::add_field(const platform::ui::InputField& field, const Rect& rect, float scale, float alpha,
                           bool own_text) {
    if (!own_text) {
        const bool placeholder = field.showing_placeholder();
        const std::string& shown = placeholder ? field.placeholder() : field.text();
        const Rect inner{{rect.min.x + kFieldPadding, rect.min.y}, {rect.max.x - kFieldPadding, rect.max.y}};
        const Color color =
            placeholder ? Color{0.45f, 0.48f, 0.53f, alpha} : Color{0.08f, 0.1f, 0.13f, alpha};
        // An empty field adds no text, so the caret needs its starting place set here.
        pen_ = {inner.min.x, rect.center().y};
        if (!shown.empty()) {
            add_text(shown, std::min(rect.height() * 0.5f, 28.0f * scale),
                     platform::ui::TextAlignment::middle_left, inner, color);
        }
        // add_text() left the pen after the placeholder, but nothing has been typed yet, so the
        // caret goes back to the start.
        if (placeholder) pen_.x = inner.min.x;
    }
    // The caret shows during the first half of each second, and only in the focused field.
    if (!field.focused() || std::fmod(seconds_, 1.0) >= 0.5) return;
    const float height = rect.height() * 0.55f;
    const float x = std::min(pen_.x + 2, rect.max.x - kFieldPadding);
    const float mid = rect.center().y;
    add_solid({{x, mid - height / 2}, {x + std::max(2.0f, scale * 2), mid + height / 2}},
              {0.08f, 0.1f, 0.13f, alpha});
}

// Breaks the text into lines, places the block by its alignment and leaves pen_ at the end of the
// last line. lines_ holds views into `text`, so they are good only during this call.
void UiDrawList::add_text(std::string_view text, float pixels, platform::ui::TextAlignment alignment,
                          const Rect& rect, const Color& color) {
    if (pixels <= 0 || color.a <= 0) return;
    const float scale = pixels / FontAtlas::kBakedPixels;
    // The width limit is converted to the atlas's baked size once, so that measure() can be
    // compared with it directly.
    const float max_width = rect.width() / scale;
    // Break into lines at newlines and, where a line is wider than the rect, at spaces.
    lines_.clear();
    std::size_t start = 0;
    // The test is <= so that a trailing newline counts: "A\n" gives the line "A" and an empty one,
    // which still takes up height.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view rest = text.substr(start, end - start);
        while (font_.measure(rest) > max_width) {
            // The longest run of whole words that fits; a single long word overflows.
            std::size_t cut = std::string_view::npos;
            for (std::size_t sp = rest.find(' '); sp != std::string_view::npos; sp = rest.find(' ', sp + 1)) {
                if (font_.measure(rest.substr(0, sp)) > max_width) break;
                cut = sp;
            }
            // Needed for the loop to end: with no cut found, npos + 1 wraps to 0 and the same text
            // would be taken again for ever.
            if (cut == std::string_view::npos || cut == 0) break;
            lines_.push_back(rest.substr(0, cut));
            rest = rest.substr(cut + 1);
        }
        lines_.push_back(rest);
        start = end + 1;
    }
    // Relies on the enum running row by row from the top, left to right: value 5 is row 1, column
    // 2, the middle row aligned right.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float line_height = font_.line_height() * scale;
    const float block = line_height * static_cast<float>(lines_.size());
    float top = rect.max.y;
    // y grows upward, so `top` is the block's upper edge. Two lines of 30 make a block of 60,
    // which starts 30 above the centre in a middle row and 60 above the lower edge in a bottom
    // row.
    if (row == 1) top = rect.center().y + block / 2;
    if (row == 2) top = rect.min.y + block;
    // Centre the glyphs' ink (ascent + descent) in each line box.
    float baseline =
        top - (line_height - (font_.ascent() + font_.descent()) * scale) / 2 - font_.ascent() * scale;
    const std::uint32_t packed = pack_color(color);
    for (std::string_view line : lines_) {
        const float width = font_.measure(line) * scale;
        float x = rect.min.x;
        if (column == 1) x = rect.center().x - width / 2;
        if (column == 2) x = rect.max.x - width;
        add_line(line, {x, baseline}, scale, packed);
        pen_ = {x + width, baseline + font_.ascent() * scale * 0.35f};
        baseline -= line_height;
    }
}

void UiDrawList::add_line(std::string_view line, Vec2 pen, float scale, std::uint32_t color) {
    static const SpriteLook kText{SpriteShape::text, {1, 1, 1, 1}, {1, 1, 1, 1}};
    for (std::size_t i = 0; i < line.size();) {
        // next_code_point() moves `i` past the whole character, which is why the loop has no step
        // of its own.
        const Glyph& g = font_.glyph(next_code_point(line, i));
        // Characters without ink, such as spaces, add no quad but still move the pen.
        if (g.x1 > g.x0) {
            // Glyph boxes measure y downward from the baseline and the screen measures it upward,
            // so y1 becomes the lower edge and v1 goes with it.
            const Rect quad{{pen.x + g.x0 * scale, pen.y - g.y1 * scale},
                            {pen.x + g.x1 * scale, pen.y - g.y0 * scale}};
            add_quad(quad, {{g.u0, g.v1}, {g.u1, g.v0}}, color, kText);
        }
        pen.x += g.advance * scale;
    }
}

void UiDrawList::add_picture(const std::shared_ptr<const platform::Picture>& picture, const Rect& rect,
                             const Color& tint) {
    if (picture->width <= 0 || picture->height <= 0) return;
    static const SpriteLook kPicture{SpriteShape::picture, {1, 1, 1, 1}, {1, 1, 1, 1}};
    // The index must be taken before add_quad() so that it names the picture's own first vertex.
    pictures_.push_back({vertices_.size(), picture});
    // Picture rows are top first: the top edge samples v = 0.
    add_quad(rect, {{0, 1}, {1, 0}}, pack_color(tint), kPicture);
}

void UiDrawList::add_look(const Rect& rect, const SpriteLook& look, const Color& tint, float value) {
    add_quad(rect, {{font_.solid_u(), font_.solid_v()}, {font_.solid_u(), font_.solid_v()}}, pack_color(tint),
             look, 0, value);
}

// Both corners of the texture rect are the same point, so the whole quad samples one spot of the
// font atlas.
void UiDrawList::add_solid(const Rect& rect, const Color& color) {
    static const SpriteLook kFlat{SpriteShape::flat, {1, 1, 1, 1}, {1, 1, 1, 1}};
    add_quad(rect, {{font_.solid_u(), font_.solid_v()}, {font_.solid_u(), font_.solid_v()}},
             pack_color(color), kFlat);
}

// Every vertex carries the shape, both its colours and the rect's size, so quads of different
// looks can sit side by side in one list. The local position runs from 0 to 1 across the quad,
// starting at the lower left.
void UiDrawList::add_quad(const Rect& r, const Rect& uv, std::uint32_t color, const SpriteLook& look,
                          float fill_method, float fill_amount) {
    const std::uint32_t first = pack_color(look.first);
    const std::uint32_t second = pack_color(look.second);
    const float shape = static_cast<float>(look.shape);
    const auto vertex = [&](float fx, float fy) {
        return UiVertex{r.min.x + fx * r.width(),
                        r.min.y + fy * r.height(),
                        uv.min.x + fx * uv.width(),
                        uv.min.y + fy * uv.height(),
                        fx,
                        fy,
                        r.width(),
                        r.height(),
                        color,
                        first,
                        second,
                        shape,
                        fill_method,
                        fill_amount};
    };
    const UiVertex a = vertex(0, 0), b = vertex(1, 0), c = vertex(1, 1), d = vertex(0, 1);
    // Two triangles sharing the diagonal from a to c, both counter-clockwise with y up.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

}  // namespace app::desktop
