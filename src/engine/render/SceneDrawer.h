#pragma once
// Draws the 3D scene for one camera: the sky, opaque meshes grouped by material and mesh
// into instanced draws, then transparent meshes and particle billboards from back to
// front. Needs a current context.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/FrameStats.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/MeshCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkyDrawer.h"

namespace engine {

class Camera;
class Material;
class MeshLibrary;
class RenderRegistry;
class TextureCache;
class ParticleSystem;
struct RenderSettings;

class SceneDrawer {
 public:
  SceneDrawer();
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // False (logged) when a shader does not build.
  bool init();
  void beginFrame(std::int64_t frame, TextureCache& textures);
  // `screen` is the surface size in pixels.
  void draw(Camera& camera, Vec2 screen, RenderRegistry& registry, const RenderSettings& settings,
            TextureCache& textures, FrameStats& stats);
  GpuTextures& gpuTextures() { return textures_; }
  // Flushes the opaque pass every so many triangles (0: never). Worth it only on software
  // GL, where a flush lets the rasteriser threads start; a GPU driver batches better alone.
  void setFlushAfterTriangles(long triangles) { flushAfterTriangles_ = triangles; }
  // Where coarser variants of generated meshes come from (none: always full detail).
  void setMeshLibrary(MeshLibrary* library) { library_ = library; }
  // How far, in pixels, a coarser variant's outline may stray from the full mesh's.
  void setLodPixelError(float pixels) { lodPixelError_ = pixels; }

 private:
  struct Item {
    GpuMesh* mesh;
    const Material* material;
    const ParticleSystem* particles;  // set for a particle system entry
    Mat4 model;
    float depth;
    std::uint32_t firstVertex = 0, vertexCount = 0;  // particle range
  };
  struct Batch {
    std::size_t begin, end;
    float nearest;
  };
  struct FrameUniforms;

  // Switches to the material's program and uploads its values when they changed.
  void useMaterial(const Material& m, TextureCache& textures);
  bool litPerPixel(const Material& m) const;
  void setFrameUniforms(ShaderProgram& program, const FrameUniforms& u);
  void buildParticles(const ParticleSystem& ps, const Mat4& view, Item& item);
  void warnOnce(const std::string& key, const std::string& message);
  // The coarsest variant of `mesh` whose outline, `pixelRadius` tall on screen, stays within
  // the allowed error; the mesh itself when none does.
  GpuMesh* levelOfDetail(const SharedMesh& mesh, GpuMesh* full, float pixelRadius);

  // Mesh programs by slot: matte, matte textured, glossy, glossy textured.
  ShaderProgram mesh_, meshTextured_, meshPerPixel_, meshPerPixelTextured_, particle_;
  SkyDrawer sky_;
  unsigned instanceBuffer_ = 0, particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  std::unique_ptr<MeshCache> meshes_;
  GpuTextures textures_;
  std::vector<Item> opaque_, transparent_;
  std::vector<Batch> batches_;
  std::vector<float> instances_;
  struct ParticleVertex {
    float position[3];
    float uv[2];
    std::uint8_t color[4];
  };
  std::vector<ParticleVertex> particleVertices_;
  std::vector<std::uint32_t> particleIndices_;
  std::vector<std::pair<float, std::uint32_t>> particleOrder_;
  std::unordered_set<std::string> warned_;
  ShaderProgram* currentMesh_ = nullptr;
  const Material* boundMaterial_[4] = {nullptr, nullptr, nullptr, nullptr};  // per mesh program
  std::uint64_t boundVersion_[4] = {0, 0, 0, 0};
  std::shared_ptr<Material> defaultMaterial_;
  long flushAfterTriangles_ = 0;
  MeshLibrary* library_ = nullptr;
  float lodPixelError_ = 1.0f;
};

}  // namespace engine
