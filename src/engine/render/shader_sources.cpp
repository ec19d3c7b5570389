/*
 * Holds the GLSL text of the world, sky, water, sprite and blit programs as constant strings. None
 * carries a version line or default precision, so whoever builds a program must put those in
 * front, together with its defines. The two lighting macros are string literals that the compiler
 * joins into the lit and water sources, so one set of shadow, light and haze functions serves them
 * all. Each vertex source hands its v_ outputs to the fragment source of the same name; both
 * halves of a lit program need the same defines, since VERTEX_LIGHT adds varyings on both sides.
 */
#include "engine/render/shader_sources.h"

namespace Engine::ShaderSources {

namespace {
// The uniforms of sun, sky light, shadow and haze, and what of them varies smoothly over a surface:
// where a point falls in the shadow map, how far the shadow has faded and how much haze lies
// before it. Lit surfaces work these out at their vertices; water, at each pixel.
#define VESSARO_LIGHT_UNIFORMS                                                    \
  "uniform mat4 u_light_matrix;\n"                                                \
  "uniform vec4 u_shadow; // strength, texel size, fade start, fade end\n"        \
  "uniform vec3 u_camera;\n"                                                      \
  "uniform vec3 u_fog; // start, end, density\n"                                  \
  "vec3 ShadowCoord(vec3 world, vec3 normal) {\n"                                 \
  "  vec4 p = u_light_matrix * vec4(world + normal * u_shadow.y * 1.5, 1.0);\n"   \
  "  return p.xyz / p.w * 0.5 + 0.5;\n"                                           \
  "}\n"                                                                           \
  "float ShadowFade(vec3 world) {\n"                                              \
  "  return smoothstep(u_shadow.z, u_shadow.w, distance(world, u_camera));\n"     \
  "}\n"                                                                           \
  "float HazeShare(vec3 world) {\n"                                               \
  "  float d = distance(world, u_camera);\n"                                      \
  "  float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);\n" \
  "  return f * f * (3.0 - 2.0 * f) * u_fog.z;\n"                                 \
  "}\n"

// Sun, sky light, shadow and haze, shared by every lit surface. SOFT_SHADOW reads the shadow four
// times, NO_SHADOW not at all: a program is built for each, since the software driver runs both
// arms of a branch, and reads the shadow map even for pixels that need none.
#define VESSARO_LIGHTING                                                                    \
  VESSARO_LIGHT_UNIFORMS                                                                    \
  "uniform highp sampler2DShadow u_shadow_map;\n"                                           \
  "uniform vec3 u_sun_direction; // towards the sun\n"                                      \
  "uniform vec3 u_sun_colour;\n"                                                            \
  "uniform vec3 u_ambient_sky;\n"                                                           \
  "uniform vec3 u_ambient_ground;\n"                                                        \
  "uniform vec3 u_fog_colour;\n"                                                            \
  "float ShadowAt(vec3 c, float fade) {\n"                                                  \
  "#ifdef NO_SHADOW\n"                                                                      \
  "  return 1.0;\n"                                                                         \
  "#endif\n"                                                                                \
  "  if (u_shadow.x <= 0.0 || fade >= 1.0) return 1.0;\n"                                   \
  "  if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;\n" \
  "  c.z -= 0.0008;\n"                                                                      \
  "  float lit;\n"                                                                          \
  "#ifdef SOFT_SHADOW\n"                                                                    \
  "  vec2 texel = vec2(textureSize(u_shadow_map, 0));\n"                                    \
  "  vec2 spread = 0.75 / texel;\n"                                                         \
  "  lit = texture(u_shadow_map, vec3(c.xy + vec2(-spread.x, -spread.y), c.z));\n"          \
  "  lit += texture(u_shadow_map, vec3(c.xy + vec2(spread.x, -spread.y), c.z));\n"          \
  "  lit += texture(u_shadow_map, vec3(c.xy + vec2(-spread.x, spread.y), c.z));\n"          \
  "  lit += texture(u_shadow_map, vec3(c.xy + vec2(spread.x, spread.y), c.z));\n"           \
  "  lit *= 0.25;\n"                                                                        \
  "#else\n"                                                                                 \
  "  lit = texture(u_shadow_map, c);\n"                                                     \
  "#endif\n"                                                                                \
  "  return mix(1.0 - u_shadow.x * (1.0 - lit), 1.0, fade);\n"                              \
  "}\n"                                                                                     \
  "float Shadow(vec3 world, vec3 normal) {\n"                                               \
  "  return ShadowAt(ShadowCoord(world, normal), ShadowFade(world));\n"                     \
  "}\n"                                                                                     \
  "vec3 LightIn(vec3 albedo, vec3 normal, float facing, float shadow) {\n"                  \
  "  vec3 ambient = mix(u_ambient_ground, u_ambient_sky, normal.y * 0.5 + 0.5);\n"          \
  "  return albedo * (ambient + u_sun_colour * max(facing, 0.0) * shadow);\n"               \
  "}\n"                                                                                     \
  "vec3 Light(vec3 albedo, vec3 world, vec3 normal) {\n"                                    \
  "  float facing = dot(normal, u_sun_direction);\n"                                        \
  "  float shadow = facing > 0.0 ? Shadow(world, normal) : 1.0;\n"                          \
  "  return LightIn(albedo, normal, facing, shadow);\n"                                     \
  "}\n"                                                                                     \
  "vec3 Haze(vec3 colour, vec3 world) {\n"                                                  \
  "  return mix(colour, u_fog_colour, HazeShare(world));\n"                                 \
  "}\n"
}  // namespace

const std::string_view kLitVertex = VESSARO_LIGHT_UNIFORMS R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in uvec4 a_joints;
layout(location = 5) in vec4 a_weights;
layout(location = 6) in vec4 a_model0;
layout(location = 7) in vec4 a_model1;
layout(location = 8) in vec4 a_model2;
layout(location = 9) in vec4 a_model3;
layout(location = 10) in vec4 a_tint;
layout(location = 11) in float a_bones;
uniform mat4 u_view_projection;
uniform float u_outline_width;
uniform vec3 u_outline_centre;
#ifdef SKINNED
// The top three rows of the skinning matrices of the figures in one window of the frame's bones;
// this instance's start at matrix a_bones.
layout(std140) uniform Bones { vec4 u_bone_rows[BONE_ROWS]; };
void AddBone(uint joint, float weight, inout vec4 r0, inout vec4 r1, inout vec4 r2) {
  int row = (int(a_bones) + int(joint)) * 3;
  r0 += u_bone_rows[row] * weight;
  r1 += u_bone_rows[row + 1] * weight;
  r2 += u_bone_rows[row + 2] * weight;
}
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
#ifdef VERTEX_LIGHT
out vec3 v_shadow_coord;
out float v_shadow_fade;
out float v_haze;
#endif
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 local = vec4(a_position, 1.0);
  vec3 normal = a_normal;
#ifdef SKINNED
  vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
#ifdef ONE_BONE
  AddBone(a_joints.x, 1.0, r0, r1, r2);
#else
  AddBone(a_joints.x, a_weights.x, r0, r1, r2);
  // Most vertices follow one bone alone; weights come heaviest first. The software driver runs
  // these branches whatever the weights, so parts whose every vertex has one bone build without.
  if (a_weights.y > 0.0) {
    AddBone(a_joints.y, a_weights.y, r0, r1, r2);
    if (a_weights.z > 0.0) {
      AddBone(a_joints.z, a_weights.z, r0, r1, r2);
      if (a_weights.w > 0.0) AddBone(a_joints.w, a_weights.w, r0, r1, r2);
    }
  }
#endif
  local = vec4(dot(r0, local), dot(r1, local), dot(r2, local), 1.0);
  normal = vec3(dot(r0.xyz, normal), dot(r1.xyz, normal), dot(r2.xyz, normal));
#endif
  // The instance's matrix holds the part's place too.
  vec4 world = model * local;
#ifdef SHADOW
  vec3 n = vec3(0.0, 1.0, 0.0);
#elif defined(OUTLINE)
  vec3 n = normalize(mat3(model) * normal);
#else
  // Made whole again for each pixel.
  vec3 n = mat3(model) * normal;
#endif
#ifdef OUTLINE
  // Pushed out from the middle as much as along the normal, so that hard edges stay closed.
  vec3 middle = (model * vec4(u_outline_centre, 1.0)).xyz;
  vec3 outward = normalize(world.xyz - middle + n * 0.001);
  world.xyz += normalize(outward + n) * u_outline_width;
#endif
  v_world = world.xyz;
  v_normal = n;
  v_uv = a_uv;
  v_colour = a_colour * a_tint;
#ifdef VERTEX_LIGHT
  // Shadow place, fade and haze change little across a face: worked out once a vertex.
  v_shadow_coord = ShadowCoord(world.xyz, n);
  v_shadow_fade = ShadowFade(world.xyz);
  v_haze = HazeShare(world.xyz);
#endif
  gl_Position = u_view_projection * world;
}
)";

