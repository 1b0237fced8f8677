/*
 * Copies a MeshData into GPU buffers and records their layout in one vertex array. upload must
 * come first; for drawing, bind selects the vertex array and bindInstances then points it at the
 * wanted instances. updatePositions rewrites only the position buffer, leaving indices, attributes
 * and bounds as upload set them. All of this needs a current GL context, the destructor included.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>

#include "engine/render/GlApi.h"

namespace engine {

namespace {
struct PackedVertex {
  float normal[3];
  float uv[2];
  std::uint8_t color[4];
};
// Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128. The clamp keeps the cast
// within a byte.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

GpuMesh::~GpuMesh() {
  // GL ignores buffer name 0, so a mesh that was never uploaded passes through here unharmed.
  // instanceBuffer_ is left out because it was handed in by the caller and is shared.
  const GLuint buffers[3] = {positions_, attributes_, indices_};
  glDeleteBuffers(3, buffers);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const MeshData& mesh, unsigned instanceBuffer, bool dynamic) {
  vertexCount_ = mesh.positions.size();
  instanceBuffer_ = instanceBuffer;
  // A repeated upload reuses the same GL objects and replaces their contents.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    GLuint b[3];
    glGenBuffers(3, b);
    positions_ = b[0];
    attributes_ = b[1];
    indices_ = b[2];
  }
  std::vector<PackedVertex> packed(vertexCount_);
  for (std::size_t i = 0; i < vertexCount_; ++i) {
    // Attribute arrays may be shorter than the positions; missing entries get an upward normal,
    // zero uv or the default colour.
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color();
    packed[i] = {{n.x, n.y, n.z}, {uv.x, uv.y}, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}};
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // The bound t + 2 also drops an incomplete last triangle: 7 indices yield 2 triangles.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)  // out-of-range triangles are dropped
    if (mesh.indices[t] < vertexCount_ && mesh.indices[t + 1] < vertexCount_ &&
        mesh.indices[t + 2] < vertexCount_)
      indices.insert(indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
  indexCount_ = static_cast<int>(indices.size());

  Vec3 lo(0), hi(0);
  if (!mesh.positions.empty()) {
    lo = hi = mesh.positions.front();
    for (const Vec3& p : mesh.positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  // The sphere is centred on the bounding box, and its radius reaches the farthest vertex from
  // there.
  centre_ = (lo + hi) * 0.5f;
  radius_ = 0;
  for (const Vec3& p : mesh.positions) radius_ = std::max(radius_, glm::length(p - centre_));
  // Blend shapes may push vertices out of the rest pose; leave room for them.
  if (!mesh.blendShapes.empty()) {
    float extra = 0;
    for (const auto& s : mesh.blendShapes)
      for (const Vec3& d : s.positionDeltas) extra = std::max(extra, glm::length(d));
    radius_ += extra;
  }

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, positions_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount_ * sizeof(Vec3)), mesh.positions.data(),
               dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this call, so each
  // buffer must be bound before its pointers are set.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, attributes_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                        reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  // The index buffer binding is part of the vertex array's state, so this must happen while vao_
  // is bound; bind then restores it too.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  // With 65535 vertices the highest index is 65534, which fits in 16 bits and stays clear of
  // 0xFFFF, the value primitive restart uses for 16-bit indices.
  if (vertexCount_ <= 0xFFFF) {
    const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
    indexType_ = GL_UNSIGNED_SHORT;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)),
                 narrow.data(), GL_STATIC_DRAW);
  } else {
    indexType_ = GL_UNSIGNED_INT;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  // Locations 4 to 7 hold the model matrix columns and 8 to 10 the normal matrix columns. Divisor
  // 1 advances them once per instance instead of once per vertex.
  for (GLuint loc = 4; loc <= 10; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  bindInstances(0);
  glBindVertexArray(0);
}

void GpuMesh::updatePositions(const std::vector<Vec3>& positions) {
  // glBufferSubData cannot grow the buffer, so a list of another length is ignored and the old
  // positions stay.
  if (positions.size() != vertexCount_) return;
  glBindBuffer(GL_ARRAY_BUFFER, positions_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positions.size() * sizeof(Vec3)),
                  positions.data());
}

// The pointers go into whichever vertex array is bound, so bind must come first. An instance takes
// 25 floats, or 100 bytes: for the third, at offset 200, the second normal column starts at 200 +
// (16 + 3) * 4 = 276.
void GpuMesh::bindInstances(std::size_t byteOffset) const {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + col * 4 * sizeof(float)));
  for (GLuint col = 0; col < 3; ++col)
    glVertexAttribPointer(8 + col, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + (16 + col * 3) * sizeof(float)));
}

void GpuMesh::bind() const { glBindVertexArray(vao_); }

}  // namespace engine
