/*
 * Creates GL textures for cached images and glyph atlas pages on demand and uploads them again
 * only when their source has changed. Images are compared by version, pages by size and dirty
 * flag, and a request that matches nothing gets a shared white pixel. collect frees the textures
 * of images the cache has dropped. Lookups may change the current GL_TEXTURE_2D binding, so
 * callers should bind the returned name themselves.
 */
#include "engine/render/GpuTextures.h"

#include "engine/render/GlApi.h"
#include "engine/render/TextureCache.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {
unsigned makeTexture(bool smooth) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Neither filter uses mipmaps; with GL's default minifying filter a texture that has only level
  // 0 would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}
}  // namespace

GpuTextures::~GpuTextures() {
  for (auto& [id, e] : images_) glDeleteTextures(1, &e.texture);
  // Pages that were never requested still hold name 0, which GL ignores.
  for (auto& e : pages_) glDeleteTextures(1, &e.texture);
  if (white_) glDeleteTextures(1, &white_);
}

unsigned GpuTextures::white() {
  if (!white_) {
    white_ = makeTexture(false);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  }
  return white_;
}

unsigned GpuTextures::image(TextureCache& cache, std::uint32_t id) {
  const TextureCache::Image* img = id ? cache.get(id) : nullptr;
  if (!img) return white();
  // Creates an empty entry on first use, so the missing texture leads to the upload below.
  Entry& e = images_[id];
  if (e.texture && e.version == img->version) return e.texture;
  if (!e.texture) e.texture = makeTexture(true);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  // Rows are tightly packed. Under GL's default alignment of 4, a one-byte-per-pixel row of 5
  // would be read as 8 bytes, skewing the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img->rgba.data());
  e.version = img->version;
  e.width = img->width;
  e.height = img->height;
  return e.texture;
}

unsigned GpuTextures::atlasPage(text::GlyphAtlas& atlas, std::uint32_t page) {
  if (page >= atlas.pageCount()) return white();
  if (pages_.size() < atlas.pageCount()) pages_.resize(atlas.pageCount());
  Entry& e = pages_[page];
  const text::AtlasPage& p = atlas.page(page);
  // A changed page size forces an upload even if the page is not marked dirty, because the
  // texture's storage must be redefined.
  const bool fresh = !e.texture || e.width != p.width || e.height != p.height;
  if (!fresh && !p.dirty) return e.texture;
  if (!e.texture) e.texture = makeTexture(true);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (p.pixels.size() == static_cast<std::size_t>(p.width) * p.height && p.width > 0)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, p.width, p.height, 0, GL_RED, GL_UNSIGNED_BYTE, p.pixels.data());
  e.width = p.width;
  e.height = p.height;
  atlas.markClean(page);
  return e.texture;
}

void GpuTextures::collect(TextureCache& cache) {
  for (std::uint32_t id : cache.takeRemoved()) {
    auto it = images_.find(id);
    // An image can be removed without ever having been drawn, and then has no texture to free.
    if (it == images_.end()) continue;
    glDeleteTextures(1, &it->second.texture);
    images_.erase(it);
  }
}

}  // namespace engine
