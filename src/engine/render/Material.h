#pragma once
// A material is a shader choice plus a bag of named properties (colours, numbers, texture
// ids). Renderers share materials by pointer: changing a shared material changes every
// object that uses it, while an instance (MeshRenderer::material()) belongs to one object.
// Property names follow the usual conventions: "_Color" (main colour), "_EmissionColor",
// "_Glossiness", "_MainTex"; the sky reads "_Tint", "_Exposure", "_TopColor",
// "_HorizonColor", "_BottomColor", "_SunSize"; particles "_Color" and "_Softness".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Math.h"

namespace engine {

class Material {
 public:
  enum class Shader : std::uint8_t { Lit, Unlit, Sky, Particle };
  enum class Blend : std::uint8_t { Opaque, Transparent, Additive };

  explicit Material(std::string name = "Material", Shader shader = Shader::Lit);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Shader shader() const { return shader_; }
  void setShader(Shader shader);
  Blend blend() const { return blend_; }
  void setBlend(Blend blend);
  bool isTransparent() const { return blend_ != Blend::Opaque; }

  void setColor(std::string_view property, const Color& value);
  Color getColor(std::string_view property, const Color& fallback = Color()) const;
  bool hasColor(std::string_view property) const;
  void setFloat(std::string_view property, float value);
  float getFloat(std::string_view property, float fallback = 0) const;
  bool hasFloat(std::string_view property) const;
  // Texture properties hold image ids of the renderer's texture cache (0: none).
  void setTexture(std::string_view property, std::uint32_t imageId);
  std::uint32_t getTexture(std::string_view property) const;

  Color color() const { return getColor("_Color"); }
  void setColor(const Color& value) { setColor("_Color", value); }

  // Copies shader, blend and every property (the other material's name is not taken).
  void copyPropertiesFrom(const Material& other);
  // Blends every colour and number of `a` and `b` at t (0 gives a, 1 gives b); a property
  // only one of them has is taken from that one; shader, blend and textures come from
  // `b` when t >= 0.5, else from `a`.
  void lerp(const Material& a, const Material& b, float t);
  std::shared_ptr<Material> clone() const;

  // Increases on every change, so the renderer uploads a material's values only when needed.
  std::uint64_t version() const { return version_; }
  // Set on a material that a scene named but never defined (drawn with defaults, warned once).
  bool placeholder() const { return placeholder_; }
  void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }

  static bool shaderFromName(std::string_view text, Shader& out);
  static bool blendFromName(std::string_view text, Blend& out);

 private:
  template <class V>
  struct Property {
    std::string name;
    V value;
  };
  template <class V>
  static const V* find(const std::vector<Property<V>>& list, std::string_view name);
  template <class V>
  void put(std::vector<Property<V>>& list, std::string_view name, const V& value);

  std::string name_;
  Shader shader_;
  Blend blend_ = Blend::Opaque;
  std::vector<Property<Color>> colors_;
  std::vector<Property<float>> floats_;
  std::vector<Property<std::uint32_t>> textures_;
  std::uint64_t version_ = 1;
  bool placeholder_ = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
