// The stand-ins' own screens drawn by the real renderer offscreen: the sign-in question
// and a rewarded video's overlay, written as PNGs under the build folder for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/gameservices/LocalGameServices.h"
#include "zorvik/core/InstallModules.h"

namespace {

class StandInScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() / ("zorvik-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data_);
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    options.paths.persistentDataPath = data_.string();
    engine_ = std::make_unique<engine::Engine>(options, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    ModuleOptions modules;
    modules.physics = false;
    modules.animations = false;
    modules.audio = false;
    modules.game = false;
    modules.webRequests = false;
    modules.renderer.mode = engine::Renderer::Mode::Offscreen;
    renderer_ = installModules(*engine_, modules).renderer;
  }
  void TearDown() override {
    engine_.reset();
    std::filesystem::remove_all(data_);
  }
  std::string shot(const std::string& name) {
    const char* build = std::getenv("ZORVIK_BUILD_DIR");
    const std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    EXPECT_TRUE(renderer_->screenshot(path));
    std::printf("screenshot: %s\n", path.c_str());
    return path;
  }
  // The pixel at (x, y) of the last frame.
  std::array<int, 3> pixel(int x, int y) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer_->readPixels(rgba, w, h));
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Renderer* renderer_ = nullptr;
};

TEST_F(StandInScreensTest, TheSignInQuestionAndTheRewardedVideoOverlay) {
  if (!renderer_ || renderer_->mode() != engine::Renderer::Mode::Offscreen)
    GTEST_SKIP() << "no offscreen context";
  GameServicesSettings gs;
  gs.behaviour.delaySeconds = 0;
  gs.userName = "Zoë Ålander";
  auto& services = engine_->addSystem(std::make_unique<LocalGameServices>(*engine_, gs));
  services.activate(false);
  services.authenticate(false, {});
  engine_->runFrames(3);
  ASSERT_TRUE(services.dialog().isOpen());
  const std::string signIn = shot("sign-in-dialog.png");
  EXPECT_TRUE(std::filesystem::file_size(signIn) > 1000);
  EXPECT_GT(pixel(60, 400)[0], 200) << "the light frame in the middle of the screen";
  EXPECT_LT(pixel(10, 20)[0], 120) << "the dimmed screen around it";
  services.dialog().press("No");

  AdSettings ads;
  ads.behaviour.delaySeconds = 0;
  ads.adSeconds = 5;
  auto& mediation = engine_->addSystem(std::make_unique<LocalAdMediation>(*engine_, ads));
  mediation.initialize("0123456789abcdef0123456789abcdef0123456789abcdef", false, true, true);
  engine_->runFrames(2);
  ASSERT_TRUE(mediation.show(AdType::RewardedVideo, "freeEgg"));
  engine_->runFrames(60 * 2);
  EXPECT_EQ(mediation.overlay().message(), "Rewarded video (freeEgg)\n3 s");
  const std::string overlay = shot("rewarded-video-overlay.png");
  EXPECT_TRUE(std::filesystem::file_size(overlay) > 1000);
  EXPECT_EQ(engine_->time().timeScale(), 0) << "the game stands still behind it";
  const auto corner = pixel(10, 950);
  EXPECT_GT(corner[2], corner[0]) << "the ad covers the whole screen";
}

}  // namespace
