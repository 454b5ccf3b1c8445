/*
 * Holds the GLSL for the four kinds of drawing: lit meshes, the shadow map, the sky and world
 * quads, each as a vertex and a fragment source. Attribute locations and uniform names are a
 * contract with the renderer, which looks the uniforms up by these strings. The mesh vertex stage
 * passes world position, normal and shadow coordinates on, and the fragment stage lights, fogs and
 * tones them. The mesh fragment source needs SHADOWS defined in front of it, and its light arrays
 * hold 8 entries, so u_light_count must not exceed that.
 */
#include "app/desktop/gl/shaders.hpp"

namespace app::desktop::gl {

// Places a mesh vertex in the world and prepares what lighting needs. With a scale of 2 along an
// axis, the normal's part on that axis is multiplied by 2 and divided by 4, giving the wanted 1/2;
// its length is not kept, so the fragment stage normalizes it. The floor of 1e-8 avoids a division
// by zero when an axis is scaled to nothing. For tiling, a face 6 metres wide with u_tiling 2 runs
// from 0 to 3, three repeats. The plane is chosen from the mesh's own normal, before rotation, so
// the pattern turns with the object.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;  // world to the shadow map's texture space (xy 0..1, depth 0..1)
uniform float u_tiling;    // metres per repeat of the texture; 0: the mesh's own coordinates
uniform vec3 u_uv_origin;  // the mesh's lowest corner, where a tiled texture starts
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_shadow;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    // The inverse transpose of rotation x scale is rotation x scale^-1: divide by scale squared.
    vec3 s2 = vec3(dot(u_model[0].xyz, u_model[0].xyz), dot(u_model[1].xyz, u_model[1].xyz),
                   dot(u_model[2].xyz, u_model[2].xyz));
    v_normal = mat3(u_model) * (a_normal / max(s2, vec3(1e-8)));
    v_world = world.xyz;
    v_uv = a_uv;
    v_shadow = (u_shadow_matrix * world).xyz;
    if (u_tiling > 0.0) {
        // Metres along the face, from the mesh's corner and with the object's scale, projected
        // on the plane the face turns to most.
        vec3 scale = vec3(length(u_model[0].xyz), length(u_model[1].xyz), length(u_model[2].xyz));
        vec3 p = (a_position - u_uv_origin) * scale;
        vec3 n = abs(a_normal);
        vec2 metres = n.y >= max(n.x, n.z) ? p.xz : (n.x >= n.z ? p.zy : p.xy);
        v_uv = metres / u_tiling;
    }
    gl_Position = u_view_projection * world;
}
)";

// Lighting: hemisphere ambient (sky colour from above, ground colour from below) + the sun
// (Lambert, shadowed through the shadow map with 2x2 filtered taps) + up to 8 point or spot
// lights with a smooth range falloff, a little specular so shapes read (more on wet ground),
// emission on top, then fog by distance. Water (u_waves > 0) ripples, reflects the sky at
// grazing angles and lets the bed show through.
const char* const kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_shadow;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform sampler2D u_texture;
uniform int u_textured;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform sampler2D u_emission_map;  // masks the emission (white: all over)
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform int u_light_count;
uniform vec4 u_light_position[8];  // w: 0 directional, 1 local
uniform vec4 u_light_direction[8]; // w: cosine of the spot's half angle, -1 for none
uniform vec4 u_light_color[8];     // w: range
uniform vec3 u_eye;
uniform int u_fog_mode;            // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_fog;                // density, start, end
uniform vec3 u_fog_color;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;      // 0: no shadows
uniform float u_wet;               // 0 dry .. 1 soaked: wet ground shines
uniform float u_waves;             // 0: not water
uniform float u_time;
uniform vec3 u_sky_color;          // what water mirrors
out vec4 frag;

vec4 base_color() {
    vec4 base = u_color;
    if (u_textured != 0) base *= texture(u_texture, v_uv);
    return base;
}

// SHADOWS (put in front by the renderer) leaves the lookups out of the program drawn without a
// shadow map.
float sunlit(vec3 n) {
#if SHADOWS
    if (u_shadow_texel <= 0.0) return 1.0;
    vec3 p = v_shadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Slope-scaled bias against acne on surfaces that face the sun at a grazing angle.
    float slope = 1.0 - clamp(dot(n, -u_sun_direction), 0.0, 1.0);
    p.z -= u_shadow_texel * (1.5 + 4.0 * slope);
    float o = u_shadow_texel * 0.75;
    float lit = texture(u_shadow_map, p + vec3(-o, -o, 0.0)) + texture(u_shadow_map, p + vec3(o, -o, 0.0)) +
                texture(u_shadow_map, p + vec3(-o, o, 0.0)) + texture(u_shadow_map, p + vec3(o, o, 0.0));
    return lit * 0.25;
#else
    return 1.0;
#endif
}

