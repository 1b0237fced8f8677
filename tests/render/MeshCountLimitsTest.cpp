#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/MeshLibrary.h"

namespace {

using engine::MeshData;
using engine::MeshLibrary;

// Step counts come from files as any JSON number: one far outside the range is held at the
// nearest end of it, never wrapped round through a whole-number conversion.
TEST(MeshCountLimits, HugeCountsAreHeldAtTheirRange) {
  struct Case {
    const char* given;
    const char* sameAs;
  };
  const Case cases[] = {
      {R"({"generator": "cylinder", "segments": 1e30})", R"({"generator": "cylinder", "segments": 256})"},
      {R"({"generator": "cylinder", "segments": -1e30})", R"({"generator": "cylinder", "segments": 3})"},
      {R"({"generator": "cylinder", "segments": 5e9})", R"({"generator": "cylinder", "segments": 256})"},
      {R"({"generator": "sphere", "rings": 1e300})", R"({"generator": "sphere", "rings": 256})"},
      {R"({"generator": "torus", "sides": 1e30})", R"({"generator": "torus", "sides": 256})"},
      {R"({"generator": "plane", "subdivisions": 1e30})", R"({"generator": "plane", "subdivisions": 256})"},
      {R"({"generator": "bowl", "segments": 1e30, "rings": -1e30})",
       R"({"generator": "bowl", "segments": 256, "rings": 2})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    MeshData given, expected;
    std::string error;
    ASSERT_TRUE(MeshLibrary::build(nlohmann::json::parse(c.given), given, error)) << error;
    ASSERT_TRUE(MeshLibrary::build(nlohmann::json::parse(c.sameAs), expected, error)) << error;
    EXPECT_EQ(given.positions.size(), expected.positions.size());
    EXPECT_EQ(given.indices.size(), expected.indices.size());
  }
}

}  // namespace