const std::string_view kLitFragment =
    "uniform sampler2D u_texture;\n"
    "uniform vec4 u_colour;\n"
    "uniform float u_cutoff;\n"
    "uniform bool u_unlit;\n" VESSARO_LIGHTING R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
#ifdef VERTEX_LIGHT
in vec3 v_shadow_coord;
in float v_shadow_fade;
in float v_haze;
#endif
out vec4 o_colour;
#ifdef TEXTURED
vec4 Albedo() { return u_colour * texture(u_texture, v_uv) * v_colour; }
#else
// Most surfaces take their colour from their vertices alone: no picture to read.
vec4 Albedo() { return u_colour * v_colour; }
#endif
void main() {
#if defined(SHADOW)
#if defined(CUTOUT)
  if (Albedo().a < u_cutoff) discard;
#endif
  o_colour = vec4(1.0);
#elif defined(OUTLINE)
  o_colour = u_colour;
#else
  vec4 albedo = Albedo();
#if defined(CUTOUT)
  if (albedo.a < u_cutoff) discard;
#endif
  vec3 colour = albedo.rgb;
  if (!u_unlit) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float facing = dot(n, u_sun_direction);
#ifdef VERTEX_LIGHT
    float shadow = facing > 0.0 ? ShadowAt(v_shadow_coord, v_shadow_fade) : 1.0;
#else
    float shadow = facing > 0.0 ? Shadow(v_world, n) : 1.0;
#endif
    colour = LightIn(albedo.rgb, n, facing, shadow);
  }
