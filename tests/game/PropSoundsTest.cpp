// The props' own loops: every clip a template names decodes from the shipped sounds and is
// long enough to loop without a stutter.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SoundFixture.h"

namespace sound_test {
namespace {

// Every "clip" of an AudioSource in a template file, found anywhere in its tree.
void clipsIn(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    if (j.value("type", "") == "AudioSource" && j.contains("clip"))
      out.push_back(j["clip"].get<std::string>());
    for (const auto& [key, value] : j.items()) clipsIn(value, out);
  } else if (j.is_array()) {
    for (const auto& v : j) clipsIn(v, out);
  }
}

using PropSounds = SoundFixture;

TEST_F(PropSounds, EveryLoopATemplateNamesLoads) {
  int found = 0;
  for (const char* name : {"Tornado_Zigzag", "Tornado_Circular", "Heat_Vent", "Cold_Vent"}) {
    std::ifstream in(sourceDir() + "/levels/templates/" + name + ".json");
    ASSERT_TRUE(in) << name;
    std::vector<std::string> clips;
    clipsIn(nlohmann::json::parse(in), clips);
    ASSERT_FALSE(clips.empty()) << name;
    for (const auto& path : clips) {
      auto clip = audio().loadClip(path);
      ASSERT_TRUE(clip) << name << ": " << path;
      EXPECT_GT(clip->length(), 2.0) << path;
      ++found;
    }
  }
  EXPECT_EQ(found, 4);
}

}  // namespace
}  // namespace sound_test
