/*
 * Holds the GLSL for three passes as raw string literals and hands each stage out as a string to
 * compile. The shadow pass writes depth from the light's view, so it has to be drawn before the
 * lit pass, which projects every fragment with the same u_light_view_projection and compares
 * against that depth. The lit pass builds colour from ambient, shadowed sun, point lights,
 * emission, rim and haze, in that order, and its patterns come from arithmetic on world position,
 * so they need no textures or texture coordinates. The sky pass rebuilds view directions from the
 * inverse view-projection alone.
 */
#include "render/scene_shaders.h"

namespace render {

namespace {

// The model matrix arrives as four column attributes because an attribute location holds at most a
// vec4. Normals go through the inverse transpose, which keeps them perpendicular to surfaces under
// non-uniform scale; they are left unnormalised here, since interpolation would change their
// length anyway and the fragment stage normalises them. v_surface is flat so that the pattern
// number in x reaches the fragment stage unblended. v_light stays in the light's clip space, and
// the fragment stage divides by w before its lookup.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec4 i_emission;
layout(location = 8) in vec4 i_surface;
uniform mat4 u_view_projection;
uniform mat4 u_light_view_projection;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_emission;
out vec4 v_light;
out vec3 v_world;
flat out vec4 v_surface;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_color = i_color;
    v_emission = i_emission;
    v_surface = i_surface;
    v_light = u_light_view_projection * world;
    gl_Position = u_view_projection * world;
}
)";

// Follows the version line and the MAX_POINT_LIGHTS bound.
const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow u_shadow_map;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform float u_texel;
uniform vec3 u_eye;
uniform vec3 u_haze_color;
// Metres from the eye where the haze begins, and how thick it grows per metre beyond.
uniform vec2 u_haze;
// Point lights: position and range (w), colour times intensity.
uniform int u_point_count;
uniform vec4 u_point_position[MAX_POINT_LIGHTS];
uniform vec3 u_point_color[MAX_POINT_LIGHTS];
in vec3 v_normal;
in vec4 v_color;
in vec4 v_emission;
in vec4 v_light;
in vec3 v_world;
// Pattern, tiles per metre, scroll offset in metres.
flat in vec4 v_surface;
out vec4 o_color;

// Four taps a texel and a half apart, each filtered over 2x2 texels by the depth compare: a
// shadow's edge fades over about three texels (5 cm) instead of stepping.
float lit() {
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float depth = p.z - 0.0015;
    float d = 0.75 * u_texel;
    float sum = texture(u_shadow_map, vec3(p.xy + vec2(-d, -d), depth));
    sum += texture(u_shadow_map, vec3(p.xy + vec2(d, -d), depth));
    sum += texture(u_shadow_map, vec3(p.xy + vec2(-d, d), depth));
    sum += texture(u_shadow_map, vec3(p.xy + vec2(d, d), depth));
    return sum * 0.25;
}