#ifdef VERTEX_LIGHT
  o_colour = vec4(mix(colour, u_fog_colour, v_haze), albedo.a);
#else
  o_colour = vec4(Haze(colour, v_world), albedo.a);
#endif
#endif
}
)";

// Needs no vertex buffer: a draw of three vertices makes its own triangle from gl_VertexID. Ids 0,
// 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole picture. Depth
// comes out as 1.0, the far plane, so against a buffer cleared to 1 the depth test must let equal
// values pass, or no sky appears. v_direction is not of unit length; the fragment stage normalizes
// it.
const std::string_view kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec3 v_direction;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // From the near plane to the far one through this corner. Both points move evenly across the
  // picture, so their difference can be left to the interpolation.
  vec4 a = u_inverse_view_projection * vec4(p, -1.0, 1.0);
  vec4 b = u_inverse_view_projection * vec4(p, 1.0, 1.0);
  v_direction = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The power of 0.6 keeps the horizon band narrow: at up = 0.1 the colour is already a quarter of
// the way to the zenith. Below the horizon u_below is reached in full at up = -1/6, about ten
// degrees down. Choosing by the sign of up also keeps pow off negative numbers, where GLSL leaves
// it undefined. u_sun_size is compared with a cosine, so a larger value makes a smaller disc, and
// u_sun_direction must have unit length. The wide glow is added outside the disc too: twenty
// degrees away it still gives about 0.06 of the sun's colour.
const std::string_view kSkyFragment = R"(
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_below;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_colour;
uniform float u_sun_size;
in vec3 v_direction;
out vec4 o_colour;
void main() {
  vec3 direction = normalize(v_direction);
  float up = direction.y;
  vec3 colour = up >= 0.0 ? mix(u_horizon, u_zenith, pow(up, 0.6))
                          : mix(u_horizon, u_below, clamp(-up * 6.0, 0.0, 1.0));
  float sun = dot(direction, u_sun_direction);
  colour += u_sun_colour * (smoothstep(u_sun_size - 0.0004, u_sun_size, sun) +
                            pow(max(sun, 0.0), 24.0) * 0.25);
  o_colour = vec4(colour, 1.0);
}
)";

