#pragma once
// Meshes described in scene files by generator and parameters, built once per distinct
// description and shared (so a level with forty equal bowls holds one bowl mesh, and the
// renderer can draw them as one instanced batch). A description:
//   {"generator": "bowl", "radius": 1.2, "depth": 0.6, "wallThickness": 0.1, "segments": 32,
//    "flat": true, "color": "#F2C6A0", "gradient": [bottom, top],
//    "transform": {"position": [..], "rotation": [..], "scale": [..]},
//    "blendShapes": [{"name": "Close", "scale": [0.3, 1, 0.3], "pivot": [0, 1, 0],
//                     "offset": [0, 0, 0], "fromY": 0.8, "falloff": 0.4}]}
// Generators: box (size), sphere (radius), ellipsoid (radii, taper), egg (radii, taper),
// cylinder (radius or radiusBottom/radiusTop, height, caps), cone (radius, height),
// torus (majorRadius, minorRadius, sides), capsule (radius, height), lathe (profile: [[r, y], ..],
// crease), bowl (radius, depth, wallThickness, baseRadius, rimRoundness, rings),
// pathTube (points, radius, sides), plane (size [x, z], subdivisions) and compound (parts: a
// list of descriptions merged into one mesh). Most take "segments" (and "rings").
// Round shapes also get coarser variants (fewer segments and rings) that the renderer draws
// in their place where they are small on screen; colliders always take the full mesh.
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/MeshData.h"

namespace engine {

class World;

class MeshLibrary {
 public:
  // The shared mesh for a description; nullptr with `error` set when it is malformed.
  SharedMesh get(const nlohmann::json& description, std::string& error);
  std::size_t size() const { return meshes_.size(); }

  struct Lod {
    SharedMesh mesh;
    // The largest angle between neighbouring steps of its curves: a round outline of radius
    // r drawn this coarsely is off by up to r * (1 - cos(step / 2)).
    float step = 0;
  };
  // Coarser variants of a mesh made by get(), coarsest last; built on first asking. Empty for
  // meshes from elsewhere and for shapes whose look is their facets or that deform.
  const std::vector<Lod>& lods(const MeshData* mesh);

  static bool build(const nlohmann::json& description, MeshData& out, std::string& error);
  // For component fields: shared through the world's library when there is one.
  static bool readField(World& world, const nlohmann::json& j, SharedMesh& out, std::string& error);

 private:
  struct Variants {
    nlohmann::json description;
    bool built = false;
    std::vector<Lod> lods;
  };
  std::unordered_map<std::string, SharedMesh> meshes_;
  std::unordered_map<const MeshData*, Variants> variants_;
};

}  // namespace engine
