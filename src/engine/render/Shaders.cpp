#include "engine/render/Shaders.h"

namespace engine::shaders {

// Lighting shared by both stages: soft low-poly light from one directional light (wrapped
// diffuse), a sky / horizon / ground ambient gradient, a gentle specular and rim, and fog.
// Software rasterisers pay for every fragment instruction and every interpolated value, so
// as much as the look allows is done per vertex:
//   (default)  matte, untextured: the whole lit and fogged colour per vertex, one varying;
//   TEXTURED   matte, textured: light and fog per vertex, the texture per fragment;
//   PER_PIXEL  glossy: light per fragment for round highlights, fog (smooth) per vertex;
//              with TEXTURED as well when the material has a texture.
// Every varying also costs triangle setup on the thread that submits the draws.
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

vec3 ambientAt(vec3 n) {
  return n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
}

// Light that multiplies the surface colour, and light added on top of it; `toEye` is the
// unit vector from the surface to the camera.
void lightAt(vec3 n, vec3 toEye, vec3 ambient, out vec3 scale, out vec3 added) {
  if (u_unlit > 0.5) {
    scale = vec3(1.0);
    added = u_emission;
    return;
  }
  vec3 l = -u_lightDir;
  float ndl = dot(n, l);
  float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
  vec3 h = normalize(l + toEye);
  float shininess = mix(6.0, 90.0, u_gloss);
  float specular = ndl > 0.0 ? pow(max(dot(n, h), 0.0), shininess) * u_gloss * 0.6 : 0.0;
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge * 0.22;
  scale = ambient + u_lightColor * diffuse;
  added = u_lightColor * specular + ambient * rim + u_emission;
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
out vec4 v_color;
#if defined(TEXTURED)
out vec2 v_uv;
#endif
#if defined(PER_PIXEL)
out vec3 v_toEye;
out vec3 v_normal;
out float v_fog;
#elif defined(TEXTURED)
out vec3 v_added;
out float v_fog;
#endif
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  vec3 normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
  vec3 toEye = u_cameraPos - world.xyz;
  float fog = fogFactor(length(toEye));
  vec4 base = u_color * a_color;
#if defined(TEXTURED)
  v_uv = a_uv;
#endif
#if defined(PER_PIXEL)
  v_color = base;
  v_toEye = toEye;
  v_normal = normal;
  v_fog = fog;
#else
  vec3 n = normalize(normal);
  vec3 scale;
  vec3 added;
  lightAt(n, normalize(toEye), ambientAt(n), scale, added);
#if defined(TEXTURED)
  v_color = vec4(base.rgb * scale, base.a);
  v_added = added;
  v_fog = fog;
#else
  v_color = vec4(mix(u_fogColor, base.rgb * scale + added, fog), base.a);
#endif
#endif
  gl_Position = u_viewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec4 v_color;
#if defined(TEXTURED)
in vec2 v_uv;
#endif
#if defined(PER_PIXEL)
in vec3 v_toEye;
in vec3 v_normal;
in float v_fog;
#elif defined(TEXTURED)
in vec3 v_added;
in float v_fog;
#endif
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
#if defined(PER_PIXEL)
  vec4 base = v_color;
#if defined(TEXTURED)
  base *= texture(u_mainTex, v_uv);
#endif
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 scale;
  vec3 added;
  lightAt(n, normalize(v_toEye), ambientAt(n), scale, added);
  o_color = vec4(mix(u_fogColor, base.rgb * scale + added, v_fog), base.a);
#elif defined(TEXTURED)
  vec4 t = texture(u_mainTex, v_uv);
  o_color = vec4(mix(u_fogColor, v_color.rgb * t.rgb + v_added, v_fog), v_color.a * t.a);
#else
  o_color = v_color;
#endif
}
)";

// The sky is a coarse dome around the camera, drawn on the far plane. Its colour is worked
// out per vertex, so a pixel costs one interpolated colour: a gradient from the ground
// through the horizon to the zenith with a broad sun glow, times tint * 2 (so a mid-grey
// tint of 0.5 leaves the colours as they are) and the exposure. The rings are spaced evenly
// in the gradient, not in angle, so the steep part near the horizon gets most of them.
const char* const kSkyCommon = R"(
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec4 u_tint;
uniform float u_exposure;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform float u_sunSize;
uniform mat4 u_viewProjRotation;
vec3 skyScale() { return u_tint.rgb * 2.0 * u_exposure; }
)";

