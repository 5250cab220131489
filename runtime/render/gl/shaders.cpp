/*
 * Holds the GLSL ES 3.00 sources for meshes, sky, particles, decals and the UI, as constants to be
 * compiled in vertex and fragment pairs. Code that several shaders share sits in macros of string
 * literals, which the compiler joins to the raw strings beside them; the version line must remain
 * the very first text, so the macros come after it. A varying read by a fragment shader must match
 * its vertex shader's output in name and type, or linking fails. Attribute locations are fixed
 * here and must agree with the C++ code that points the buffers; the mesh shaders follow
 * MeshAttribute.
 */
#include "runtime/render/gl/shaders.h"

namespace rt::gl::shaders {

// The fog every 3D program shares: linear in the distance from the camera.
#define TUNDRA_FOG                                                                       \
  "uniform vec3 u_camera_position;\n"                                                    \
  "uniform vec3 u_fog_colour;\n"                                                         \
  "uniform vec3 u_fog; // start, end, on (1) or off (0)\n"                               \
  "float fog_amount(vec3 world) {\n"                                                     \
  "  float d = distance(world, u_camera_position);\n"                                    \
  "  return u_fog.z * clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);\n" \
  "}\n"

// What the particle and decal vertices hand on, for TUNDRA_QUAD_COLOUR: a corner of the quad
// (-0.5 to 0.5 on both axes) placed at `world`, with its colour.
#define TUNDRA_QUAD_CORNER                                     \
  "uniform mat4 u_view_projection;\n"                          \
  "out vec3 v_world;\n"                                        \
  "out vec2 v_uv;\n"                                           \
  "out vec4 v_colour;\n"                                       \
  "void emit_corner(vec3 world, vec2 corner, vec4 colour) {\n" \
  "  v_world = world;\n"                                       \
  "  v_uv = corner + 0.5;\n"                                   \
  "  v_colour = colour;\n"                                     \
  "  gl_Position = u_view_projection * vec4(world, 1.0);\n"    \
  "}\n"

// The inputs of the particle and decal fragments, and the colour both start from: the texture's,
// or without one a round spot whose edge fades out from `soft_from` of its radius.
#define TUNDRA_QUAD_COLOUR                                     \
  "in vec3 v_world;\n"                                         \
  "in vec2 v_uv;\n"                                            \
  "in vec4 v_colour;\n"                                        \
  "uniform sampler2D u_texture;\n"                             \
  "uniform int u_textured;\n"                                  \
  "vec4 quad_colour(float soft_from) {\n"                      \
  "  vec4 c = v_colour;\n"                                     \
  "  if (u_textured == 1) {\n"                                 \
  "    c *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));\n" \
  "  } else {\n"                                               \
  "    float r = length(v_uv - 0.5) * 2.0;\n"                  \
  "    c.a *= 1.0 - smoothstep(soft_from, 1.0, r);\n"          \
  "  }\n"                                                      \
  "  return c;\n"                                              \
  "}\n"

// Skinning by a palette of up to 32 bones, three rows of a mesh-to-world matrix each; a vertex
// blends the places its four bones give it by their weights.
#define TUNDRA_SKIN                                                                        \
  "layout(location = 11) in vec4 a_joints;\n"                                              \
  "layout(location = 12) in vec4 a_weights;\n"                                             \
  "uniform vec4 u_bones[96];\n"                                                            \
  "vec3 skinned(vec4 p) {\n"                                                               \
  "  vec3 sum = vec3(0.0);\n"                                                              \
  "  for (int k = 0; k < 4; ++k) {\n"                                                      \
  "    int b = 3 * int(a_joints[k] + 0.5);\n"                                              \
  "    sum += a_weights[k] *\n"                                                            \
  "           vec3(dot(u_bones[b], p), dot(u_bones[b + 1], p), dot(u_bones[b + 2], p));\n" \
  "  }\n"                                                                                  \
  "  return sum;\n"                                                                        \
  "}\n"

// Places a vertex by the weighted sum of four bones. Joint indices arrive as floats, so 0.5 is
// added before the cut to an integer; joint 5 then reads rows 15, 16 and 17 of the palette. The
// bones lead straight to world space, so there is no instance matrix. Weights should add up to 1,
// or the position is scaled towards the world's origin. Normals go in with w = 0, which leaves out
// the bones' translation, and the fragment shader restores their length.
const char* const kSkinnedVertex = "#version 300 es\n" TUNDRA_SKIN R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_view_projection;
uniform vec4 u_colour;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_world = skinned(vec4(a_position, 1.0));
  // Bones turn and move; they are not squashed, so their matrices carry normals too.
  v_normal = skinned(vec4(a_normal, 0.0));
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
  v_colour = u_colour;
  gl_Position = u_view_projection * vec4(v_world, 1.0);
}
)";

