#pragma once
// Flat 2D geometry for interface drawing: the interface layer fills it in drawing order
// (later siblings on top), the renderer draws it last with one camera in pixel space.
#include <cstdint>
#include <vector>

namespace engine {

// Which texture a batch samples. Atlas pages belong to the text layer, images to the
// renderer's texture cache (sprites, generated rounded boxes); None draws flat colour.
struct TextureKey {
  enum class Kind : std::uint8_t { None, GlyphAtlas, Image };
  Kind kind = Kind::None;
  std::uint32_t id = 0;  // atlas page index or image id
  bool operator==(const TextureKey&) const = default;
};

struct Vertex2D {
  float x = 0, y = 0;  // pixels, origin top-left, y down
  float u = 0, v = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct ClipRect {
  float x = 0, y = 0, width = 0, height = 0;  // width <= 0: no clipping
  bool operator==(const ClipRect&) const = default;
};

struct DrawBatch2D {
  TextureKey texture;
  ClipRect clip;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawBatch2D> batches;

  void clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
  // Appends a quad (corners clockwise from top-left), merging into the last batch when
  // texture and clip match.
  void addQuad(const Vertex2D corners[4], TextureKey texture, ClipRect clip = {}) {
    if (batches.empty() || !(batches.back().texture == texture) || !(batches.back().clip == clip))
      batches.push_back({texture, clip, static_cast<std::uint32_t>(indices.size()), 0});
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners, corners + 4);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    batches.back().indexCount += 6;
  }
};

}  // namespace engine
