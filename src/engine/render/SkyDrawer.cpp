/*
 * Draws a sky in one or two calls: a dome mesh, then a blended quad for the sun's disc. init
 * compiles both programs and uploads the dome once; draw takes its colours and sizes from the
 * material each time and sends the same set to both programs. draw relies on an init that
 * succeeded, and the destructor needs the GL context to be current as well.
 */
#include "engine/render/SkyDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/Material.h"
#include "engine/render/Shaders.h"

namespace engine {

namespace {
// 32 segments keep a ring's chords within half a percent of the sphere; 14 rings above the
// horizon and 6 below (mostly hidden by the ground) keep the gradient within a step or two
// of 255 of the exact curve.
constexpr int kSegments = 32, kRingsUp = 14, kRingsDown = 6;
constexpr float kUpPower = 0.55f, kDownPower = 0.45f;  // the gradient's curves, as in the shader

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

SkyDrawer::~SkyDrawer() {
  // GL ignores the name 0, so this also holds for a drawer whose init failed before any object was
  // made.
  const GLuint buffers[2] = {vbo_, ibo_};
  glDeleteBuffers(2, buffers);
  const GLuint vaos[2] = {vao_, sunVao_};
  glDeleteVertexArrays(2, vaos);
}

bool SkyDrawer::init() {
  if (!dome_.build("Sky", shaders::kSkyVertex, shaders::kSkyFragment, "", shaders::kSkyCommon) ||
      !sun_.build("Sun", shaders::kSunVertex, shaders::kSunFragment, "", shaders::kSkyCommon))
    return false;
  // Ring heights, bottom to top, evenly spaced in the gradient value.
  std::vector<float> heights;
  // Below the horizon, k = 6 gives -1 (straight down) and k = 3 gives -(0.5 ^ 2.22), about -0.21,
  // so the rings crowd towards the horizon, where the gradient changes fastest.
  for (int k = kRingsDown; k >= 1; --k)
    heights.push_back(-std::pow(static_cast<float>(k) / kRingsDown, 1.0f / kDownPower));
  heights.push_back(0.0f);
  for (int k = 1; k <= kRingsUp; ++k)
    heights.push_back(std::pow(static_cast<float>(k) / kRingsUp, 1.0f / kUpPower));
  std::vector<float> vertices;
  for (float y : heights) {
    // Radius of the unit sphere at height y; the max keeps rounding from putting a negative number
    // under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    // The first column is repeated at the end to close the ring, which makes 33 vertices a row.
    for (int i = 0; i <= kSegments; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSegments;
      vertices.insert(vertices.end(), {r * std::cos(a), y, r * std::sin(a)});
    }
  }
  std::vector<std::uint16_t> indices;
  const int row = kSegments + 1;
  for (int ring = 0; ring + 1 < static_cast<int>(heights.size()); ++ring)
    for (int i = 0; i < kSegments; ++i) {
      // Ring 0, segment 0 has a = 0, b = 1, c = 33, d = 34, giving triangles 0-33-1 and 1-33-34.
      // The 21 rings of 33 make 693 vertices, well within 16 bits; much finer constants would need
      // wider indices.
      const auto a = static_cast<std::uint16_t>(ring * row + i), b = static_cast<std::uint16_t>(a + 1);
      const auto c = static_cast<std::uint16_t>(a + row), d = static_cast<std::uint16_t>(c + 1);
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  indexCount_ = static_cast<int>(indices.size());
  glGenVertexArrays(1, &vao_);
  // The disc has no vertex buffer, but a core profile still wants a vertex array bound to draw, so
  // it gets an empty one.
  glGenVertexArrays(1, &sunVao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  // The vertex array records this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return true;
}

int SkyDrawer::draw(const Material& sky, const Mat4& view, const Mat4& proj, Vec3 sunDir) {
  // The mat3 drops the view's translation, so the sky turns with the camera but never comes
  // nearer.
  const Mat4 rotation = proj * Mat4(glm::mat3(view));
  const float sunSize = std::max(sky.getFloat("_SunSize", 1), 0.0f);
  const Vec3 sunColor = rgb(sky.getColor("_SunColor", Color(1, 0.95f, 0.85f)));
  // Uniforms belong to a program, so each of the two needs the full set.
  auto common = [&](ShaderProgram& p) {
    p.use();
    p.set("u_viewProjRotation", rotation);
    p.set("u_top", rgb(sky.getColor("_TopColor", Color(0.36f, 0.58f, 0.9f))));
    p.set("u_horizon", rgb(sky.getColor("_HorizonColor", Color(0.86f, 0.9f, 0.95f))));
    p.set("u_bottom", rgb(sky.getColor("_BottomColor", Color(0.55f, 0.56f, 0.6f))));
    p.set("u_tint", sky.getColor("_Tint", Color(0.5f, 0.5f, 0.5f, 0.5f)));
    p.set("u_exposure", std::max(sky.getFloat("_Exposure", 1), 0.0f));
    p.set("u_sunDir", sunDir);
    p.set("u_sunColor", sunColor);
    p.set("u_sunSize", sunSize);
  };
  glEnable(GL_DEPTH_TEST);
  // Sky at the far plane has the same depth as a cleared buffer, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The camera is inside the dome and sees the back of its triangles.
  glDisable(GL_CULL_FACE);
  common(dome_);
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
  int draws = 1;
  // The disc reaches out to where its smoothstep starts; past 80 degrees a quad cannot
  // hold it, and a sun that large is not a sun any more.
  const float reach = std::acos(std::clamp(1.0f - sunSize * 0.02f, -1.0f, 1.0f)) + 0.01f;
  if (sunSize > 0 && glm::length(sunColor) > 0 && reach < 1.4f) {
    // The cross product vanishes for parallel vectors, so a sun near the zenith or nadir takes the
    // x axis as helper.
    const Vec3 helper = std::abs(sunDir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 right = glm::normalize(glm::cross(sunDir, helper)) * std::tan(reach);
    const Vec3 up = glm::normalize(glm::cross(right, sunDir)) * std::tan(reach);
    common(sun_);
    sun_.set("u_sunRight", right);
    sun_.set("u_sunUp", up);
    glEnable(GL_BLEND);
    // The disc is added to the dome's colour instead of replacing it.
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(sunVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    ++draws;
  }
  // Depth writes must come back on, since the mask also blocks a later depth clear. The depth
  // function and the disabled culling stay as set here.
  glDepthMask(GL_TRUE);
  return draws;
}

}  // namespace engine