// Each instance brings three rows of its mesh-to-world matrix, so a world coordinate is the dot
// product of one row with the position. The normal matrix comes separately, as columns, to keep
// normals right under uneven scaling. The flip turns a uv of (0.25, 0.25) into (0.25, 0.75), and
// the scale is applied after it, so a scale of 4 repeats a wrapping texture four times. The vertex
// colour multiplies the instance's, which is why a mesh without colours needs a white constant.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec4 i_row0;
layout(location = 5) in vec4 i_row1;
layout(location = 6) in vec4 i_row2;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_colour;
uniform mat4 u_view_projection;
uniform float u_uv_scale;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  vec4 p = vec4(a_position, 1.0);
  v_world = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p));
  v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
  // Mesh uvs start at the bottom-left of a texture; images are stored top row first.
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y) * u_uv_scale;
  v_colour = a_colour * i_colour;
  gl_Position = u_view_projection * vec4(v_world, 1.0);
}
)";

// Lighting multiplies the textured colour, then fog is mixed in, so fog also covers unlit
// surfaces. Back faces turn their normal round to light two-sided meshes. With a range of 10 m, a
// point light 5 m away keeps 0.5 squared, a quarter, before the angle counts. Two shadow taps of
// four lit give 0.5; with a reach of 100 m shadows fade from 80 m, so at 90 m that becomes 0.75.
// Points outside the map count as sunlit. Fog from 50 to 150 m is half strength at 100 m. Shadow
// samplers have no default precision, hence the explicit highp.
const char* const kMeshFragment = "#version 300 es\nprecision highp float;\n" TUNDRA_FOG R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform int u_lit;
uniform vec3 u_to_sun;
uniform vec3 u_sun_colour;
uniform vec3 u_ambient;
uniform highp sampler2DShadow u_shadow_map;
uniform mat4 u_world_to_shadow;
uniform vec4 u_shadow; // on (1) or off (0), tap spacing in map units, normal offset (m), reach (m)
uniform vec4 u_point; // the point light's position and range (0: none)
uniform vec3 u_point_colour;
out vec4 o_colour;
// The point light on this surface: falling off smoothly to nothing at its range.
vec3 point_light(vec3 n) {
  if (u_point.w <= 0.0) return vec3(0.0);
  vec3 to_light = u_point.xyz - v_world;
  float d = length(to_light);
  float reach = clamp(1.0 - d / u_point.w, 0.0, 1.0);
  return u_point_colour * reach * reach * max(dot(n, to_light / max(d, 0.001)), 0.0);
}
// How much of the sun reaches this point: four filtered taps of the shadow map (each already a
// blend of four texels' tests), so edges fall off over a few centimetres like shadows on snow;
// faded out towards the end of the shadows' reach, and not looked up at all beyond it.
float sun_visibility(vec3 n) {
  float d = distance(v_world, u_camera_position);
  if (u_shadow.x < 0.5 || d >= u_shadow.w) return 1.0;
  vec3 p = (u_world_to_shadow * vec4(v_world + n * u_shadow.z, 1.0)).xyz;
  if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
  vec2 t = vec2(u_shadow.y, -u_shadow.y);
  float lit = texture(u_shadow_map, vec3(p.xy + t.xx, p.z)) +
              texture(u_shadow_map, vec3(p.xy + t.xy, p.z)) +
              texture(u_shadow_map, vec3(p.xy + t.yx, p.z)) +
              texture(u_shadow_map, vec3(p.xy + t.yy, p.z));
  return mix(lit * 0.25, 1.0, smoothstep(0.8 * u_shadow.w, u_shadow.w, d));
}
void main() {
  vec4 c = texture(u_texture, v_uv) * v_colour;
  if (u_lit == 1) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float facing = dot(n, u_to_sun);
    float sun = facing > 0.0 ? facing * sun_visibility(n) : 0.0;
    c.rgb *= u_ambient + u_sun_colour * sun + point_light(n);
  }
  c.rgb = mix(c.rgb, u_fog_colour, fog_amount(v_world));
  o_colour = c;
}
)";

// The shadow map needs depth only: the mesh vertices, placed as the colour pass places them.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Needs no vertex buffer: draw three vertices, and ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1,
// 3), a triangle whose inside covers the whole square from -1 to 1. With z equal to w the depth is
// 1, the far plane, so a depth test against a buffer cleared to 1 must accept equal values for the
// sky to show.
const char* const kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
  // One triangle that covers the viewport.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes; the line between the two points is the view
// direction, free of the camera's position. The colour runs from the horizon up to the top or down
// to the bottom, and the powers below 1 make it leave the horizon colour quickly: a direction with
// y = 0.25 is already about 0.44 of the way to the top. The sun is a disc with a soft edge between
// about 1.6 and 2.1 degrees from its centre, plus a wide glow; u_sun_disc scales both, and 0
// removes them.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_to_sun;
uniform vec3 u_sun_colour;
uniform float u_sun_disc;
out vec4 o_colour;
void main() {
  vec4 near = u_inverse_view_projection * vec4(v_ndc, -1.0, 1.0);
  vec4 far = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_top, pow(dir.y, 0.6))
                        : mix(u_horizon, u_bottom, pow(-dir.y, 0.4));
  float s = max(dot(dir, u_to_sun), 0.0);
  c += u_sun_disc * u_sun_colour * (smoothstep(0.9993, 0.9996, s) + 0.25 * pow(s, 32.0));
  o_colour = vec4(c, 1.0);
}
)";

