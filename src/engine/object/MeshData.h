#pragma once
// Geometry shared by rendering (drawn meshes) and physics (mesh colliders): plain arrays,
// no GPU state. Triangles are index triples, wound clockwise seen from the front.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Math.h"

namespace engine {

struct BlendShape {
  std::string name;
  std::vector<Vec3> positionDeltas;  // one per vertex, at full weight (100)
  std::vector<Vec3> normalDeltas;    // empty or one per vertex
};

struct MeshData {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  std::vector<BlendShape> blendShapes;
};

using SharedMesh = std::shared_ptr<const MeshData>;

}  // namespace engine
