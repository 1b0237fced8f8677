#pragma once
// Images by id for materials and interface sprites. The pixels live here (so ids work with
// no GPU, e.g. headless); the renderer uploads an image when its version changes. Id 0 is
// never issued and means "no texture".
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureCache {
 public:
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
    std::string name;
    std::uint64_t version = 1;
  };

  // Adds an image; returns 0 (logged) when the size and pixel count disagree.
  std::uint32_t add(int width, int height, std::vector<std::uint8_t> rgba, std::string name = "");
  bool update(std::uint32_t id, int width, int height, std::vector<std::uint8_t> rgba);
  void remove(std::uint32_t id);
  // Loads a PNG or JPEG once per path; 0 (logged) when it cannot be read.
  std::uint32_t load(const std::string& path);
  std::uint32_t findByName(const std::string& name) const;
  const Image* get(std::uint32_t id) const;
  std::size_t size() const { return images_.size(); }
  // Ids removed since the last call (the renderer frees their GPU copies).
  std::vector<std::uint32_t> takeRemoved();

 private:
  std::unordered_map<std::uint32_t, Image> images_;
  std::unordered_map<std::string, std::uint32_t> byName_;
  std::vector<std::uint32_t> removed_;
  std::uint32_t nextId_ = 1;
};

}  // namespace engine