float hash(vec2 c) { return fract(sin(dot(c, vec2(12.9898, 78.233))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
// 0 on a seam (distance `d` to the nearest edge under `w`), 1 clear of it, eased over a pixel.
float seam(float d, float w, float pixel) { return smoothstep(w, w + pixel, d); }
// Fine detail fades out where a pixel spans more than a fraction of it, so it never shimmers.
float fine(float pixel, float size) { return clamp(1.0 - pixel / size, 0.0, 1.0); }

// Woven mats, two to a square and turned from square to square, their long sides bound in
// darker cloth.
float mats(vec2 q, float pixel) {
    vec2 block = floor(q * 0.5);
    vec2 local = q - block * 2.0;
    if (mod(block.x + block.y, 2.0) > 0.5) local = local.yx;
    float row = floor(local.y);
    vec2 f = vec2(local.x, local.y - row);
    float edge = min(min(f.x, 2.0 - f.x), min(f.y, 1.0 - f.y));
    float tone = 0.97 + 0.05 * hash(block * 2.0 + row);
    float weave = 1.0 + 0.06 * sin(f.x * 60.0) * fine(pixel, 0.05);
    float binding = mix(0.8, 1.0, seam(min(f.y, 1.0 - f.y), 0.05, pixel));
    return tone * weave * binding * mix(0.7, 1.0, seam(edge, 0.006, pixel));
}

// Boards a tile wide and four long, their ends staggered row by row, with a wavy grain.
float planks(vec2 q, float pixel) {
    float row = floor(q.y);
    float along = q.x + hash(vec2(row, 7.0)) * 4.0;
    float board = floor(along * 0.25);
    vec2 f = vec2(along - board * 4.0, q.y - row);
    float edge = min(min(f.x, 4.0 - f.x), min(f.y, 1.0 - f.y));
    float tone = 0.84 + 0.24 * hash(vec2(row, board));
    float grain = 1.0 + 0.07 * sin(f.y * 25.0 + sin(f.x * 2.3 + board) * 3.0) * fine(pixel, 0.05);
    return tone * grain * mix(0.45, 1.0, seam(edge, 0.02, pixel));
}

// Paving in staggered rows, each stone its own shade, speckled, with mortar between.
float stone(vec2 q, float pixel) {
    float row = floor(q.y);
    float along = q.x + 0.5 * mod(row, 2.0);
    vec2 cell = vec2(floor(along), row);
    vec2 f = vec2(along - cell.x, q.y - row);
    float edge = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
    float tone = 0.84 + 0.24 * hash(cell);
    float speck = 0.93 + 0.1 * noise(q * 7.0) * fine(pixel, 0.15);
    return tone * speck * mix(0.5, 1.0, seam(edge, 0.025, pixel));
}

// A mown lawn: light and dark stripes a tile wide, clumps, and blades near the eye.
float grass(vec2 q, float pixel) {
    float band = smoothstep(0.45, 0.55, abs(fract(q.y * 0.5) - 0.5) * 2.0);
    float clumps = 0.88 + 0.22 * noise(q * 1.7);
    float blades = 0.94 + 0.12 * noise(q * 17.0) * fine(pixel, 0.08);
    return mix(0.9, 1.07, band) * clumps * blades;
}

// Clipped leaves: blotches of light and shade.
float leaves(vec2 q, float pixel) {
    return 0.72 + 0.4 * noise(q * 2.0) * (0.7 + 0.3 * noise(q * 6.3 + 3.1) * fine(pixel, 0.1));
}

float surface_detail(int pattern, vec3 n) {
    vec3 a = abs(n);
    vec2 q = a.y >= max(a.x, a.z) ? v_world.xz : (a.x >= a.z ? v_world.zy : v_world.xy);
    q = (q + v_surface.zw) * v_surface.y;
    vec2 w = fwidth(q);
    float pixel = max(w.x, w.y);
    if (pattern == 1) return mats(q, pixel);
    if (pattern == 2) return planks(q, pixel);
    if (pattern == 3) return stone(q, pixel);
    if (pattern == 4) return grass(q, pixel);
    return leaves(q, pixel);
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = v_color.rgb;
    int pattern = int(v_surface.x + 0.5);
    if (pattern > 0) albedo *= surface_detail(pattern, n);
    float facing = max(dot(n, u_to_light), 0.0);
    vec3 ambient = mix(u_ground, u_sky, 0.5 + 0.5 * n.y);
    vec3 light = ambient + u_light_color * facing * (facing > 0.0 ? lit() : 1.0);
    for (int i = 0; i < u_point_count; ++i) {
        vec3 to_point = u_point_position[i].xyz - v_world;
        float d = length(to_point);
        // Inverse square near the light, eased to exactly nothing at its range.
        float x = d / u_point_position[i].w;
        float window = clamp(1.0 - x * x * x * x, 0.0, 1.0);
        float falloff = window * window / (1.0 + d * d);
        light += u_point_color[i] * max(dot(n, to_point / max(d, 1e-4)), 0.0) * falloff;
    }
    vec3 to_eye = u_eye - v_world;
    float distance = length(to_eye);
    vec3 color = albedo * light + v_emission.rgb;
    // The rim: sky light caught along the outline, which lifts a figure off the floor behind.
    float edge = 1.0 - clamp(dot(n, to_eye / max(distance, 1e-4)), 0.0, 1.0);
    color += v_emission.w * edge * edge * edge * (u_sky * 0.8 + 0.3);
    float haze = 1.0 - exp(-max(distance - u_haze.x, 0.0) * u_haze.y);
    o_color = vec4(mix(color, u_haze_color, haze), v_color.a);
}
)";

// Uses the same attribute locations for position and model matrix as the lit vertex shader,
// leaving out location 1, so one vertex layout can feed both passes. The model matrix and
// u_light_view_projection must match those of the lit draw, or shadows drift away from the objects
// that cast them.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
uniform mat4 u_light_view_projection;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_light_view_projection * model * vec4(a_position, 1.0);
}
)";

// The empty main is enough: the rasteriser writes gl_FragCoord.z to the depth buffer by itself,
// and no colour output is declared. Adding a discard here would cut holes in the shadows.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The corners of one triangle that covers the screen, on the far plane, each with the world
// point it stands for; the direction from the eye gives the sky's colour.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 u_inverse_view_projection;
out vec3 v_far;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = u_inverse_view_projection * vec4(corner, 1.0, 1.0);
    v_far = far.xyz / far.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 u_eye;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_below;
uniform vec3 u_to_light;
in vec3 v_far;
out vec4 o_color;
void main() {
    vec3 d = normalize(v_far - u_eye);
    vec3 c = d.y > 0.0 ? mix(u_horizon, u_zenith, pow(smoothstep(0.0, 0.75, d.y), 0.7))
                       : mix(u_horizon, u_below, smoothstep(0.0, -0.35, d.y));
    float sun = max(dot(d, u_to_light), 0.0);
    c += vec3(1.0, 0.92, 0.75) * (pow(sun, 600.0) + 0.15 * pow(sun, 10.0));
    o_color = vec4(c, 1.0);
}
)";

}  // namespace

std::string lit_vertex_source() {
    return kLitVertex;
}

// Point lights fall off by 1 / (1 + d * d) times a squared window: with range 10, a light 5 m away
// keeps 0.9375 squared / 26, about 0.034, and at 10 m nothing. The range is a divisor, so it must
// be above zero. Fragments outside the shadow map count as lit, and those facing away from the sun
// skip the lookup.
std::string lit_fragment_source() {
    // The version directive has to come first in a GLSL ES 3.00 source, so the light bound is
    // inserted after it and kLitFragment carries no version line of its own. The newline that
    // opens kLitFragment ends the #define; without it the precision statement would become part of
    // the macro. The bound sizes the uniform arrays, so u_point_count must not exceed
    // kMaxPointLights.
    return "#version 300 es\n#define MAX_POINT_LIGHTS " + std::to_string(kMaxPointLights) +
           kLitFragment;
}

std::string shadow_vertex_source() {
    return kShadowVertex;
}
std::string shadow_fragment_source() {
    return kShadowFragment;
}
// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), worked out from gl_VertexID, so the
// draw takes three vertices and no attributes. Depth comes out as exactly 1, which passes against
// a buffer cleared to 1 only under a less-or-equal test.
std::string sky_vertex_source() {
    return kSkyVertex;
}
std::string sky_fragment_source() {
    return kSkyFragment;
}

}  // namespace render
