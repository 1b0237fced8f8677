#pragma once
// Keyframes of one animated value: 1 to 4 floats per key, sampled linearly between keys,
// or stepped (each key holds until the next) for on/off values.
#include <array>
#include <string>
#include <vector>

namespace engine {

class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    std::array<float, 4> value{};
  };

  AnimationCurve() = default;
  AnimationCurve(int width, bool stepped) : width_(width), stepped_(stepped) {}

  int width() const { return width_; }
  bool stepped() const { return stepped_; }
  const std::vector<Key>& keys() const { return keys_; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // Keys must come in increasing time order; false (with a reason) otherwise.
  bool addKey(const Key& key, std::string& error);
  // Before the first key the first value holds, after the last the last.
  std::array<float, 4> sample(float time) const;

 private:
  int width_ = 1;
  bool stepped_ = false;
  std::vector<Key> keys_;
};

}  // namespace engine
