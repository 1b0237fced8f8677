#pragma once
// Named shared materials of a world. Scene files define a material inline where it is
// first needed and name it; every other reference by that name gets the same object, in
// whatever order the file is read (a name used before its definition is filled in when the
// definition arrives). A definition:
//   {"name": "EggShell", "shader": "Lit", "blend": "Opaque", "color": [1, 0.9, 0.7],
//    "emission": "#000000", "glossiness": 0.6, "colors": {"_Tint": [..]},
//    "floats": {"_Exposure": 1}, "textures": {"_MainTex": "images/egg.png"}}
// A definition without a name makes a material of its own.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Material.h"

namespace engine {

class TextureCache;
class World;

class MaterialLibrary {
 public:
  // Texture paths in definitions are relative to `assetsRoot`; without a cache they are ignored.
  explicit MaterialLibrary(TextureCache* textures = nullptr, std::string assetsRoot = "");

  MaterialPtr find(const std::string& name) const;
  // The named material; a placeholder (defaults) when nothing defined it yet.
  MaterialPtr get(const std::string& name);
  // Registers a material under its name; an existing material of that name takes its
  // properties, so holders of the old pointer see the new values.
  MaterialPtr add(const MaterialPtr& material);
  std::size_t size() const { return materials_.size(); }

  // A name or a definition (see above). False with `error` set on bad input.
  bool read(const nlohmann::json& j, MaterialPtr& out, std::string& error);
  // Applies a definition's properties to `material`.
  bool apply(Material& material, const nlohmann::json& j, std::string& error);

  // For component fields: reads through the world's library when there is one, otherwise
  // definitions still work (names then cannot be shared).
  static bool readField(World& world, const nlohmann::json& j, MaterialPtr& out, std::string& error);
  static bool readFieldList(World& world, const nlohmann::json& j, std::vector<MaterialPtr>& out,
                            std::string& error);

 private:
  TextureCache* textures_;
  std::string assetsRoot_;
  std::map<std::string, MaterialPtr, std::less<>> materials_;
};

}  // namespace engine
