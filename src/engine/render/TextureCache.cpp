/*
 * Keeps RGBA images in memory under numeric ids, with a second index by name that also stops load
 * from decoding a path twice. New pixels raise an image's version, and removed ids queue up until
 * takeRemoved collects them, so a holder of GPU copies can follow both. Bad input is logged and
 * refused before anything stored changes.
 */
#include "engine/render/TextureCache.h"

#include "engine/log/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

std::uint32_t TextureCache::add(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
  // The cast comes first so that the product is computed in size_t; 30000 x 30000 x 4 would
  // overflow an int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    log::error("TextureCache : \nimage \"{}\" of {} x {} has {} bytes, expected width * height * 4", name,
               width, height, rgba.size());
    return 0;
  }
  // Ids count up and are not handed out again after a removal, so a queued id cannot mean a newer
  // image.
  const std::uint32_t id = nextId_++;
  Image& image = images_[id];
  image.width = width;
  image.height = height;
  image.rgba = std::move(rgba);
  image.name = std::move(name);
  // A repeated name leads to the newest image; an unnamed one can be reached only by its id.
  if (!image.name.empty()) byName_[image.name] = id;
  return id;
}

bool TextureCache::update(std::uint32_t id, int width, int height, std::vector<std::uint8_t> rgba) {
  auto it = images_.find(id);
  if (it == images_.end()) {
    log::error("TextureCache : \nno image with id {} to update", id);
    return false;
  }
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    log::error("TextureCache : \nupdate of image {} with {} x {} and {} bytes refused", id, width, height,
               rgba.size());
    return false;
  }
  it->second.width = width;
  it->second.height = height;
  it->second.rgba = std::move(rgba);
  // The id and name stay, so the version is the only sign that the pixels are new.
  ++it->second.version;
  return true;
}

void TextureCache::remove(std::uint32_t id) {
  auto it = images_.find(id);
  if (it == images_.end()) return;
  if (!it->second.name.empty()) byName_.erase(it->second.name);
  images_.erase(it);
  removed_.push_back(id);
}

std::uint32_t TextureCache::load(const std::string& path) {
  // The path serves as the name, so an image added under that name is returned without touching
  // the disk.
  if (auto it = byName_.find(path); it != byName_.end()) return it->second;
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds, as add expects; channels only receives the file's
  // own count.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    log::error("TextureCache : \ncannot read image {}: {}", path, stbi_failure_reason());
    // A failure is not remembered, so the next call tries the file again.
    return 0;
  }
  std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return add(w, h, std::move(rgba), path);
}

std::uint32_t TextureCache::findByName(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second;
}

// The pointer survives later additions, since the map does not move its elements, but not the
// removal of this image.
const TextureCache::Image* TextureCache::get(std::uint32_t id) const {
  auto it = images_.find(id);
  return it == images_.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> TextureCache::takeRemoved() {
  std::vector<std::uint32_t> out;
  // The swap empties the queue, so each removal is reported to one caller only.
  out.swap(removed_);
  return out;
}

}  // namespace engine