vec3 shade(vec3 n, vec3 to_light, vec3 color, vec3 to_eye, float shine) {
    float diffuse = max(dot(n, to_light), 0.0);
    float power = mix(32.0, 96.0, u_wet * shine);
    float gloss = mix(0.25, 1.4, u_wet * shine);
    float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(to_light + to_eye)), 0.0), power) * gloss : 0.0;
    return color * (diffuse + specular);
}

// Light above what the screen shows rolls off towards white instead of clipping to a flat
// colour: a sunlit bus keeps its shape under a strong ambient.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - vec3(0.8), vec3(0.0));
    return min(c, vec3(0.8)) + over / (vec3(1.0) + over * 5.0);
}

vec3 ripple_normal() {
    vec2 p = v_world.xz;
    float t = u_time;
    vec2 g = vec2(cos(p.x * 0.9 + t * 1.3) * 0.9 + cos((p.x + p.y) * 1.7 - t * 1.9) * 1.7,
                  cos(p.y * 1.1 - t * 1.1) * 1.1 + cos((p.x + p.y) * 1.7 - t * 1.9) * 1.7);
    return normalize(vec3(-g.x * 0.1, 1.0, -g.y * 0.1));
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    if (u_waves > 0.0) n = ripple_normal();
    vec4 base = base_color();
    vec3 to_eye = normalize(u_eye - v_world);
    // Only what faces up gets wet enough to mirror lights.
    float shine = smoothstep(0.7, 0.95, n.y);
    if (u_waves > 0.0) shine = 1.0;
    base.rgb *= 1.0 - 0.3 * u_wet * shine;
    vec3 light = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
    light += shade(n, -u_sun_direction, u_sun_color, to_eye, shine) * sunlit(n);
    for (int i = 0; i < u_light_count; ++i) {
        vec3 to_light;
        float reach = 1.0;
        if (u_light_position[i].w == 0.0) {
            to_light = -u_light_direction[i].xyz;
        } else {
            vec3 d = u_light_position[i].xyz - v_world;
            float dist = length(d);
            to_light = d / max(dist, 1e-4);
            reach = clamp(1.0 - dist / u_light_color[i].w, 0.0, 1.0);
            reach *= reach;
            float cos_half = u_light_direction[i].w;
            if (cos_half > -1.0) {
                float c = dot(-to_light, u_light_direction[i].xyz);
                reach *= smoothstep(cos_half, mix(cos_half, 1.0, 0.25), c);
            }
        }
        light += shade(n, to_light, u_light_color[i].rgb, to_eye, shine) * reach;
    }
    vec3 rgb = base.rgb * light + u_emission * texture(u_emission_map, v_uv).rgb;
    float alpha = base.a;
    if (u_waves > 0.0) {
        // Fresnel: the surface mirrors the sky more, and hides the bed more, at grazing angles.
        float fresnel = pow(1.0 - clamp(dot(n, to_eye), 0.0, 1.0), 4.0);
        rgb = mix(rgb, u_sky_color, fresnel * 0.7);
        alpha = mix(alpha * 0.75, 1.0, fresnel);
    }
    if (u_fog_mode != 0) {
        float dist = length(v_world - u_eye);
        float clear = 1.0;
        if (u_fog_mode == 1) clear = u_fog.z > u_fog.y ? (u_fog.z - dist) / (u_fog.z - u_fog.y) : 0.0;
        else if (u_fog_mode == 2) clear = exp(-u_fog.x * dist);
        else clear = exp(-(u_fog.x * dist) * (u_fog.x * dist));
        rgb = mix(u_fog_color, rgb, clamp(clear, 0.0, 1.0));
    }
    frag = vec4(shoulder(rgb), alpha);
}
)";

// The shadow pass: depth only, seen from the sun.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_view_projection;
void main() {
    gl_Position = u_view_projection * (u_model * vec4(a_position, 1.0));
}
)";

// The map's framebuffer has no colour buffer, so this output goes nowhere; the depth the map keeps
// comes from the rasterised position. Nothing is discarded and no texture is read, so a caster's
// triangles block the sun over their whole area, whatever the alpha of their picture.
const char* const kShadowFragment = R"(
out vec4 frag;
void main() {
    frag = vec4(1.0);
}
)";

