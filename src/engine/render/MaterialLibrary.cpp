/*
 * Turns JSON into materials and keeps one shared object per name. read() sends a plain name to
 * get() and an object through apply() into a new material, which add() then merges into the
 * library if it is named. Because merging writes into the object already registered, pointers
 * handed out earlier stay valid and see the definition. The static readers find the library
 * through the world.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/object/FieldCodec.h"
#include "engine/object/World.h"
#include "engine/render/TextureCache.h"

namespace engine {

MaterialLibrary::MaterialLibrary(TextureCache* textures, std::string assetsRoot)
    : textures_(textures), assetsRoot_(std::move(assetsRoot)) {}

MaterialPtr MaterialLibrary::find(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

MaterialPtr MaterialLibrary::get(const std::string& name) {
  if (MaterialPtr m = find(name)) return m;
  auto m = std::make_shared<Material>(name);
  m->setPlaceholder(true);
  // Registering the placeholder is what lets a later definition reach the holders of this pointer.
  materials_[name] = m;
  return m;
}

MaterialPtr MaterialLibrary::add(const MaterialPtr& material) {
  if (!material) return nullptr;
  if (MaterialPtr existing = find(material->name())) {
    // The copy replaces whole property lists, so a property the new definition leaves out is gone
    // from the existing material, not kept.
    if (existing != material) existing->copyPropertiesFrom(*material);
    // Needed after the copy, which also takes over the other material's flag.
    existing->setPlaceholder(false);
    return existing;
  }
  // The first material of a name is stored as the caller's own object, so the caller and the
  // library share it.
  materials_[material->name()] = material;
  return material;
}

// Writes into `m` key by key, so a failure midway leaves the earlier keys applied. read()
// therefore passes a new material and registers it only on success.
bool MaterialLibrary::apply(Material& m, const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a material is a name or an object";
    return false;
  }
  auto readColor = [&](const nlohmann::json& value, const std::string& property) {
    Color c;
    std::string e;
    if (!detail::readColor(value, c, e)) {
      error = "material property " + property + ": " + e;
      return false;
    }
    m.setColor(property, c);
    return true;
  };
  auto readFloat = [&](const nlohmann::json& value, const std::string& property) {
    if (!value.is_number()) {
      error = "material property " + property + ": expected a number";
      return false;
    }
    m.setFloat(property, value.get<float>());
    return true;
  };
  // nlohmann::json iterates keys in sorted order, so "color" comes before "colors", and a "_Color"
  // inside "colors" wins over the short form.
  for (const auto& [key, value] : j.items()) {
    // Handled by read(), which needs the name before the material is built.
    if (key == "name") continue;
    if (key == "shader") {
      Material::Shader s;
      if (!value.is_string() || !Material::shaderFromName(value.get<std::string>(), s)) {
        error = "unknown shader " + value.dump() + " (Lit, Unlit, Sky, Particle)";
        return false;
      }
      m.setShader(s);
    } else if (key == "blend") {
      Material::Blend b;
      if (!value.is_string() || !Material::blendFromName(value.get<std::string>(), b)) {
        error = "unknown blend " + value.dump() + " (Opaque, Transparent, Additive)";
        return false;
      }
      m.setBlend(b);
    } else if (key == "color") {
      if (!readColor(value, "_Color")) return false;
    } else if (key == "emission") {
      if (!readColor(value, "_EmissionColor")) return false;
    } else if (key == "glossiness") {
      if (!readFloat(value, "_Glossiness")) return false;
    } else if (key == "colors" || key == "floats" || key == "textures") {
      if (!value.is_object()) {
        error = "material " + key + " must be an object of named values";
        return false;
      }
      for (const auto& [prop, v] : value.items()) {
        if (key == "colors" && !readColor(v, prop)) return false;
        if (key == "floats" && !readFloat(v, prop)) return false;
        if (key == "textures") {
          if (!v.is_string()) {
            error = "material texture " + prop + ": expected an image path";
            return false;
          }
          const std::string path = v.get<std::string>();
          // Any two dots in a row are refused, even within a file name such as "egg..png".
          if (path.find("..") != std::string::npos || (!path.empty() && path.front() == '/')) {
            error = "material texture " + prop + ": \"" + path + "\" must stay inside the assets folder";
            return false;
          }
          // With the root "assets", "images/egg.png" loads as "assets/images/egg.png"; an empty
          // root leaves the path as written. Without a cache the path is still checked, but the
          // property stays unset.
          if (textures_)
            m.setTexture(prop, textures_->load(assetsRoot_.empty() ? path : assetsRoot_ + "/" + path));
        }
      }
    } else {
      // An unknown key fails the whole definition, so a misspelt one is reported instead of
      // silently ignored.
      error = "unknown material key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

bool MaterialLibrary::read(const nlohmann::json& j, MaterialPtr& out, std::string& error) {
  // JSON null is valid input and means no material.
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (j.is_string()) {
    out = get(j.get<std::string>());
    return true;
  }
  if (!j.is_object()) {
    error = "a material is a name or an object";
    return false;
  }
  // A "name" that is not a string counts as no name, giving an unshared material.
  const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
  auto fresh = std::make_shared<Material>(name.empty() ? "Material" : name);
  if (!apply(*fresh, j, error)) return false;
  // For a name already known, add() returns the earlier object, so `out` may not be `fresh`.
  out = name.empty() ? fresh : add(fresh);
  return true;
}

bool MaterialLibrary::readField(World& world, const nlohmann::json& j, MaterialPtr& out, std::string& error) {
  if (MaterialLibrary* library = world.service<MaterialLibrary>()) return library->read(j, out, error);
  // This temporary library has no texture cache and dies on return; the material lives on through
  // `out`.
  MaterialLibrary local;
  // A bare name would only yield a placeholder that no later definition could fill.
  if (j.is_string()) {
    error = "material \"" + j.get<std::string>() + "\" named with no renderer to share it";
    return false;
  }
  return local.read(j, out, error);
}

bool MaterialLibrary::readFieldList(World& world, const nlohmann::json& j, std::vector<MaterialPtr>& out,
                                    std::string& error) {
  if (!j.is_array()) {
    MaterialPtr one;
    if (!readField(world, j, one, error)) return false;
    // A single value becomes a one-element list; null becomes a list holding one null pointer.
    out = {one};
    return true;
  }
  // Collected apart so that `out` keeps its old contents if an element fails.
  std::vector<MaterialPtr> list;
  for (std::size_t i = 0; i < j.size(); ++i) {
    MaterialPtr m;
    if (!readField(world, j[i], m, error)) {
      // The index counts from 0.
      error = "material " + std::to_string(i) + ": " + error;
      return false;
    }
    list.push_back(std::move(m));
  }
  out = std::move(list);
  return true;
}

}  // namespace engine