const char* const kSkyVertex = R"(
layout(location = 0) in vec3 a_dir;
out vec3 v_color;
void main() {
  float y = a_dir.y;
  bool up = y >= 0.0;
  float g = pow(abs(y), up ? 0.55 : 0.45);
  vec3 color = mix(u_horizon, up ? u_top : u_bottom, g);
  float s = max(dot(a_dir, u_sunDir), 0.0);
  float s2 = s * s;
  float s4 = s2 * s2;
  color += u_sunColor * (s4 * s4 * s4 * 0.18 * min(u_sunSize, 1.0));
  v_color = color * skyScale();
  gl_Position = (u_viewProjRotation * vec4(a_dir, 1.0)).xyww;
}
)";

const char* const kSkyFragment = R"(
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// The sun's disc has a sharp edge, so it is shaded per pixel, but only on a quad around
// it, added on top of the dome. u_sunRight and u_sunUp span the quad's half-size.
const char* const kSunVertex = R"(
uniform vec3 u_sunRight;
uniform vec3 u_sunUp;
out vec3 v_dir;
void main() {
  vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  v_dir = u_sunDir + c.x * u_sunRight + c.y * u_sunUp;
  gl_Position = (u_viewProjRotation * vec4(v_dir, 1.0)).xyww;
}
)";

const char* const kSunFragment = R"(
in vec3 v_dir;
out vec4 o_color;
void main() {
  float s = dot(normalize(v_dir), u_sunDir);
  float disc = smoothstep(1.0 - u_sunSize * 0.02, 1.0 - u_sunSize * 0.015, s);
  o_color = vec4(u_sunColor * (disc * 0.8) * skyScale(), 1.0);
}
)";

// Fog is per corner: particles are small, so it cannot vary visibly across one.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec4 u_color;
uniform vec3 u_cameraPos;
uniform vec4 u_fog;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
  v_uv = a_uv * 2.0 - 1.0;
  v_color = u_color * a_color;
  float dist = length(u_cameraPos - a_position);
  float f = 1.0;
  if (u_fog.x > 0.5 && u_fog.x < 1.5) f = clamp((u_fog.z - dist) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
  else if (u_fog.x > 1.5) f = exp(-u_fog.w * dist * (u_fog.x > 2.5 ? u_fog.w * dist : 1.0));
  v_fog = f;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// v_uv runs from -1 to 1 across the quad (the texture is sampled at 0..1).
const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
uniform float u_softness;
uniform float u_additive;
uniform float u_hasTexture;
uniform sampler2D u_mainTex;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (u_hasTexture > 0.5) {
    c *= texture(u_mainTex, v_uv * 0.5 + 0.5);
  } else {
    float r = length(v_uv);
    c.a *= 1.0 - smoothstep(1.0 - max(u_softness, 0.01), 1.0, r);
  }
  if (c.a <= 0.003) discard;
  if (u_additive > 0.5) o_color = vec4(c.rgb * c.a * v_fog, 1.0);
  else o_color = vec4(mix(u_fogColor, c.rgb, v_fog), c.a);
}
)";

const char* const kInterfaceVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
// Later vertices are nearer: a shape drawn after another lies in front of it in depth too,
// so opaque shapes can be drawn first and hide what the list puts under them.
uniform float u_depthStep;
#if defined(GLYPHS) || defined(IMAGE)
out vec2 v_uv;
#endif
out vec4 v_color;
void main() {
#if defined(GLYPHS) || defined(IMAGE)
  v_uv = a_uv;
#endif
  v_color = a_color;
  vec2 ndc = vec2(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0);
  gl_Position = vec4(ndc, 1.0 - float(gl_VertexID + 1) * u_depthStep, 1.0);
}
)";

// One program per texture mode: flat colour (no define), GLYPHS (glyph coverage, the red
// channel as alpha) and IMAGE (RGBA image). A software rasteriser runs both sides of a
// branch for every pixel, so one program choosing by a uniform would sample textures for
// every flat-coloured pixel too.
const char* const kInterfaceFragment = R"(
#if defined(GLYPHS) || defined(IMAGE)
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
in vec4 v_color;
out vec4 o_color;
void main() {
#if defined(GLYPHS)
  o_color = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).r);
#elif defined(IMAGE)
  o_color = v_color * texture(u_texture, v_uv);
#else
  o_color = v_color;
#endif
}
)";

}  // namespace engine::shaders
