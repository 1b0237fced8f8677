#pragma once
// GPU copies of the texture cache's images and of the glyph atlas pages, uploaded when
// they are new or changed. Needs a current context.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class TextureCache;
namespace text {
class GlyphAtlas;
}

class GpuTextures {
 public:
  GpuTextures() = default;
  ~GpuTextures();
  GpuTextures(const GpuTextures&) = delete;
  GpuTextures& operator=(const GpuTextures&) = delete;

  // The GL texture of an image id; the 1x1 white texture for 0 or an unknown id.
  unsigned image(TextureCache& cache, std::uint32_t id);
  // The GL texture of an atlas page (single channel), uploading it when dirty.
  unsigned atlasPage(text::GlyphAtlas& atlas, std::uint32_t page);
  unsigned white();
  // Frees the copies of removed images.
  void collect(TextureCache& cache);

 private:
  struct Entry {
    unsigned texture = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<std::uint32_t, Entry> images_;
  std::vector<Entry> pages_;
  unsigned white_ = 0;
};

}  // namespace engine
