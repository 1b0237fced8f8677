/*
 * Routes animated values by property prefix to the renderer found when the target is built:
 * "material." for floats and colours, "blendShape." for floats only. The setters return false when
 * nothing could take the value: no renderer, no material, no such blend shape or an unknown
 * prefix.
 */
#include "engine/anim/RendererPropertyTarget.h"

#include <charconv>

#include "engine/object/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

constexpr std::string_view kMaterial = "material.";
constexpr std::string_view kBlendShape = "blendShape.";

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

RendererPropertyTarget::RendererPropertyTarget(SceneObject& object)
    : renderer_(object.getComponent<MeshRenderer>()) {}

bool RendererPropertyTarget::setAnimatedFloat(std::string_view property, float value) {
  if (!renderer_) return false;
  if (startsWith(property, kMaterial)) {
    const std::string_view name = property.substr(kMaterial.size());
    MaterialPtr m = renderer_->material();
    if (!m) return false;
    // Writes only when the value is absent or different, so a curve holding still sets nothing.
    if (!m->hasFloat(name) || m->getFloat(name) != value) m->setFloat(name, value);
    return true;
  }
  if (startsWith(property, kBlendShape)) {
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer_);
    if (!skinned) return false;
    const std::string_view key = property.substr(kBlendShape.size());
    int index = -1;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    // Only a key that is a number to its last character counts as an index: "3" gives 3, while
    // "3a" stops early and is looked up as a name. The range check below then covers both routes.
    if (ec != std::errc() || end != key.data() + key.size())
      index = skinned->blendShapeIndex(std::string(key));
    if (index < 0 || index >= skinned->blendShapeCount()) return false;
    if (skinned->getBlendShapeWeight(index) != value) skinned->setBlendShapeWeight(index, value);
    return true;
  }
  return false;
}

bool RendererPropertyTarget::setAnimatedColor(std::string_view property, const Color& value) {
  if (!renderer_ || !startsWith(property, kMaterial)) return false;
  const std::string_view name = property.substr(kMaterial.size());
  MaterialPtr m = renderer_->material();
  if (!m) return false;
  if (!m->hasColor(name) || !(m->getColor(name) == value)) m->setColor(name, value);
  return true;
}

}  // namespace engine
