#include "app/desktop/gl/shaders.hpp"

namespace app::desktop::gl {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    // The inverse transpose of rotation x scale is rotation x scale^-1: divide by scale squared.
    vec3 s2 = vec3(dot(u_model[0].xyz, u_model[0].xyz), dot(u_model[1].xyz, u_model[1].xyz),
                   dot(u_model[2].xyz, u_model[2].xyz));
    v_normal = mat3(u_model) * (a_normal / max(s2, vec3(1e-8)));
    v_world = world.xyz;
    v_uv = a_uv;
    gl_Position = u_view_projection * world;
}
)";

// Lighting: ambient + the sun (Lambert) + up to 8 point or spot lights with a smooth range
// falloff, a little specular so shapes read, emission added on top, then fog by distance.
const char* const kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform sampler2D u_texture;
uniform int u_textured;
uniform vec3 u_ambient;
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
out vec4 frag;

vec3 shade(vec3 n, vec3 to_light, vec3 color, vec3 to_eye) {
    float diffuse = max(dot(n, to_light), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(to_light + to_eye)), 0.0), 32.0) * 0.25 : 0.0;
    return color * (diffuse + specular);
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = u_color;
    if (u_textured != 0) base *= texture(u_texture, v_uv);
    vec3 to_eye = normalize(u_eye - v_world);
    vec3 light = u_ambient + shade(n, -u_sun_direction, u_sun_color, to_eye);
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
        light += shade(n, to_light, u_light_color[i].rgb, to_eye) * reach;
    }
    vec3 rgb = base.rgb * light + u_emission;
    if (u_fog_mode != 0) {
        float dist = length(v_world - u_eye);
        float clear = 1.0;
        if (u_fog_mode == 1) clear = u_fog.z > u_fog.y ? (u_fog.z - dist) / (u_fog.z - u_fog.y) : 0.0;
        else if (u_fog_mode == 2) clear = exp(-u_fog.x * dist);
        else clear = exp(-(u_fog.x * dist) * (u_fog.x * dist));
        rgb = mix(u_fog_color, rgb, clamp(clear, 0.0, 1.0));
    }
    frag = vec4(rgb, base.a);
}
)";

// A full-screen triangle at the far plane; each pixel's view ray picks the sky colour.
const char* const kSkyVertex = R"(#version 330 core
uniform vec3 u_forward;
uniform vec3 u_right;  // scaled by the view's half width at unit distance
uniform vec3 u_up;     // scaled by the view's half height at unit distance
out vec3 v_ray;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    v_ray = u_forward + p.x * u_right + p.y * u_up;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Zenith in the sky material's colour, a lighter horizon, a darker ground, soft clouds that
// turn with the sky's rotation, the sun's disc, and fog over the horizon when fog is on.
const char* const kSkyFragment = R"(#version 330 core
in vec3 v_ray;
uniform vec3 u_zenith;
uniform float u_rotation;  // radians about +Y
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform int u_fog;
uniform vec3 u_fog_color;
out vec4 frag;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

void main() {
    vec3 d = normalize(v_ray);
    float c = cos(u_rotation), s = sin(u_rotation);
    vec3 r = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
    float brightness = max(max(u_zenith.r, u_zenith.g), u_zenith.b);
    vec3 horizon = mix(u_zenith, vec3(1.0), 0.45 * brightness + 0.05);
    vec3 sky = mix(horizon, u_zenith, pow(clamp(d.y, 0.0, 1.0), 0.6));
    if (d.y > 0.02) {
        vec2 q = r.xz / (d.y + 0.15) * 1.6;
        float cloud = noise(q) * 0.6 + noise(q * 2.3) * 0.3 + noise(q * 5.1) * 0.1;
        cloud = smoothstep(0.55, 0.8, cloud) * smoothstep(0.02, 0.2, d.y);
        sky = mix(sky, vec3(0.95) * (0.35 + 0.65 * brightness), cloud * 0.8);
    }
    vec3 ground = horizon * 0.45;
    vec3 rgb = d.y >= 0.0 ? sky : mix(horizon, ground, smoothstep(0.0, 0.15, -d.y));
    float sun = dot(d, -u_sun_direction);
    rgb += u_sun_color * (smoothstep(0.9985, 0.9995, sun) + 0.15 * pow(max(sun, 0.0), 64.0));
    if (u_fog != 0) rgb = mix(rgb, u_fog_color, 1.0 - smoothstep(0.0, 0.25, abs(d.y)));
    frag = vec4(rgb, 1.0);
}
)";

// World quads, one instance each: corners from the centre and two half axes.
const char* const kQuadVertex = R"(#version 330 core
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

const char* const kQuadFragment = R"(#version 330 core
in vec2 v_corner;
in vec4 v_color;
in float v_soft;
out vec4 frag;
void main() {
    float rim = mix(1.0, 1.0 - smoothstep(0.5, 1.0, length(v_corner)), v_soft);
    if (v_color.a * rim <= 0.002) discard;
    frag = vec4(v_color.rgb, v_color.a * rim);
}
)";

}  // namespace app::desktop::gl