// A full-screen triangle at the far plane; each pixel's view ray picks the sky colour.
const char* const kSkyVertex = R"(
uniform vec3 u_forward;
uniform vec3 u_right;  // scaled by the view's half width at unit distance
uniform vec3 u_up;     // scaled by the view's half height at unit distance
out vec3 v_ray;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ray = u_forward + p.x * u_right + p.y * u_up;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Zenith in the sky material's colour, a lighter horizon, a darker ground, clouds that turn
// with the sky's rotation and close in when overcast, stars in a dark sky, the sun's disc (or
// the moon's, at night), a lightning flash, and fog over the horizon when fog is on.
const char* const kSkyFragment = R"(
in vec3 v_ray;
uniform vec3 u_zenith;
uniform float u_rotation;  // radians about +Y
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform float u_overcast;  // 0 clear .. 1 a closed grey cloud cover
uniform float u_flash;     // lightning: 0 none .. 1 full
uniform int u_fog;
uniform vec3 u_fog_color;
out vec4 frag;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    vec3 d = normalize(v_ray);
    float c = cos(u_rotation), s = sin(u_rotation);
    vec3 r = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
    float brightness = max(max(u_zenith.r, u_zenith.g), u_zenith.b);
    float night = 1.0 - smoothstep(0.08, 0.3, brightness);
    vec3 horizon = mix(u_zenith, vec3(1.0), (0.45 * brightness + 0.05) * (1.0 - night * 0.7));
    vec3 sky = mix(horizon, u_zenith, pow(clamp(d.y, 0.0, 1.0), 0.6));
    if (d.y > 0.0) {
        // Stars: one cell in a few holds a star, twinkle-free; hidden by clouds and near the horizon.
        vec2 grid = vec2(atan(r.z, r.x), asin(clamp(r.y, -1.0, 1.0))) * 300.0;
        vec2 cell = floor(grid);
        vec2 at = vec2(hash(cell + 3.0), hash(cell + 5.0)) * 0.6 + 0.2;
        float star = step(0.97, hash(cell)) * hash(cell + 7.0) * (1.0 - smoothstep(0.05, 0.18, length(fract(grid) - at)));
        sky += vec3(0.9, 0.92, 1.0) * star * night * (1.0 - u_overcast) * smoothstep(0.05, 0.3, d.y);
    }
    if (d.y > 0.02) {
        vec2 q = r.xz / (d.y + 0.15) * 1.6;
        float cloud = noise(q) * 0.6 + noise(q * 2.3) * 0.3 + noise(q * 5.1) * 0.1;
        float cover = mix(0.55, 0.15, u_overcast);
        cloud = smoothstep(cover, cover + 0.25, cloud) * smoothstep(0.02, 0.2, d.y);
        vec3 cloud_rgb = vec3(0.95) * (0.35 + 0.65 * brightness) * mix(1.0, 0.75, u_overcast) * (1.0 - night * 0.8);
        sky = mix(sky, cloud_rgb, cloud * mix(0.8, 0.95, u_overcast));
    }
    vec3 ground = horizon * 0.45;
    vec3 rgb = d.y >= 0.0 ? sky : mix(horizon, ground, smoothstep(0.0, 0.15, -d.y));
    float sun = dot(d, -u_sun_direction);
    float disc = smoothstep(0.9985, 0.9995, sun) + 0.15 * pow(max(sun, 0.0), 64.0);
    rgb += u_sun_color * disc * (1.0 - 0.85 * u_overcast);
    rgb += vec3(0.75, 0.8, 1.0) * u_flash * (0.5 + 0.5 * max(d.y, 0.0));
    if (u_fog != 0) rgb = mix(rgb, u_fog_color, 1.0 - smoothstep(0.0, 0.25, abs(d.y)));
    frag = vec4(rgb, 1.0);
}
)";

// World quads, one instance each: corners from the centre and two half axes.
const char* const kQuadVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 i_center;
layout(location = 2) in vec3 i_right;
layout(location = 3) in vec3 i_up;
layout(location = 4) in vec4 i_color;
layout(location = 5) in float i_soft;
uniform mat4 u_view_projection;
out vec2 v_corner;
out vec4 v_color;
out float v_soft;
void main() {
    v_corner = a_corner;
    v_color = i_color;
    v_soft = i_soft;
    gl_Position = u_view_projection * vec4(i_center + a_corner.x * i_right + a_corner.y * i_up, 1.0);
}
)";

// v_soft: 0 a plain rectangle (sprites), 1 a soft round flake, 2 a streak (rain): thin across,
// fading towards both ends.
const char* const kQuadFragment = R"(
in vec2 v_corner;
in vec4 v_color;
in float v_soft;
out vec4 frag;
void main() {
    float rim = 1.0;
    if (v_soft > 1.5) rim = (1.0 - smoothstep(0.2, 1.0, abs(v_corner.x))) * (1.0 - smoothstep(0.3, 1.0, abs(v_corner.y)));
    else if (v_soft > 0.5) rim = 1.0 - smoothstep(0.3, 1.0, length(v_corner));
    if (v_color.a * rim <= 0.002) discard;
    frag = vec4(v_color.rgb, v_color.a * rim);
}
)";

}  // namespace app::desktop::gl
