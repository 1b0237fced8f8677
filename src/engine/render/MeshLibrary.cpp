/*
 * Turns JSON descriptions into meshes and shares them. buildShape reads a description through
 * Reader, calls the matching generator and applies the optional steps, calling itself for the
 * parts of a compound. MeshLibrary::get caches the result under the description's text and
 * remembers the description by mesh address, which lets lods run buildShape again later with less
 * detail. Errors travel back as a string that has to be empty when buildShape starts, since any
 * text in it counts as failure.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/object/FieldCodec.h"
#include "engine/object/World.h"
#include "engine/render/MeshGenerators.h"

namespace engine {

namespace {

// Reads optional values from one JSON object. A missing key quietly gives the fallback; a wrong
// type also gives the fallback but fills error, so a caller can read several values in a row and
// check error once before using the result.
struct Reader {
  const nlohmann::json& j;
  std::string& error;
  float detail = 1;         // below 1 for a coarser variant drawn far away
  int* coarsest = nullptr;  // smallest steps per full turn among the detail counts read

  float number(const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
      error = std::string("\"") + key + "\" must be a number";
      return fallback;
    }
    return j[key].get<float>();
  }
  int count(const char* key, int fallback, int lo, int hi) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
      error = std::string("\"") + key + "\" must be a number";
      return fallback;
    }
    // Clamped while still a double: converting a value outside int's range is undefined.
    return static_cast<int>(
        std::clamp(j[key].get<double>(), static_cast<double>(lo), static_cast<double>(hi)));
  }
  // A count of steps that shapes the curvature (segments, rings): scaled by `detail`, but
  // never below `keep`, so a far shape still reads as round. `perTurn` says how many such
  // steps a full turn would take (a ring step of a hemisphere is a quarter-turn's share).
  int detailed(const char* key, int fallback, int lo, int keep, int perTurn) {
    int v = count(key, fallback, lo, kMaxSegmentsForReader);
    // With detail 0.25 and keep 8, 24 segments would become 6 and are held at 8, while an authored
    // 5 stays 5, so a coarse variant never has more steps than the original.
    if (detail < 1)
      v = std::max(std::min(v, keep), static_cast<int>(std::lround(static_cast<float>(v) * detail)));
    if (coarsest) *coarsest = std::min(*coarsest, v * perTurn);
    return v;
  }
  static constexpr int kMaxSegmentsForReader = 256;
  Vec3 vec3(const char* key, Vec3 fallback) {
    if (!j.contains(key)) return fallback;
    float v[3];
    if (j[key].is_number()) return Vec3(j[key].get<float>());
    if (!detail::readFloats(j[key], v, 3, error)) {
      error = std::string("\"") + key + "\": " + error;
      return fallback;
    }
    return {v[0], v[1], v[2]};
  }
  Vec2 vec2(const char* key, Vec2 fallback) {
    if (!j.contains(key)) return fallback;
    float v[2];
    if (!detail::readFloats(j[key], v, 2, error)) {
      error = std::string("\"") + key + "\": " + error;
      return fallback;
    }
    return {v[0], v[1]};
  }
  bool flag(const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) {
      error = std::string("\"") + key + "\" must be true or false";
      return fallback;
    }
    return j[key].get<bool>();
  }
};

constexpr int kMaxSegments = Reader::kMaxSegmentsForReader;

// Works in a fixed order: geometry, transform, flat shading, colour, gradient, blend shapes. Each
// step sees the result of the ones before, so a gradient overrides a colour and follows the
// transformed height. m must arrive empty because a compound appends its parts to it.
bool buildShape(const nlohmann::json& j, MeshData& m, std::string& error, int depth, float detail,
                int* coarsest) {
  if (!j.is_object() || !j.contains("generator") || !j["generator"].is_string()) {
    error = "a mesh is an object with a \"generator\" name";
    return false;
  }
  if (depth > 8) {
    error = "compound meshes nested too deep";
    return false;
  }
  const std::string gen = j["generator"].get<std::string>();
  Reader r{j, error, detail, coarsest};
  auto segments = [&] { return r.detailed("segments", 24, 3, 8, 1); };
  // Rings of a sphere step over half a turn; of a capsule's end, over a quarter.
  auto rings = [&](int perTurn) { return r.detailed("rings", 12, 2, 4, perTurn); };
  if (gen == "box") {
    m = meshgen::box(r.vec3("size", Vec3(1)));
  } else if (gen == "sphere") {
    m = meshgen::ellipsoid(Vec3(r.number("radius", 0.5f)), segments(), rings(2));
  } else if (gen == "ellipsoid" || gen == "egg") {
    m = meshgen::ellipsoid(r.vec3("radii", Vec3(0.5f)), segments(), rings(2),
                           r.number("taper", gen == "egg" ? 0.18f : 0));
  } else if (gen == "cylinder") {
    const float radius = r.number("radius", 0.5f);
    m = meshgen::cylinder(r.number("radiusBottom", radius), r.number("radiusTop", radius),
                          r.number("height", 1), segments(), r.flag("caps", true));
  } else if (gen == "cone") {
    m = meshgen::cone(r.number("radius", 0.5f), r.number("height", 1), segments());
  } else if (gen == "torus") {
    // The sides go through count, so a coarser variant keeps them and they don't affect coarsest;
    // only the segments shrink.
    m = meshgen::torus(r.number("majorRadius", 0.5f), r.number("minorRadius", 0.15f), segments(),
                       r.count("sides", 12, 3, kMaxSegments));
  } else if (gen == "capsule") {
    m = meshgen::capsule(r.number("radius", 0.5f), r.number("height", 2), segments(), rings(4));
  } else if (gen == "plane") {
    m = meshgen::plane(r.vec2("size", Vec2(10)), r.count("subdivisions", 1, 1, kMaxSegments));
  } else if (gen == "bowl") {
    meshgen::BowlShape s;
    s.radius = r.number("radius", s.radius);
    s.depth = r.number("depth", s.depth);
    s.wallThickness = r.number("wallThickness", s.wallThickness);
    // The default foot follows the radius read above, so radius has to come first: 2 gives 0.9.
    s.baseRadius = r.number("baseRadius", s.radius * 0.45f);
    s.rimRoundness = r.number("rimRoundness", s.rimRoundness);
    s.segments = r.detailed("segments", s.segments, 3, 8, 1);
    s.rings = r.detailed("rings", s.rings, 2, 3, 4);  // each wall is a quarter turn
    m = meshgen::bowl(s);
  } else if (gen == "lathe" || gen == "pathTube") {
    const char* key = gen == "lathe" ? "profile" : "points";
    if (!j.contains(key) || !j[key].is_array()) {
      error = std::string("\"") + key + "\" must be a list of points";
      return false;
    }
    std::vector<Vec2> profile;
    std::vector<Vec3> points;
    for (const auto& p : j[key]) {
      float v[3];
      if (gen == "lathe" ? !detail::readFloats(p, v, 2, error) : !detail::readFloats(p, v, 3, error)) {
        error = std::string("\"") + key + "\": " + error;
        return false;
      }
      if (gen == "lathe")
        profile.emplace_back(v[0], v[1]);
      else
        points.emplace_back(v[0], v[1], v[2]);
    }
    m = gen == "lathe"
            ? meshgen::lathe(profile, segments(), r.number("crease", 50))
            : meshgen::pathTube(points, r.number("radius", 0.1f), r.count("sides", 10, 3, kMaxSegments));
  } else if (gen == "compound") {
    if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty()) {
      error = "a compound mesh needs a list of \"parts\"";
      return false;
    }
    for (std::size_t i = 0; i < j["parts"].size(); ++i) {
      MeshData part;
      // The part comes back with its own transform and colours applied, and coarsest ends up as
      // the minimum over the whole tree.
      if (!buildShape(j["parts"][i], part, error, depth + 1, detail, coarsest)) {
        error = "part " + std::to_string(i) + ": " + error;
        return false;
      }
      part.blendShapes.clear();  // blend shapes belong to the whole mesh
      meshgen::append(m, part);
    }
  } else {
    error = "unknown mesh generator \"" + gen + "\"";
    return false;
  }
  // Catches what Reader recorded while the arguments were read; the generator has by then run on
  // fallback values and its mesh is dropped.
  if (!error.empty()) return false;
  if (m.positions.empty()) {
    error = "mesh generator \"" + gen + "\" made no geometry from these parameters";
    return false;
  }
  m.name = gen;

  if (j.contains("transform")) {
    const nlohmann::json& t = j["transform"];
    Reader tr{t, error};
    const Vec3 pos = tr.vec3("position", Vec3(0)), rot = tr.vec3("rotation", Vec3(0)),
               scl = tr.vec3("scale", Vec3(1));
    if (!error.empty()) return false;
    // Applied right to left: scale, then rotation, then translation.
    Mat4 mat = glm::translate(Mat4(1), pos) * glm::mat4_cast(math::fromEuler(rot)) * glm::scale(Mat4(1), scl);
    meshgen::transform(m, mat);
  }
  if (r.flag("flat", false)) m = meshgen::flatShaded(m);
  if (j.contains("color")) {
    Color c;
    if (!detail::readColor(j["color"], c, error)) return false;
    meshgen::setVertexColor(m, c);
  }
  if (j.contains("gradient")) {
    const auto& g = j["gradient"];
    Color lo, hi;
    if (!g.is_array() || g.size() != 2 || !detail::readColor(g[0], lo, error) ||
        !detail::readColor(g[1], hi, error)) {
      error = "\"gradient\" must be [bottom colour, top colour]";
      return false;
    }
    meshgen::setVertexGradient(m, lo, hi);
  }
  if (j.contains("blendShapes")) {
    if (!j["blendShapes"].is_array()) {
      error = "\"blendShapes\" must be a list";
      return false;
    }
    for (const auto& b : j["blendShapes"]) {
      if (!b.is_object()) {
        error = "a blend shape is an object";
        return false;
      }
      Reader br{b, error};
      meshgen::Deformation d;
      d.scale = br.vec3("scale", Vec3(1));
      d.pivot = br.vec3("pivot", Vec3(0));
      d.offset = br.vec3("offset", Vec3(0));
      // The band is switched on by the mere presence of fromY, so a falloff without it has no
      // effect.
      d.banded = b.contains("fromY");
      d.fromY = br.number("fromY", 0);
      d.falloff = br.number("falloff", 0);
      if (!error.empty()) return false;
      const std::string name = b.contains("name") && b["name"].is_string()
                                   ? b["name"].get<std::string>()
                                   : "Shape" + std::to_string(m.blendShapes.size());
      meshgen::addBlendShape(m, name, d);
    }
  }
  return true;
}

}  // namespace

// Builds into a local mesh first, so out is left untouched on failure.
bool MeshLibrary::build(const nlohmann::json& description, MeshData& out, std::string& error) {
  error.clear();
  MeshData m;
  if (!buildShape(description, m, error, 0, 1, nullptr)) return false;
  out = std::move(m);
  return true;
}

// The key is the dumped text. Object keys are dumped in sorted order, so their order in the source
// doesn't matter, but 1 and 1.0 count as different meshes. Failures aren't cached and are built
// again on the next call.
SharedMesh MeshLibrary::get(const nlohmann::json& description, std::string& error) {
  const std::string key = description.dump();
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  auto mesh = std::make_shared<MeshData>();
  if (!build(description, *mesh, error)) return nullptr;
  SharedMesh shared = mesh;
  meshes_.emplace(key, shared);
  // The raw address works as a key because the entry in meshes_ keeps the mesh alive.
  variants_[shared.get()].description = description;
  return shared;
}

namespace {
// Facets are the look of a flat-shaded shape, and blend shapes move the very vertices.
bool keepsFullDetail(const nlohmann::json& j) {
  if (!j.is_object()) return true;
  if (j.contains("blendShapes") || (j.contains("flat") && j["flat"] == true)) return true;
  if (j.contains("parts") && j["parts"].is_array())
    for (const auto& part : j["parts"])
      if (keepsFullDetail(part)) return true;
  return false;
}
}  // namespace

// Builds the coarser variants on first request and keeps them. A mesh that didn't come from get,
// or a null one, isn't found and gets the empty list.
const std::vector<MeshLibrary::Lod>& MeshLibrary::lods(const MeshData* mesh) {
  static const std::vector<Lod> kNone;
  const auto it = variants_.find(mesh);
  if (it == variants_.end()) return kNone;
  Variants& v = it->second;
  if (v.built) return v.lods;
  // Set before building, so a mesh that yields no variants isn't tried again on each call.
  v.built = true;
  if (keepsFullDetail(v.description)) return v.lods;
  constexpr float kPi = 3.14159265358979f;
  std::size_t triangles = mesh->indices.size() / 3;
  // A default sphere has 528 triangles; half detail gives 120 and a quarter 48, and both pass the
  // 70 percent limit. Each level is measured against the last one accepted, not the full mesh.
  for (const float detail : {0.5f, 0.25f}) {
    auto coarse = std::make_shared<MeshData>();
    std::string error;
    int coarsest = INT_MAX;
    // coarsest stays at INT_MAX when no detail count was read, as for a box or a plane, and then
    // there is nothing to coarsen.
    if (!buildShape(v.description, *coarse, error, 0, detail, &coarsest) || coarsest == INT_MAX) break;
    // Not worth a batch of its own unless it saves a good part of the triangles.
    if (coarse->indices.size() / 3 > triangles * 7 / 10) continue;
    triangles = coarse->indices.size() / 3;
    // The second value is the angle in radians of the widest step: 12 steps per turn give about
    // 0.52.
    v.lods.push_back({std::move(coarse), 2 * kPi / static_cast<float>(coarsest)});
  }
  return v.lods;
}

// Without a library service the mesh is built for this field alone, neither shared nor known to
// lods. A failure sets out to null when the library is used, but leaves it unchanged otherwise.
bool MeshLibrary::readField(World& world, const nlohmann::json& j, SharedMesh& out, std::string& error) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (MeshLibrary* library = world.service<MeshLibrary>()) {
    out = library->get(j, error);
    return out != nullptr;
  }
  auto mesh = std::make_shared<MeshData>();
  if (!build(j, *mesh, error)) return false;
  out = mesh;
  return true;
}

}  // namespace engine
