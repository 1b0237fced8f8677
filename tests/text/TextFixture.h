#pragma once
// One TextSystem for a whole test suite: fontconfig start-up and face loading are the slow
// part and no test depends on a fresh atlas except where it makes its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/TextSystem.h"

namespace text_test {

class TextFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { system_ = std::make_unique<engine::text::TextSystem>(); }
  static void TearDownTestSuite() { system_.reset(); }

  static engine::text::TextSystem& text() { return *system_; }

  static engine::text::TextBlock block(std::string s, float width = 0, float height = 0, int size = 24) {
    engine::text::TextBlock b;
    b.text = std::move(s);
    b.rect = {10, 20, width, height};
    b.sizePx = size;
    return b;
  }

 private:
  static inline std::unique_ptr<engine::text::TextSystem> system_;
};

}  // namespace text_test
