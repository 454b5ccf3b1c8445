/*
 * Supplies the GLSL for UI quads: one vertex stage, and one fragment stage built once per
 * UI_FAMILY value. The fragment stage scales v_local by v_size to get pixels, and most shapes then
 * measure signed distances, negative inside. cover() turns a distance into a one-pixel edge (-0.5
 * gives 1, 0 gives 0.5, 0.5 gives 0), and over() stacks layers. main() picks the shape, cuts any
 * radial fill, applies the tint and discards nearly clear fragments. Shape numbers must agree with
 * shader_family(): each branch ends in a catch-all, so a misrouted shape is painted as a picture,
 * coin or button.
 */
#include "app/desktop/gl/ui_shaders.hpp"

namespace app::desktop::gl {

// The locations must match the attribute table in UiRenderer's constructor. Positions are in
// pixels with the origin at the bottom left and y up: on a 200 by 100 screen, (50, 75) becomes
// (-0.5, 0.5). u_screen is a divisor, so neither side may be zero. The shape arrives as a float,
// and adding 0.5 before truncation makes 11.999 come out as 12, not 11. It is passed flat because
// integers cannot be interpolated. All vertices of a quad should carry the same a_size, since the
// fragment stage multiplies the interpolated v_local by it to find its pixel.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec2 a_size;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_first;
layout(location = 6) in vec4 a_second;
layout(location = 7) in vec3 a_shape_fill;  // shape, fill method, fill amount
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
out vec2 v_size;
out vec4 v_color;
out vec4 v_first;
out vec4 v_second;
flat out int v_shape;
out vec2 v_fill;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_size = a_size;
    v_color = a_color;
    v_first = a_first;
    v_second = a_second;
    v_shape = int(a_shape_fill.x + 0.5);
    v_fill = a_shape_fill.yz;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The procedural sprite looks (SpriteShape): signed distances in pixels, anti-aliased edges.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec2 v_local;
in vec2 v_size;
in vec4 v_color;
in vec4 v_first;
in vec4 v_second;
flat in int v_shape;
in vec2 v_fill;
uniform sampler2D u_atlas;
uniform sampler2D u_picture;
out vec4 frag;

float box(vec2 p, vec2 half_size, float r) {
    vec2 q = abs(p) - half_size + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }
vec4 over(vec4 under, vec3 rgb, float a) { return vec4(mix(under.rgb, rgb, a), max(under.a, a)); }

vec4 rounded_box(vec2 px, vec2 size) {
    float r = min(14.0, min(size.x, size.y) * 0.3);
    float d = box(px - size * 0.5, size * 0.5, r);
    float border = clamp(min(size.x, size.y) * 0.04, 1.5, 3.0);
    vec3 body = v_first.rgb * mix(0.8, 1.15, v_local.y);
    vec3 rgb = mix(body, v_second.rgb, smoothstep(-border - 0.5, -border + 0.5, d));
    return vec4(rgb, v_first.a * cover(d));
}

vec4 padlock(vec2 px, vec2 size) {
    float s = min(size.x, size.y);
    vec2 p = (px - size * 0.5) / s;
    vec4 c = vec4(v_second.rgb, v_second.a * cover(box(px - size * 0.5, size * 0.5, s * 0.12)));
    float body = box(p - vec2(0.0, -0.12), vec2(0.26, 0.2), 0.05) * s;
    vec2 q = p - vec2(0.0, 0.08);
    float ring = q.y > 0.0 ? abs(length(q) - 0.16) - 0.045 : max(abs(abs(q.x) - 0.16) - 0.045, -q.y - 0.1);
    c = over(c, v_first.rgb * 0.85, cover(ring * s));
    c = over(c, v_first.rgb * mix(0.8, 1.1, v_local.y), cover(body));
    float hole = min(length(p - vec2(0.0, -0.08)) - 0.05, box(p - vec2(0.0, -0.16), vec2(0.02, 0.06), 0.0)) * s;
    return over(c, vec3(0.12), cover(hole));
}

vec4 bus(vec2 px, vec2 size) {
    float h = size.y;
    vec4 c = vec4(0.0);
    float body = box(px - vec2(0.5, 0.55) * size, vec2(0.46, 0.33) * size, 0.08 * h);
    c = over(c, v_first.rgb * mix(0.85, 1.1, v_local.y), cover(body));
    c = over(c, v_first.rgb * 0.6, cover(box(px - vec2(0.5, 0.33) * size, vec2(0.46, 0.015) * size, 0.0)));
    for (int i = 0; i < 6; ++i) {
        vec2 at = vec2(0.13 + 0.115 * float(i), 0.68) * size;
        c = over(c, v_second.rgb, cover(box(px - at, vec2(0.045, 0.1) * size, 0.02 * h)));
    }
    c = over(c, v_second.rgb * 1.2, cover(box(px - vec2(0.88, 0.64) * size, vec2(0.05, 0.16) * size, 0.03 * h)));
    for (int i = 0; i < 2; ++i) {
        vec2 at = vec2(i == 0 ? 0.22 : 0.76, 0.22) * size;
        float wheel = length(px - at) - 0.12 * h;
        c = over(c, vec3(0.1), cover(wheel));
        c = over(c, vec3(0.6), cover(length(px - at) - 0.05 * h));
    }
    return c;
}

vec4 avatar(vec2 px, vec2 size) {
    float s = min(size.x, size.y);
    vec2 p = (px - size * 0.5) / s;
    float disc = (length(p) - 0.48) * s;
    vec4 c = vec4(v_first.rgb * mix(0.8, 1.1, v_local.y), cover(disc));
    float head = (length(p - vec2(0.0, 0.1)) - 0.17) * s;
    float shoulders = max((length(p - vec2(0.0, -0.38)) - 0.3) * s, disc);
    c = over(c, v_second.rgb, cover(shoulders) * c.a);
    return over(c, v_second.rgb, cover(head));
}

vec4 arrow(vec2 px, vec2 size) {
    float s = min(size.x, size.y);
    vec2 p = (px - size * 0.5) / s;
    float slope = 1.2;  // the head's sides: y falls 1.2 for each unit of x
    float head = max(-p.y - 0.02, (abs(p.x) * slope + p.y - 0.46) / sqrt(1.0 + slope * slope));
    float shaft = box(p - vec2(0.0, -0.22), vec2(0.13, 0.24), 0.03);
    float d = min(head, shaft) * s;
    float border = clamp(s * 0.05, 1.5, 3.0);
    vec3 rgb = mix(v_first.rgb * mix(0.85, 1.1, v_local.y), v_second.rgb, smoothstep(-border - 0.5, -border + 0.5, d));
    return vec4(rgb, v_first.a * cover(d));
}

vec4 flag(vec2 px, vec2 size) {
    vec3 rgb = v_local.y > 0.6667 ? v_first.rgb : (v_local.y > 0.3333 ? vec3(0.96) : v_second.rgb);
    float d = box(px - size * 0.5, size * 0.5, 3.0);
    return vec4(rgb, cover(d));
}


// --- icons: distances in units of the quad's shorter side, centred (x right, y up) -----------
float seg(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
// A triangle, its corners in either order.
float tri(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    float turn = sign(e0.x * e2.y - e0.y * e2.x);  // flips the edge normals of a clockwise triangle
    float d0 = dot(p - a, normalize(vec2(e0.y, -e0.x))) * -turn;
    float d1 = dot(p - b, normalize(vec2(e1.y, -e1.x))) * -turn;
    float d2 = dot(p - c, normalize(vec2(e2.y, -e2.x))) * -turn;
    return max(max(d0, d1), d2);
}
vec2 turned(vec2 p, float a) {
    float c = cos(a), s = sin(a);
    return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}
float wheel_glyph(vec2 p, float radius) {
    float k = radius / 0.3;
    float ring = abs(length(p) - 0.3 * k) - 0.055 * k;
    float hub = length(p) - 0.085 * k;
    float spokes = min(min(seg(p, vec2(0.0), vec2(-0.28, 0.03) * k), seg(p, vec2(0.0), vec2(0.28, 0.03) * k)),
                       seg(p, vec2(0.0), vec2(0.0, -0.28) * k)) - 0.045 * k;
    return min(min(ring, hub), spokes);
}
float arrow_glyph(vec2 p) {  // pointing left
    float head = tri(p, vec2(-0.3, 0.0), vec2(-0.04, -0.24), vec2(-0.04, 0.24));
    return min(head, box(p - vec2(0.1, 0.0), vec2(0.16, 0.085), 0.02));
}
float lights_glyph(vec2 p) {
    float lamp = max(length(p - vec2(0.02, 0.0)) - 0.22, p.x - 0.02);
    float beams = min(min(seg(p, vec2(0.1, 0.14), vec2(0.3, 0.14)), seg(p, vec2(0.1, 0.0), vec2(0.3, 0.0))),
                      seg(p, vec2(0.1, -0.14), vec2(0.3, -0.14))) - 0.035;
    return min(lamp - 0.0, beams);
}
float camera_glyph(vec2 p) {
    float body = box(p - vec2(0.0, -0.04), vec2(0.29, 0.18), 0.05);
    body = min(body, box(p - vec2(-0.1, 0.16), vec2(0.09, 0.05), 0.02));
    float lens = length(p - vec2(0.02, -0.04));
    return min(max(body, -(lens - 0.13)), lens - 0.075);
}
float pause_glyph(vec2 p) {
    return min(box(p - vec2(-0.1, 0.0), vec2(0.06, 0.21), 0.02), box(p - vec2(0.1, 0.0), vec2(0.06, 0.21), 0.02));
}
float horn_glyph(vec2 p) {
    vec2 q = p - vec2(-0.08, 0.0);
    float bell = max(max(-q.x - 0.2, q.x - 0.08), abs(q.y) - (0.06 + (q.x + 0.2) * 0.55));
    vec2 w = p - vec2(0.0, 0.0);
    float wave = 1e3;
    for (int i = 0; i < 2; ++i) {
        float r = 0.17 + 0.1 * float(i);
        float arc = max(abs(length(w) - r) - 0.028, abs(w.y) - w.x * 0.85);
        wave = min(wave, arc);
    }
    return min(bell, max(wave, 0.06 - w.x));
}
float bolt_glyph(vec2 p) {
    float a = tri(p, vec2(0.1, 0.36), vec2(-0.2, -0.05), vec2(0.06, -0.05));
    float b = tri(p, vec2(-0.06, 0.05), vec2(0.2, 0.05), vec2(-0.1, -0.36));
    return min(min(a, b), box(p, vec2(0.08, 0.06), 0.0));
}
float handbrake_glyph(vec2 p) {
    float ring = abs(length(p) - 0.21) - 0.035;
    float sides = max(abs(length(p) - 0.31) - 0.03, abs(p.y) - abs(p.x) * 0.75);
    float stem = seg(p, vec2(-0.06, -0.12), vec2(-0.06, 0.11)) - 0.032;
    vec2 q = p - vec2(-0.01, 0.05);
    float bowl = max(abs(length(q) - 0.062) - 0.032, -q.x);
    bowl = min(bowl, min(seg(p, vec2(-0.06, 0.112), vec2(-0.01, 0.112)), seg(p, vec2(-0.06, -0.012),
                                                                             vec2(-0.01, -0.012))) - 0.032);
    return min(min(ring, sides), min(stem, bowl));
}
float orbit_glyph(vec2 p) {
    float a = atan(p.y, p.x);
    float arc = abs(length(p) - 0.25) - 0.045;
    arc = (a > 0.25 && a < 1.25) ? 1e3 : arc;
    vec2 n = vec2(cos(0.25), sin(0.25));
    vec2 t = vec2(-n.y, n.x);
    vec2 c = n * 0.25;
    float head = tri(p, c - n * 0.12, c + n * 0.12, c + t * 0.16);
    return min(min(arc, head), length(p) - 0.08);
}
float steer_mode_glyph(vec2 p) {
    float w = wheel_glyph(p, 0.17);
    float left = tri(p, vec2(-0.43, 0.0), vec2(-0.27, -0.12), vec2(-0.27, 0.12));
    float right = tri(p, vec2(0.43, 0.0), vec2(0.27, 0.12), vec2(0.27, -0.12));
    return min(w, min(left, right));
}
float tick_glyph(vec2 p) {
    return min(seg(p, vec2(-0.2, 0.02), vec2(-0.06, -0.14)), seg(p, vec2(-0.06, -0.14), vec2(0.22, 0.16))) - 0.065;
}
float cross_glyph(vec2 p) {
    return min(seg(p, vec2(-0.17, -0.17), vec2(0.17, 0.17)), seg(p, vec2(-0.17, 0.17), vec2(0.17, -0.17))) - 0.065;
}
float star(vec2 p, float r) {  // five points, one up
    const float k = 0.809016994;  // cos(pi / 5)
    vec2 k1 = vec2(k, -0.587785252), k2 = vec2(-k, -0.587785252);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// The glyph of icon shape `shape` at p; the steering wheel turns by `turn` radians (the
// slider it sits on passes its value as the fill amount: full left turns it a quarter anticlockwise).
float glyph(int shape, vec2 p, float turn) {
    if (shape == 12) return wheel_glyph(turned(p, turn), 0.3);
    if (shape == 13) return arrow_glyph(p);
    if (shape == 14) return arrow_glyph(vec2(-p.x, p.y));
    if (shape == 15) return lights_glyph(p);
    if (shape == 16) return camera_glyph(p);
    if (shape == 17) return pause_glyph(p);
    if (shape == 18) return horn_glyph(p);
    if (shape == 19) return bolt_glyph(p);
    if (shape == 20) return handbrake_glyph(p);
    if (shape == 21) return orbit_glyph(p);
    if (shape == 22) return steer_mode_glyph(p);
    if (shape == 23) return tick_glyph(p);
    if (shape == 24) return cross_glyph(p);
    if (shape == 25) return star(p, 0.3);
    return 1e3;  // 26: a round button without a glyph (a text label goes over it)
}

// A round button: a disc in the first colour, lit from above with a darker rim, and its glyph
// in the second colour with a soft drop shadow, so it reads over any scene.
vec4 icon_button(vec2 px, vec2 size, int shape, float turn) {
    float s = min(size.x, size.y);
    vec2 p = (px - size * 0.5) / s;
    float disc = (length(p) - 0.48) * s;
    float rim = clamp(s * 0.045, 1.5, 4.0);
    vec3 body = v_first.rgb * mix(0.72, 1.18, v_local.y);
    vec3 rgb = mix(body, v_first.rgb * 0.45, smoothstep(-rim - 0.5, -rim + 0.5, disc));
    vec4 c = vec4(rgb, v_first.a * cover(disc));
    float g = glyph(shape, p, turn) * s;
    float shadow = glyph(shape, p + vec2(-0.015, 0.02), turn) * s;
    c = over(c, vec3(0.0), 0.35 * cover(shadow) * c.a);
    return over(c, v_second.rgb, cover(g) * v_second.a);
}

// A pedal filling its rect: a rubber plate in the first colour with raised ribs in the second.
vec4 pedal(vec2 px, vec2 size) {
    float s = min(size.x, size.y);
    vec2 centre = size * 0.5;
    float d = box(px - centre, size * 0.5 - 1.0, s * 0.16);
    vec3 plate = v_first.rgb * mix(0.75, 1.2, v_local.y);
    vec4 c = vec4(mix(plate, v_first.rgb * 0.4, smoothstep(-3.5, -2.5, d)), cover(d));
    vec2 inner = size * 0.5 - vec2(s * 0.2, s * 0.2);
    float pitch = inner.y * 2.0 / 6.0;
    float y = px.y - (centre.y - inner.y);
    float rib = abs(mod(y, pitch) - pitch * 0.5) - pitch * 0.18;
    rib = max(rib, box(px - centre, inner, 0.0));
    rib = max(rib, abs(px.x - centre.x) - inner.x);
    c = over(c, v_second.rgb * mix(0.8, 1.1, v_local.y), cover(rib) * c.a);
    return c;
}

// The speedometer's face: a dark disc, a rim, and ticks over 240 degrees (twelve steps, the
// longer every second), the last sixth red. The needle and the numbers are drawn over it.
vec4 dial(vec2 px, vec2 size) {
    float s = min(size.x, size.y);
    vec2 p = (px - size * 0.5) / s;
    float r = length(p);
    float disc = (r - 0.49) * s;
    vec3 face = mix(v_first.rgb * 0.7, v_first.rgb * 1.25, smoothstep(0.49, 0.0, r));
    vec4 c = vec4(face, v_first.a * cover(disc));
    c = over(c, v_second.rgb, cover((abs(r - 0.47) - 0.018) * s) * c.a);
    float a = atan(p.x, p.y);  // 0 at the top, clockwise positive
    const float sweep = 2.0943951;  // 120 degrees each side
    float f = (a + sweep) / (2.0 * sweep) * 12.0;
    float k = floor(f + 0.5);
    float across = abs(f - k) * (2.0 * sweep / 12.0) * r * s;
    bool major = mod(k, 2.0) < 0.5;
    float inner = major ? 0.34 : 0.385;
    float tick = max(across - (major ? 1.8 : 1.0), max((inner - r) * s, (r - 0.44) * s));
    tick = max(tick, (abs(a) - sweep - 0.02) * r * s);
    vec3 tick_rgb = k > 9.5 ? vec3(0.95, 0.25, 0.2) : vec3(0.95);
    c = over(c, tick_rgb, cover(tick) * c.a);
    float red = max(abs(r - 0.455) - 0.012, max(-(f - 10.0) * 0.1 * r, (abs(a) - sweep) * r)) * s;
    return over(c, vec3(0.9, 0.2, 0.15), cover(red) * c.a);
}

// The speedometer's needle, pointing up from the quad's centre (the object turns it).
vec4 needle(vec2 px, vec2 size) {
    float s = min(size.x, size.y);
    vec2 p = (px - size * 0.5) / s;
    float w = mix(0.022, 0.008, clamp((p.y + 0.06) / 0.46, 0.0, 1.0));
    float blade = (seg(p, vec2(0.0, -0.07), vec2(0.0, 0.4)) - w) * s;
    vec4 c = vec4(v_first.rgb, cover(blade));
    c = over(c, v_second.rgb, cover((length(p) - 0.06) * s));
    return over(c, v_first.rgb * 0.8, cover((length(p) - 0.025) * s));
}

// A framed panel: the body in the first colour, a header band in the second over its top
// fifth, a light inner edge and a dark outer border.
vec4 frame_panel(vec2 px, vec2 size) {
    float r = min(22.0, min(size.x, size.y) * 0.1);
    float d = box(px - size * 0.5, size * 0.5 - 1.0, r);
    vec3 body = v_first.rgb * mix(0.82, 1.08, v_local.y);
    float header = smoothstep(0.78, 0.785, v_local.y);
    vec3 rgb = mix(body, v_second.rgb * mix(0.85, 1.15, (v_local.y - 0.78) / 0.22), header);
    rgb = mix(rgb, vec3(1.0), 0.25 * (1.0 - smoothstep(0.0, 2.0, abs(d + 5.0))));
    rgb = mix(rgb, v_second.rgb * 0.35, smoothstep(-3.5, -2.5, d));
    return vec4(rgb, v_first.a * cover(d));
}

// A coin: a gold disc with a raised rim and a struck star.
vec4 coin(vec2 px, vec2 size) {
    float s = min(size.x, size.y);
    vec2 p = (px - size * 0.5) / s;
    float disc = (length(p) - 0.47) * s;
    vec4 c = vec4(v_first.rgb * mix(0.75, 1.2, v_local.y), cover(disc));
    c = over(c, v_second.rgb, cover((abs(length(p) - 0.38) - 0.025) * s) * c.a);
    return over(c, v_first.rgb * 1.25, cover(star(p, 0.2) * s) * c.a);
}

void main() {
    vec2 px = v_local * v_size;
    vec4 c;
    // UI_FAMILY (put in front by the renderer, one program per family) picks the shapes this
    // program paints; see UiShaderFamily.
#if UI_FAMILY == 0
    if (v_shape == 0) c = vec4(1.0, 1.0, 1.0, texture(u_atlas, v_uv).r);
    else if (v_shape == 1) c = vec4(1.0);
    else if (v_shape == 2) c = rounded_box(px, v_size);
    else if (v_shape == 3) {
        float band = 0.5 + 0.5 * sin((px.x + px.y) * 0.015);
        c = mix(v_second, v_first, v_local.y);
        c.rgb *= 0.93 + 0.07 * band;
    } else if (v_shape == 31) {
        float d = box(px - v_size * 0.5, v_size * 0.5 - 1.0, 10.0);
        c = vec4(v_second.rgb, cover(abs(d + 2.0) - 2.0));
    } else c = texture(u_picture, v_uv);
#elif UI_FAMILY == 1
    if (v_shape == 4) c = padlock(px, v_size);
    else if (v_shape == 5) c = bus(px, v_size);
    else if (v_shape == 6) c = avatar(px, v_size);
    else if (v_shape == 7) c = flag(px, v_size);
    else if (v_shape == 9) c = arrow(px, v_size);
    else if (v_shape == 29) c = frame_panel(px, v_size);
    else c = coin(px, v_size);
#else
    if (v_shape == 10) c = pedal(px, v_size);
    else if (v_shape == 27) c = dial(px, v_size);
    else if (v_shape == 28) c = needle(px, v_size);
    else c = icon_button(px, v_size, v_shape, (0.5 - v_fill.y) * 3.1415927);
#endif
    if (v_fill.x > 2.5) {
        // Radial fill: a clockwise sweep from the top.
        vec2 d = v_local - 0.5;
        float a = atan(d.x, d.y);
        if (a < 0.0) a += 6.2831853;
        if (a > v_fill.y * 6.2831853) discard;
    }
    c *= v_color;
    if (c.a <= 0.002) discard;
    frag = c;
}
)";

}  // namespace app::desktop::gl