// Takes positions already in world space, as there is no model matrix. The swell moves only the
// height, by at most u_wave.x either way, with a wave about 18 units long in x and 22 in z. Since
// x and z stay as they were, the fragment stage can work out the slope of the same swell from
// v_world; the factors 0.35, 0.28 and 0.8 must therefore change in both sources together.
const std::string_view kWaterVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_view_projection;
uniform vec3 u_wave; // height, speed, time
out vec3 v_world;
void main() {
  vec3 p = a_position;
  float t = u_wave.z * u_wave.y;
  p.y += (sin(p.x * 0.35 + t) * cos(p.z * 0.28 + t * 0.8)) * u_wave.x;
  v_world = p;
  gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

const std::string_view kWaterFragment =
    "uniform vec4 u_colour;\n"
    "uniform vec3 u_wave;\n"
    "uniform vec3 u_sky;\n" VESSARO_LIGHTING R"(
in vec3 v_world;
out vec4 o_colour;
void main() {
  float t = u_wave.z * u_wave.y;
  vec2 p = v_world.xz;
  float dx = 0.35 * cos(p.x * 0.35 + t) * cos(p.y * 0.28 + t * 0.8) +
             0.9 * cos(p.x * 1.3 + p.y * 0.7 + t * 1.7) * 0.3;
  float dz = -0.28 * sin(p.x * 0.35 + t) * sin(p.y * 0.28 + t * 0.8) +
             0.7 * cos(p.x * 1.3 + p.y * 0.7 + t * 1.7) * 0.3;
  vec3 n = normalize(vec3(-dx * u_wave.x * 4.0, 1.0, -dz * u_wave.x * 4.0));
  vec3 view = normalize(u_camera - v_world);
  float fresnel = pow(1.0 - max(dot(view, n), 0.0), 4.0);
  vec3 lit = Light(u_colour.rgb, v_world, n);
  vec3 colour = mix(lit, u_sky, fresnel * 0.7);
  vec3 halfway = normalize(view + u_sun_direction);
  colour += u_sun_colour * pow(max(dot(n, halfway), 0.0), 120.0) * 0.6 * Shadow(v_world, n);
  float alpha = mix(u_colour.a, 1.0, fresnel * 0.5);
  o_colour = vec4(Haze(colour, v_world), alpha);
}
)";

// Corners must arrive in world space, already turned and sized, since only the camera's matrix is
// applied. The attribute numbers match the lit vertex source for position, uv and colour; number
// 1, the normal there, is left out because sprites are not lit. v_world is passed on only for the
// haze distance.
const std::string_view kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_world = a_position;
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// With u_coverage the texture's red channel is a mask for the alpha, and the colour comes from the
// vertex alone. Haze fades an additive sprite towards black instead of the fog colour, because
// adding fog colour would brighten what lies behind it. With fog from 50 to 250 and density 0.8, a
// sprite 150 away has f = 0.4 and keeps 0.6 of its colour. The ramp here is linear, unlike
// HazeShare: a quarter of the way in it gives 0.25 where the lit surfaces have about 0.16. The max
// keeps equal start and end distances from dividing by zero.
const std::string_view kSpriteFragment = R"(
uniform sampler2D u_texture;
uniform bool u_coverage;
uniform vec3 u_camera;
uniform vec3 u_fog_colour;
uniform vec3 u_fog;
uniform bool u_additive;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main() {
  vec4 texel = texture(u_texture, v_uv);
  vec4 colour = u_coverage ? vec4(v_colour.rgb, v_colour.a * texel.r) : v_colour * texel;
  float d = distance(v_world, u_camera);
  float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0) * u_fog.z;
  colour.rgb = u_additive ? colour.rgb * (1.0 - f) : mix(colour.rgb, u_fog_colour, f);
  o_colour = colour;
}
)";

// Makes the same oversized triangle as the sky, again from three vertices without a buffer. v_uv
// runs from 0 to 2 across it, so the part inside the picture gets exactly 0 to 1. Texture row 0
// lands at the bottom, as GL stores a picture it has rendered, so nothing is flipped.
const std::string_view kBlitVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Copies alpha along with colour, so blending left on would mix the picture with what is already
// there. How a scaled picture looks depends on the texture's own filter.
const std::string_view kBlitFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
out vec4 o_colour;
void main() { o_colour = texture(u_texture, v_uv); }
)";

}  // namespace Engine::ShaderSources
