/*
 * Draws the world for one camera at a time. draw gathers the visible meshes and particle systems,
 * sorts them, uploads one block of instance data, then paints the opaque batches, the sky and the
 * transparent items in that order. init must have succeeded first, and beginFrame runs once per
 * frame before the cameras so that the caches can collect. The item, batch and vertex lists are
 * scratch storage refilled for each camera, and the remembered program and materials spare
 * repeated uniform uploads within a pass.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

namespace engine {

// What stays the same for a whole camera pass. The defaults mean no sunlight and no fog: fog.x is
// 0 when fog is off, else 1 plus the mode, so Linear is 1, Exponential 2 and ExponentialSquared 3;
// y, z and w hold start, end and density.
struct SceneDrawer::FrameUniforms {
  Mat4 viewProj{1};
  Vec3 cameraPos{0};
  Vec3 lightDir{0, -1, 0};
  Vec3 lightColor{0};
  Vec3 ambientSky{0}, ambientEquator{0}, ambientGround{0};
  Vec3 fogColor{0};
  Vec4 fog{0};
};

namespace {

// Clamped first, since converting an out-of-range float to a byte is undefined; adding 0.5 rounds,
// so 0.5 becomes 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The six clip planes in world space, taken from the rows of the view-projection matrix: -w <= x
// <= w gives r3 + r0 and r3 - r0, and likewise for y and z. Their normals point inwards.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    // glm indexes columns first, so a row has to be collected across the four columns.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
      const float len = glm::length(Vec3(p[i]));
      // Unit normals make the plane equation a distance in world units, comparable with a radius.
      planes[i] = len > 0 ? p[i] / len : p[i];
    }
  }
  // Rejects a sphere only when it lies wholly behind one plane: with radius 2, a distance of -3 is
  // out and -1 stays. A sphere near a corner can pass while being outside, which costs a draw but
  // loses nothing.
  bool sees(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

// The longest axis of the matrix, so a bounding sphere still covers a mesh scaled unevenly: a
// scale of (1, 3, 2) gives 3.
float maxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Alpha has factors of its own so that an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 1 *
// 0.5 = 1, where the colour factors would give 0.75 and leave holes in a saved image.
void setBlend(Material::Blend blend) {
  if (blend == Material::Blend::Additive)
    glBlendFunc(GL_ONE, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

SceneDrawer::SceneDrawer() = default;

SceneDrawer::~SceneDrawer() {
  // The mesh cache was built around instanceBuffer_, so it goes before that buffer is deleted.
  meshes_.reset();
  const GLuint buffers[3] = {instanceBuffer_, particleVbo_, particleIbo_};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &particleVao_);
}

bool SceneDrawer::init() {
  // Every program is built now, while the compiler is loaded: the renderer lets the driver
  // drop the compiler's built-in functions after start-up (about 7 MB on Mesa), and a
  // variant built at its first draw would bring them back. The matte program must build;
  // a variant that does not is logged, and the matte program draws in its place.
  if (!mesh_.build("Mesh", shaders::kMeshVertex, shaders::kMeshFragment, "", shaders::kMeshLighting) ||
      !sky_.init())
    return false;
  meshTextured_.build("MeshTextured", shaders::kMeshVertex, shaders::kMeshFragment, "#define TEXTURED 1\n",
                      shaders::kMeshLighting);
  meshPerPixel_.build("MeshPerPixel", shaders::kMeshVertex, shaders::kMeshFragment, "#define PER_PIXEL 1\n",
                      shaders::kMeshLighting);
  meshPerPixelTextured_.build("MeshPerPixelTextured", shaders::kMeshVertex, shaders::kMeshFragment,
                              "#define PER_PIXEL 1\n#define TEXTURED 1\n", shaders::kMeshLighting);
  particle_.build("Particle", shaders::kParticleVertex, shaders::kParticleFragment);
  glGenBuffers(1, &instanceBuffer_);
  meshes_ = std::make_unique<MeshCache>(instanceBuffer_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(1, &particleIbo_);
  // The vertex array records the attribute layout and the index buffer, so drawing later needs
  // only this one binding. It is unbound at the end so that other buffer calls cannot alter it.
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: bytes 0 to 255 arrive in the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
  glBindVertexArray(0);
  mesh_.use();
  mesh_.setInt("u_mainTex", 0);
  // Stands in wherever a mesh renderer has no material or an empty material slot.
  defaultMaterial_ = std::make_shared<Material>("Default");
  defaultMaterial_->setColor(Color(0.8f, 0.8f, 0.8f));
  return true;
}

void SceneDrawer::beginFrame(std::int64_t frame, TextureCache& textures) {
  if (meshes_) meshes_->collect(frame);
  textures_.collect(textures);
}

// insert reports true only for a new key, so a problem met every frame is logged once. The key
// prefixes keep different warnings about one material apart.
void SceneDrawer::warnOnce(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) log::warn("Renderer : \n{}", message);
}

// On false the caller has to do without the program: useMaterial falls back to the matte one and
// draw skips the particles.
bool SceneDrawer::readyProgram(ShaderProgram& p) {
  if (p.built()) return true;
  if (!p.ready()) return false;
  p.use();
  p.setInt("u_mainTex", 0);
  // A mesh program built in the middle of a pass gets the pass's uniforms the others have.
  if (&p != &particle_ && frameUniforms_) setFrameUniforms(p, *frameUniforms_);
  return true;
}

// Leaves p as the program in use, so a caller must bring currentMesh_ into line. The particle
// program gets no light values.
void SceneDrawer::setFrameUniforms(ShaderProgram& p, const FrameUniforms& u) {
  p.use();
  p.set("u_viewProj", u.viewProj);
  p.set("u_cameraPos", u.cameraPos);
  p.set("u_fogColor", u.fogColor);
  p.set("u_fog", u.fog);
  if (&p != &particle_) {
    p.set("u_lightDir", u.lightDir);
    p.set("u_lightColor", u.lightColor);
    p.set("u_ambientSky", u.ambientSky);
    p.set("u_ambientEquator", u.ambientEquator);
    p.set("u_ambientGround", u.ambientGround);
  }
}

// Picks the coarsest level whose outline is off by no more than lodPixelError_ pixels. A chord
// spanning an angle step misses its arc by radius * (1 - cos(step / 2)): with step 0.2 that is
// about 0.25 pixels at a radius of 50, but 2 pixels at 400. The loop stops at the first level that
// fails, so the levels must run from fine to coarse.
GpuMesh* SceneDrawer::levelOfDetail(const SharedMesh& mesh, GpuMesh* full, float pixelRadius) {
  if (!library_ || lodPixelError_ <= 0) return full;
  GpuMesh* chosen = full;
  for (const MeshLibrary::Lod& lod : library_->lods(mesh.get())) {
    if (pixelRadius * (1 - std::cos(lod.step / 2)) > lodPixelError_) break;
    chosen = meshes_->get(lod.mesh);
  }
  return chosen;
}

bool SceneDrawer::litPerPixel(const Material& m) const {
  return m.shader() == Material::Shader::Lit && m.getFloat("_Glossiness", 0.2f) >= 0.5f;
}

void SceneDrawer::useMaterial(const Material& m, TextureCache& textures) {
  const std::uint32_t tex = m.getTexture("_MainTex");
  // Two bits choose the program, 2 for per-pixel lighting and 1 for a texture: a Lit material with
  // gloss 0.8 and a texture gets 3, a plain one 0.
  int slot = (litPerPixel(m) ? 2 : 0) + (tex ? 1 : 0);
  ShaderProgram* const programs[4] = {&mesh_, &meshTextured_, &meshPerPixel_, &meshPerPixelTextured_};
  if (!readyProgram(*programs[slot])) slot = 0;  // logged; the matte program still shows the object
  ShaderProgram& p = *programs[slot];
  if (currentMesh_ != &p) {
    p.use();
    currentMesh_ = &p;
  }
  // Texture unit 0 is shared by every program, so it is bound whatever the uniforms hold.
  if (tex) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.image(textures, tex));
  }
  // Uniform values stay with their program, so each slot remembers its own last material and
  // switching programs loses nothing. The version catches a material edited since it was uploaded.
  if (boundMaterial_[slot] == &m && boundVersion_[slot] == m.version()) return;
  boundMaterial_[slot] = &m;
  boundVersion_[slot] = m.version();
  p.set("u_color", m.getColor("_Color", Color(1, 1, 1, 1)));
  p.set("u_emission", rgb(m.getColor("_EmissionColor", Color(0, 0, 0, 1))));
  p.set("u_gloss", std::clamp(m.getFloat("_Glossiness", 0.2f), 0.0f, 1.0f));
  p.set("u_unlit",
        m.shader() == Material::Shader::Unlit || m.shader() == Material::Shader::Particle ? 1.0f : 0.0f);
}

// Turns each particle into a quad facing the camera and appends it to the shared vertex list,
// noting the range in item. The first two rows of the view matrix are the camera's right and up
// axes in world space, and the third gives the depth to sort by.
void SceneDrawer::buildParticles(const ParticleSystem& ps, const Mat4& view, Item& item) {
  const Vec3 right(view[0][0], view[1][0], view[2][0]);
  const Vec3 up(view[0][1], view[1][1], view[2][1]);
  const Vec3 fwd(view[0][2], view[1][2], view[2][2]);
  const auto& list = ps.particles();
  const Material* m = item.material;
  // Additive blending gives the same sum in any order, so those particles can skip the sort.
  const bool sortThem = m->blend() != Material::Blend::Additive;
  const bool local = ps.simulationSpace == ParticleSystem::SimulationSpace::Local;
  const Mat4 toWorld = local ? ps.transform().localToWorld() : Mat4(1);
  // Particles simulated in local space follow their emitter's matrix, and their size grows with
  // its largest axis; world-space ones are used as they are.
  const float scale = local ? maxScale(toWorld) : 1.0f;
  particleOrder_.clear();
  for (std::uint32_t i = 0; i < list.size(); ++i) {
    const Vec3 wp = local ? Vec3(toWorld * Vec4(list[i].position, 1)) : list[i].position;
    particleOrder_.emplace_back(glm::dot(wp, fwd), i);
  }
  if (sortThem)
    std::sort(particleOrder_.begin(), particleOrder_.end(),
              [](auto& a, auto& b) { return a.first > b.first; });
  item.firstVertex = static_cast<std::uint32_t>(particleVertices_.size());
  for (const auto& [depth, index] : particleOrder_) {
    const auto& p = list[index];
    const Vec3 c = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
    // Half the edge length, as the corners lie on both sides of the centre: size 2 at scale 1.5
    // gives 1.5.
    const float h = ps.currentSize(p) * scale * 0.5f;
    const Color col = ps.currentColor(p);
    const std::uint8_t rgba[4] = {toByte(col.r), toByte(col.g), toByte(col.b), toByte(col.a)};
    const Vec3 corners[4] = {c - right * h + up * h, c + right * h + up * h, c + right * h - up * h,
                             c - right * h - up * h};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
      particleVertices_.push_back({{corners[k].x, corners[k].y, corners[k].z},
                                   {uvs[k][0], uvs[k][1]},
                                   {rgba[0], rgba[1], rgba[2], rgba[3]}});
  }
  // Four vertices per particle keep both range values multiples of 4, which the index arithmetic
  // in draw relies on.
  item.vertexCount = static_cast<std::uint32_t>(particleVertices_.size()) - item.firstVertex;
}

void SceneDrawer::draw(Camera& camera, Vec2 screen, RenderRegistry& registry, const RenderSettings& settings,
                       TextureCache& textures, FrameStats& stats) {
  const Vec4 rect = camera.pixelRect(screen);
  // A view under one pixel draws nothing and is not counted; this also keeps the aspect ratio
  // below from dividing by zero.
  if (rect.z < 1 || rect.w < 1) return;
  ++stats.cameras;
  const GLint vx = static_cast<GLint>(rect.x), vy = static_cast<GLint>(rect.y);
  const GLsizei vw = static_cast<GLsizei>(rect.z), vh = static_cast<GLsizei>(rect.w);
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport, so without the scissor a camera with a partial view would wipe
  // the whole surface.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);

  const Mat4 view = camera.viewMatrix();
  const Mat4 proj = camera.projectionMatrix(rect.z / rect.w);
  FrameUniforms u;
  u.viewProj = proj * view;
  u.cameraPos = camera.transform().position();
  // The first enabled directional light in the registry lights the scene; further ones have no
  // effect here.
  const Light* sun = nullptr;
  for (const Light* l : registry.lights)
    if (l->type == Light::Type::Directional && l->isActiveAndEnabled()) {
      sun = l;
      break;
    }
  if (sun) {
    u.lightDir = sun->direction();
    u.lightColor = rgb(sun->color) * sun->intensity;
  } else {
    // lightColor stays black without a sun, but the sky is still given a direction.
    u.lightDir = glm::normalize(Vec3(0.3f, -1, 0.4f));
  }
  const float amb = settings.ambientIntensity;
  u.ambientSky = rgb(settings.ambientSky) * amb;
  u.ambientEquator = rgb(settings.ambientEquator) * amb;
  u.ambientGround = rgb(settings.ambientGround) * amb;
  u.fogColor = rgb(settings.fogColor);
  if (settings.fog)
    u.fog = Vec4(1.0f + static_cast<float>(settings.fogMode), settings.fogStart, settings.fogEnd,
                 settings.fogDensity);

  // Clear.
  glDepthMask(GL_TRUE);
  const Material* sky = settings.skybox.get();
  // Dropping an unsuitable sky sends the Skybox case below on to the background colour.
  if (sky && sky->shader() != Material::Shader::Sky) {
    warnOnce("sky:" + sky->name(), "sky material \"" + sky->name() + "\" does not use the Sky shader");
    sky = nullptr;
  }
  switch (camera.clearFlags) {
    case Camera::ClearFlags::Skybox:
      if (sky) {
        // The sky is drawn after the opaque meshes, only where they left the far plane.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      }
      [[fallthrough]];
    case Camera::ClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case Camera::ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::Nothing:
      break;
  }

  // Gather.
  const Frustum frustum(u.viewProj);
  const Vec3 forward = camera.transform().forward();
  // Pixels per world unit at unit depth (perspective) or everywhere (orthographic).
  const float pixelScale = camera.orthographic
                               ? rect.w / (2 * std::max(camera.orthographicSize, 1e-4f))
                               : rect.w / (2 * std::tan(glm::radians(camera.fieldOfView) / 2));
  opaque_.clear();
  transparent_.clear();
  for (MeshRenderer* r : registry.renderers) {
    if (!r->isActiveAndEnabled() || !camera.seesLayer(r->object().layer())) continue;
    const SharedMesh mesh = r->mesh();
    if (!mesh || mesh->indices.empty()) continue;
    const std::vector<Vec3>* deformed = r->deformedPositions();
    // A deformed mesh is cached per renderer by its host key and version, as two renderers may
    // bend the same mesh differently.
    GpuMesh* g = deformed ? meshes_->deformed(r->hostKey(), mesh, *deformed, r->deformationVersion())
                          : meshes_->get(mesh);
    const Mat4& model = r->transform().localToWorld();
    const Vec3 centre = Vec3(model * Vec4(g->centre(), 1));
    const float radius = g->radius() * maxScale(model);
    if (!frustum.sees(centre, radius)) {
      ++stats.culled;
      continue;
    }
    const float depth = glm::dot(centre - u.cameraPos, forward);
    // The detail levels belong to the undeformed mesh, so deformed ones keep full detail. Distance
    // is taken to the nearest point of the sphere: a 960-pixel-high view with a 60 degree field
    // has a pixelScale of about 831, so radius 1 at depth 11 covers about 83 pixels. At or inside
    // the near plane the full mesh stays.
    if (!deformed) {
      const float distance = camera.orthographic ? 1.0f : depth - radius;
      if (distance > camera.nearClipPlane) g = levelOfDetail(mesh, g, radius * pixelScale / distance);
    }
    // Captures g by reference, so it must run after the detail level is chosen. It is called once
    // per material, and each call queues the whole mesh again.
    auto add = [&](const Material* m) {
      if (m->placeholder())
        warnOnce("mat:" + m->name(), "material \"" + m->name() + "\" is used but never defined");
      if (m->shader() == Material::Shader::Sky) {
        warnOnce("meshsky:" + m->name(), "sky material \"" + m->name() + "\" cannot draw a mesh");
        return;
      }
      (m->isTransparent() ? transparent_ : opaque_).push_back({g, m, nullptr, model, depth});
    };
    if (r->sharedMaterials.empty()) add(defaultMaterial_.get());
    for (const auto& m : r->sharedMaterials) add(m ? m.get() : defaultMaterial_.get());
  }
  // Batches of one material and mesh, nearest batch first and near to far inside a batch,
  // so the depth test rejects hidden fragments before they are shaded.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    // Comparing pointers gives no meaningful order, but it puts equal materials and meshes side by
    // side, which is all batching needs.
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.depth < b.depth;
  });
  batches_.clear();
  for (std::size_t i = 0; i < opaque_.size();) {
    std::size_t end = i + 1;
    while (end < opaque_.size() && opaque_[end].material == opaque_[i].material &&
           opaque_[end].mesh == opaque_[i].mesh)
      ++end;
    // Items of one batch are sorted by depth, so the first is the nearest. Items A, A, B give the
    // ranges 0 to 2 and 2 to 3, the end being exclusive.
    batches_.push_back({i, end, opaque_[i].depth});
    i = end;
  }
  // Only the ranges move; opaque_ keeps its order, so a batch's begin is still its place in the
  // instance data.
  std::sort(batches_.begin(), batches_.end(),
            [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });

  particleVertices_.clear();
  static const Material kDefaultParticle = [] {
    Material m("Default-Particle", Material::Shader::Particle);
    m.setFloat("_Softness", 0.6f);
    return m;
  }();
  for (ParticleSystem* ps : registry.particleSystems) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0 || !camera.seesLayer(ps->object().layer()))
      continue;
    Item item{nullptr, ps->material ? ps->material.get() : &kDefaultParticle, ps, Mat4(1), 0};
    // A system is sorted as a whole by its emitter's position, so its particles never interleave
    // with other transparent items.
    item.depth = glm::dot(ps->transform().position() - u.cameraPos, forward);
    buildParticles(*ps, view, item);
    stats.particles += static_cast<int>(item.vertexCount / 4);
    if (item.vertexCount) transparent_.push_back(item);
  }
  // The materials of one mesh share a depth, and the stable sort keeps them in slot order.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });

  // Instance data: opaque items in batch order, then transparent meshes.
  instances_.clear();
  // Writes 25 floats per item, the model matrix and then the normal matrix;
  // GpuMesh::kInstanceFloats and the attribute layout must agree with this. The inverse transpose
  // keeps normals perpendicular to the surface under uneven scaling.
  auto pushInstance = [&](const Item& it) {
    const float* m = glm::value_ptr(it.model);
    instances_.insert(instances_.end(), m, m + 16);
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(it.model));
    const float* nn = glm::value_ptr(n);
    instances_.insert(instances_.end(), nn, nn + 9);
  };
  for (const Item& it : opaque_) pushInstance(it);
  for (const Item& it : transparent_)
    if (it.mesh) pushInstance(it);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(),
               GL_STREAM_DRAW);

  // Opaque pass.
  glEnable(GL_DEPTH_TEST);
  // Equal depth has to pass, or the second material of a mesh would be rejected by the first.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our triangles are clockwise seen from the front
  glDisable(GL_BLEND);
  // Points at a local of this call, so it is cleared again before returning.
  frameUniforms_ = &u;
  // The matte program comes last and so stays in use, which is what currentMesh_ is set to next.
  for (ShaderProgram* p : {&meshPerPixelTextured_, &meshPerPixel_, &meshTextured_, &mesh_})
    if (p->built()) setFrameUniforms(*p, u);
  currentMesh_ = &mesh_;
  // Forgets materials of earlier passes, as a new one could have taken the address of one since
  // destroyed.
  for (const Material*& m : boundMaterial_) m = nullptr;
  const std::size_t instanceBytes = GpuMesh::kInstanceFloats * sizeof(float);
  long sinceFlush = 0;
  for (const Batch& batch : batches_) {
    const Item& first = opaque_[batch.begin];
    useMaterial(*first.material, textures);
    first.mesh->bind();
    // OpenGL 3.3 has no base instance for a draw, so the attributes are pointed at the batch's
    // first instance instead.
    first.mesh->bindInstances(batch.begin * instanceBytes);
    const auto count = static_cast<GLsizei>(batch.end - batch.begin);
    glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount(), first.mesh->indexType(), nullptr, count);
    ++stats.drawCalls;
    stats.meshes += count;
    // With a limit of 1500, batches of 600 triangles flush after the third, at 1800, and the count
    // starts again.
    const long triangles = static_cast<long>(first.mesh->indexCount() / 3) * count;
    stats.triangles += triangles;
    // A software rasteriser starts on the submitted triangles at a flush, so its threads
    // shade these while this thread transforms and sets up the next batches.
    if (flushAfterTriangles_ > 0 && (sinceFlush += triangles) >= flushAfterTriangles_) {
      glFlush();
      sinceFlush = 0;
    }
  }
  if (camera.clearFlags == Camera::ClearFlags::Skybox && sky) {
    stats.drawCalls += sky_.draw(*sky, view, proj, -u.lightDir);
    glEnable(GL_CULL_FACE);
  }

  // Transparent pass, back to front.
  if (!transparent_.empty()) {
    if (!particleVertices_.empty()) {
      const std::size_t quads = particleVertices_.size() / 4;
      // The index pattern is the same for every quad, so the buffer only grows and smaller frames
      // use its beginning. It starts with room for 1024 quads; quad 1 reads 4, 5, 6 and 4, 6, 7.
      if (particleIndices_.size() < quads * 6) {
        particleIndices_.clear();
        const std::size_t want = std::max<std::size_t>(quads * 6, 6 * 1024);
        for (std::uint32_t q = 0; particleIndices_.size() < want; ++q)
          particleIndices_.insert(particleIndices_.end(),
                                  {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        // The index buffer binding belongs to the vertex array, so this must be bound for the
        // upload to reach particleIbo_.
        glBindVertexArray(particleVao_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(particleIndices_.size() * sizeof(std::uint32_t)),
                     particleIndices_.data(), GL_STATIC_DRAW);
      }
      glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
                   particleVertices_.data(), GL_STREAM_DRAW);
    }
    glEnable(GL_BLEND);
    // Transparent items are still tested against the opaque depth but write none, so they cannot
    // hide one another.
    glDepthMask(GL_FALSE);
    // Transparent meshes follow the opaque items in the instance data, so with 10 opaque items the
    // first one reads instance 10. Particle items have no instance and must not advance this.
    std::size_t instance = opaque_.size();
    bool particleUniforms = false;
    for (const Item& it : transparent_) {
      setBlend(it.material->blend());
      if (it.mesh) {
        if (particleUniforms) {
          // Makes useMaterial select its program again, even if it is the one used before the
          // particles.
          currentMesh_ = nullptr;  // the particle program took over
          particleUniforms = false;
        }
        glEnable(GL_CULL_FACE);
        useMaterial(*it.material, textures);
        it.mesh->bind();
        it.mesh->bindInstances(instance++ * instanceBytes);
        glDrawElementsInstanced(GL_TRIANGLES, it.mesh->indexCount(), it.mesh->indexType(), nullptr, 1);
        ++stats.meshes;
      } else {
        if (!readyProgram(particle_)) continue;
        // Sent once for each run of particle items, and again after a mesh has come between.
        if (!particleUniforms) {
          setFrameUniforms(particle_, u);
          particleUniforms = true;
        }
        glDisable(GL_CULL_FACE);
        const Material& m = *it.material;
        particle_.set("u_color", m.getColor("_Color", Color(1, 1, 1, 1)));
        particle_.set("u_softness", m.getFloat("_Softness", 0.6f));
        particle_.set("u_additive", m.blend() == Material::Blend::Additive ? 1.0f : 0.0f);
        const std::uint32_t tex = m.getTexture("_MainTex");
        particle_.set("u_hasTexture", tex ? 1.0f : 0.0f);
        if (tex) {
          glActiveTexture(GL_TEXTURE0);
          glBindTexture(GL_TEXTURE_2D, textures_.image(textures, tex));
        }
        glBindVertexArray(particleVao_);
        // Turns vertex numbers into index numbers, 4 to 6: firstVertex 8 and vertexCount 12 draw
        // 18 indices starting at index 12, whose value is 8.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(it.firstVertex / 4 * 6) *
                                               sizeof(std::uint32_t)));
      }
      ++stats.drawCalls;
    }
    // Restored for whatever draws next, since a depth clear does nothing while depth writes are
    // off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  frameUniforms_ = nullptr;
  glBindVertexArray(0);
  // Otherwise the interface and the next full clear would be cut to this camera's rectangle.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