// Turns each particle's quad to the camera by building it from the camera's right and up axes,
// which should have unit length. Corners run from -0.5 to 0.5, so the size in w is the full width:
// with size 2 the right edge lies 1 unit from the centre.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_position_size;
layout(location = 2) in vec4 i_colour;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
)" TUNDRA_QUAD_CORNER R"(
void main() {
  vec3 offset = (u_camera_right * a_corner.x + u_camera_up * a_corner.y) * i_position_size.w;
  emit_corner(i_position_size.xyz + offset, a_corner, i_colour);
}
)";

// Additive particles are dimmed by fog and not mixed with its colour, since adding the fog's
// colour would make distant ones glow; at a fog amount of 0.75 a quarter of their light is left.
// Others blend towards the fog colour and keep their alpha. Without a texture the spot is solid up
// to 0.2 of its radius and at half alpha at 0.6.
const char* const kParticleFragment =
    "#version 300 es\nprecision highp float;\n" TUNDRA_FOG TUNDRA_QUAD_COLOUR R"(
uniform int u_additive;
out vec4 o_colour;
void main() {
  vec4 c = quad_colour(0.2);
  float f = fog_amount(v_world);
  if (u_additive == 1) c.rgb *= 1.0 - f;
  else c.rgb = mix(c.rgb, u_fog_colour, f);
  o_colour = c;
}
)";

// The quad lies flat in the decal's own xz plane, with the corner's y used as z, and the three
// instance rows take it to the world. A corner of (0.5, -0.5) therefore starts as the point (0.5,
// 0, -0.5). Locations 1 to 4 differ from those of the mesh shaders, so the two cannot share an
// attribute layout.
const char* const kDecalVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_row0;
layout(location = 2) in vec4 i_row1;
layout(location = 3) in vec4 i_row2;
layout(location = 4) in vec4 i_colour;
)" TUNDRA_QUAD_CORNER R"(
void main() {
  vec4 p = vec4(a_corner.x, 0.0, a_corner.y, 1.0);
  emit_corner(vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p)), a_corner, i_colour);
}
)";

// The untextured spot has a firmer edge than a particle's: solid to 0.55 of the radius, half alpha
// at 0.775 and gone at 1. Fog changes the colour only, so a decal covers as much of the ground far
// away as near.
const char* const kDecalFragment =
    "#version 300 es\nprecision highp float;\n" TUNDRA_FOG TUNDRA_QUAD_COLOUR R"(
out vec4 o_colour;
void main() {
  vec4 c = quad_colour(0.55);
  c.rgb = mix(c.rgb, u_fog_colour, fog_amount(v_world));
  o_colour = c;
}
)";

// Positions are in the units of u_screen_size, measured from the top-left corner with y downwards,
// while clip space has y upwards, hence the reversed second line. On a 1280 by 720 screen (0, 0)
// becomes (-1, 1) and (640, 360) becomes (0, 0). The screen size must not be zero. Uvs pass
// through without a flip, so v = 0 is the first stored row of the image.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec2 a_mode;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_colour;
out vec2 v_mode;
void main() {
  v_uv = a_uv;
  v_local = a_local;
  v_colour = a_colour;
  v_mode = a_mode;
  vec2 ndc = vec2(a_position.x / u_screen_size.x * 2.0 - 1.0,
                  1.0 - a_position.y / u_screen_size.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Two switches carried by the vertices let plain, textured and round shapes share one program, and
// so one draw if they use the same texture. All vertices of a triangle should carry the same mode,
// because it is interpolated. For round shapes v_local runs from 0 to 1 across the box and r
// reaches 1 at the rim. fwidth makes the soft edge about a pixel wide: on a circle 100 pixels
// across r changes by 0.02 a pixel along an axis, so alpha falls from 0.98 to 1. The minimum keeps
// smoothstep's two edges apart, as equal ones are undefined.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec2 v_local;
in vec4 v_colour;
in vec2 v_mode;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  vec4 c = v_colour;
  if (v_mode.x > 0.5) c *= texture(u_texture, v_uv);
  if (v_mode.y > 0.5) {
    float r = length(v_local - 0.5) * 2.0;
    float edge = max(fwidth(r), 0.001);
    c.a *= 1.0 - smoothstep(1.0 - edge, 1.0, r);
  }
  o_colour = c;
}
)";

#undef TUNDRA_QUAD_COLOUR
#undef TUNDRA_QUAD_CORNER
#undef TUNDRA_FOG

}  // namespace rt::gl::shaders
