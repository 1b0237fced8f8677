#include "engine/render/Shaders.h"

namespace engine::shaders {

// Lighting shared by both stages: soft low-poly light from one directional light (wrapped
// diffuse), a sky / horizon / ground ambient gradient, a gentle specular and rim, and fog.
// Matte materials are lit per vertex (cheap on software rasterisers; flat-shaded low-poly
// faces look the same), glossy ones per pixel (PER_PIXEL) for round highlights.
const char* const kMeshLighting = R"(
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_gloss;
uniform float u_unlit;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec4 u_fog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density

float fogFactor(float dist) {
  if (u_fog.x < 0.5) return 1.0;
  if (u_fog.x < 1.5) return clamp((u_fog.z - dist) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
  float d = u_fog.w * dist;
  if (u_fog.x < 2.5) return clamp(exp(-d), 0.0, 1.0);
  return clamp(exp(-d * d), 0.0, 1.0);
}

// Light that multiplies the surface colour, and light added on top of it.
void lightAt(vec3 n, vec3 worldPos, out vec3 scale, out vec3 added) {
  if (u_unlit > 0.5) {
    scale = vec3(1.0);
    added = u_emission;
    return;
  }
  vec3 l = -u_lightDir;
  float ndl = dot(n, l);
  float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
  vec3 ambient = n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
  vec3 v = normalize(u_cameraPos - worldPos);
  vec3 h = normalize(l + v);
  float shininess = mix(6.0, 90.0, u_gloss);
  float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), shininess) * u_gloss * 0.6 : 0.0;
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * 0.22;
  scale = ambient + u_lightColor * diffuse;
  added = u_lightColor * spec + ambient * rim + u_emission;
}
)";

// Per vertex: position, normal, uv, colour. Per instance: the model matrix (4 columns)
// and the normal matrix (3 columns).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
#ifdef PER_PIXEL
out vec3 v_worldPos;
out vec3 v_normal;
#else
out vec3 v_scale;
out vec3 v_added;
out float v_fog;
#endif
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  vec3 normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
  v_uv = a_uv;
  v_color = a_color;
#ifdef PER_PIXEL
  v_worldPos = world.xyz;
  v_normal = normal;
#else
  lightAt(normalize(normal), world.xyz, v_scale, v_added);
  v_fog = fogFactor(length(u_cameraPos - world.xyz));
#endif
  gl_Position = u_viewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec2 v_uv;
in vec4 v_color;
#ifdef PER_PIXEL
in vec3 v_worldPos;
in vec3 v_normal;
#else
in vec3 v_scale;
in vec3 v_added;
in float v_fog;
#endif
uniform float u_hasTexture;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
  vec4 base = u_color * v_color;
  if (u_hasTexture > 0.5) base *= texture(u_mainTex, v_uv);
#ifdef PER_PIXEL
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 scale;
  vec3 added;
  lightAt(n, v_worldPos, scale, added);
  float f = fogFactor(length(u_cameraPos - v_worldPos));
#else
  vec3 scale = v_scale;
  vec3 added = v_added;
  float f = v_fog;
#endif
  o_color = vec4(mix(u_fogColor, base.rgb * scale + added, f), base.a);
}
)";

// One triangle covering the viewport; the view direction comes from the inverse of the
// camera's rotation-only view-projection.
const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// A gradient from the ground through the horizon to the zenith with a sun glow, times
// tint * 2 (so a mid-grey tint of 0.5 leaves the colours as they are) and the exposure.
const char* const kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec4 u_tint;
uniform float u_exposure;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform float u_sunSize;
out vec4 o_color;
void main() {
  vec4 p = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  float y = dir.y;
  vec3 color = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.55)) : mix(u_horizon, u_bottom, pow(-y, 0.45));
  float s = max(dot(dir, u_sunDir), 0.0);
  float disc = smoothstep(1.0 - u_sunSize * 0.02, 1.0 - u_sunSize * 0.015, s);
  color += u_sunColor * (disc * 0.8 + pow(s, 12.0) * 0.18 * min(u_sunSize, 1.0));
  o_color = vec4(color * u_tint.rgb * 2.0 * u_exposure, 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_worldPos = a_position;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform vec4 u_color;
uniform float u_softness;
uniform float u_additive;
uniform float u_hasTexture;
uniform sampler2D u_mainTex;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec4 u_fog;
out vec4 o_color;
void main() {
  vec4 c = u_color * v_color;
  if (u_hasTexture > 0.5) {
    c *= texture(u_mainTex, v_uv);
  } else {
    float r = length(v_uv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(1.0 - max(u_softness, 0.01), 1.0, r);
  }
  if (c.a <= 0.003) discard;
  float f = 1.0;
  float dist = length(u_cameraPos - v_worldPos);
  if (u_fog.x > 0.5 && u_fog.x < 1.5) f = clamp((u_fog.z - dist) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
  else if (u_fog.x > 1.5) f = exp(-u_fog.w * dist * (u_fog.x > 2.5 ? u_fog.w * dist : 1.0));
  if (u_additive > 0.5) o_color = vec4(c.rgb * c.a * f, 1.0);
  else o_color = vec4(mix(u_fogColor, c.rgb, f), c.a);
}
)";

const char* const kInterfaceVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  vec2 ndc = vec2(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Texture modes: 0 flat colour, 1 glyph coverage (red channel as alpha), 2 RGBA image.
const char* const kInterfaceFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform float u_mode;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (u_mode > 1.5) c *= texture(u_texture, v_uv);
  else if (u_mode > 0.5) c.a *= texture(u_texture, v_uv).r;
  o_color = c;
}
)";

}  // namespace engine::shaders
