/*
 * Stores material values in three small name-to-value vectors, one per value type, that are
 * searched linearly. Getters go through find() and fall back when a name is absent; setters go
 * through put(), which overwrites or appends. Shader, blend and property changes also raise
 * version_, which is how a holder of the material notices that its values moved on.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name, Shader shader) : name_(std::move(name)), shader_(shader) {
  // Only construction picks this default; a later setShader() leaves the blend mode as it was.
  if (shader_ == Shader::Particle) blend_ = Blend::Transparent;
}

template <class V>
const V* Material::find(const std::vector<Property<V>>& list, std::string_view name) {
  // The returned pointer goes straight into the vector, so a later put() that appends can
  // invalidate it; the getters copy the value out at once.
  for (const auto& p : list)
    if (p.name == name) return &p.value;
  return nullptr;
}

template <class V>
void Material::put(std::vector<Property<V>>& list, std::string_view name, const V& value) {
  // Raised even when the new value equals the old one, so a redundant set still counts as a
  // change.
  ++version_;
  for (auto& p : list)
    if (p.name == name) {
      p.value = value;
      return;
    }
  list.push_back({std::string(name), value});
}

void Material::setShader(Shader shader) {
  shader_ = shader;
  ++version_;
}

void Material::setBlend(Blend blend) {
  blend_ = blend;
  ++version_;
}

void Material::setColor(std::string_view property, const Color& value) { put(colors_, property, value); }
Color Material::getColor(std::string_view property, const Color& fallback) const {
  const Color* c = find(colors_, property);
  return c ? *c : fallback;
}
bool Material::hasColor(std::string_view property) const { return find(colors_, property) != nullptr; }

void Material::setFloat(std::string_view property, float value) { put(floats_, property, value); }
float Material::getFloat(std::string_view property, float fallback) const {
  const float* f = find(floats_, property);
  return f ? *f : fallback;
}
bool Material::hasFloat(std::string_view property) const { return find(floats_, property) != nullptr; }

void Material::setTexture(std::string_view property, std::uint32_t imageId) {
  put(textures_, property, imageId);
}
std::uint32_t Material::getTexture(std::string_view property) const {
  const std::uint32_t* t = find(textures_, property);
  return t ? *t : 0;
}

void Material::copyPropertiesFrom(const Material& other) {
  // A self-copy changes nothing, so it must not raise the version either.
  if (&other == this) return;
  shader_ = other.shader_;
  blend_ = other.blend_;
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  // The placeholder flag travels with the values, so a caller that fills in a placeholder has to
  // set the flag itself afterwards, as MaterialLibrary::add() does.
  placeholder_ = other.placeholder_;
  // The counter is stepped, not copied: a material at 7 copying one at 3 goes to 8, never back to
  // a number a holder has already seen.
  ++version_;
}

void Material::lerp(const Material& a, const Material& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Build into locals first: `this` may be `a` or `b`.
  std::vector<Property<Color>> colors;
  std::vector<Property<float>> floats;
  // For numbers, 0.2 in `a` and 0.6 in `b` at t = 0.25 give 0.2 + 0.4 * 0.25 = 0.3.
  for (const auto& p : a.colors_) {
    const Color* other = find(b.colors_, p.name);
    colors.push_back({p.name, other ? Color::lerp(p.value, *other, t) : p.value});
  }
  // Properties found only in `b` enter at full value, even at t = 0.
  for (const auto& p : b.colors_)
    if (!find(a.colors_, p.name)) colors.push_back(p);
  for (const auto& p : a.floats_) {
    const float* other = find(b.floats_, p.name);
    floats.push_back({p.name, other ? p.value + (*other - p.value) * t : p.value});
  }
  for (const auto& p : b.floats_)
    if (!find(a.floats_, p.name)) floats.push_back(p);
  const Material& major = t >= 0.5f ? b : a;
  // Copied before any member is written, like the lists above.
  auto textures = major.textures_;
  shader_ = major.shader_;
  blend_ = major.blend_;
  colors_ = std::move(colors);
  floats_ = std::move(floats);
  textures_ = std::move(textures);
  placeholder_ = false;
  ++version_;
}

std::shared_ptr<Material> Material::clone() const {
  // The clone keeps the name but has its own version count: it starts at 1 and the copy makes it
  // 2.
  auto copy = std::make_shared<Material>(name_, shader_);
  copy->copyPropertiesFrom(*this);
  return copy;
}

bool Material::shaderFromName(std::string_view text, Shader& out) {
  static constexpr std::pair<std::string_view, Shader> kNames[] = {
      {"Lit", Shader::Lit}, {"Unlit", Shader::Unlit}, {"Sky", Shader::Sky}, {"Particle", Shader::Particle}};
  // The match is exact and case-sensitive; `out` is left untouched when nothing matches.
  for (const auto& [name, value] : kNames)
    if (name == text) {
      out = value;
      return true;
    }
  return false;
}

bool Material::blendFromName(std::string_view text, Blend& out) {
  static constexpr std::pair<std::string_view, Blend> kNames[] = {
      {"Opaque", Blend::Opaque}, {"Transparent", Blend::Transparent}, {"Additive", Blend::Additive}};
  for (const auto& [name, value] : kNames)
    if (name == text) {
      out = value;
      return true;
    }
  return false;
}

}  // namespace engine
