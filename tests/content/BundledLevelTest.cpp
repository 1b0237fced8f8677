// A level that reaches the game only through its bundles: with no level or template
// folder, the built start and chapter bundles are fetched over the file address, and the
// level then loads by name and is won with its recorded solution.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "bundles/BundleTestSupport.h"
#include "engine/bundles/BundleSystem.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequests.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/content/BundleSelection.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/DataFileReader.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/level/LevelSession.h"

namespace {

using namespace zorvik_test;
using Low = AssetBundleManager_Low_APIs;

std::string sourceDir() { return ZORVIK_REPO_DIR; }

// A session with web requests and bundles, its cache in the scratch data folder.
struct BundledSession {
  LevelSession session;
  engine::BundleSystem* bundles = nullptr;
  explicit BundledSession(const LevelSession::Options& o) : session(o) {
    engine::Engine& e = session.engine();
    e.addSystem(std::make_unique<engine::WebRequests>(e));
    bundles = &e.addSystem(std::make_unique<engine::BundleSystem>(e, o.dataDir + "/bundles"));
  }
};

TEST(BundledLevel, ALevelFromItsBundlesLoadsAndIsWon) {
  const auto scratch =
      std::filesystem::temp_directory_path() / ("zorvik-content-BundledLevel-" + std::to_string(::getpid()));
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "no-levels");
  LevelSession::Options o;
  o.levelsDir = (scratch / "no-levels").string();
  o.assetsDir = sourceDir() + "/assets";
  o.templateDirs = {sourceDir() + "/assets/templates"};  // the built-in ones only
  o.dataDir = (scratch / "data").string();

  std::string reason;
  auto catalogue =
      DataFileReader::parseAssetBundles(readBytes(builtContentDir() + "/assetBundles.json"), reason);
  ASSERT_TRUE(catalogue) << reason;
  catalogue->releaseUrl = engine::web_address::fromFilePath(builtContentDir() + "/");
  Data_Vault::assetBundles = *catalogue;
  auto wanted = BundleSelection::startContent(*catalogue, {});
  for (const auto& b : BundleSelection::forLevel(*catalogue, 1, {})) wanted.push_back(b);

  {  // A first start fetches the bundles the way the game does, on the manager.
    BundledSession first(o);
    EXPECT_FALSE(first.session.load("Level_1")) << "nothing to load before the bundles";
    std::vector<std::string> names, titles, urls;
    std::vector<int> versions;
    for (const auto& b : wanted) {
      names.push_back(b.fileName);
      titles.push_back(b.title);
      versions.push_back(*BundleSelection::parseVersion(b.version));
      urls.push_back(BundleSelection::bundleUrl(*catalogue, b.fileName, false));
    }
    Game_Manager* manager = Game_Manager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->startRoutine(Low::downloadAssetBundle(names, titles, versions, urls));
    for (int i = 0; i < 300 && Low::_isDownloadRunning; ++i) first.session.engine().runFrame();
    ASSERT_FALSE(Low::_isDownloadRunning);
    ASSERT_FALSE(Low::waitingForRetry) << Low::responseMessage;
    EXPECT_TRUE(first.session.load("Level_1"));
  }

  // The next start finds them in the cache before its first frame and plays the level.
  BundledSession next(o);
  for (const auto& b : wanted) {
    const int version = *BundleSelection::parseVersion(b.version);
    auto r = next.bundles->request({"file:///nowhere/" + b.fileName,
                                    *BundleSelection::expectationFor(*catalogue, b.fileName, version),
                                    {},
                                    30});
    ASSERT_TRUE(r->succeeded() && r->fromCache()) << r->error();
    next.bundles->add(r->bundle());
  }
  LevelSession& session = next.session;
  ASSERT_TRUE(session.load("Level_1"));
  EXPECT_EQ(session.loadErrors(), 0);
  auto solution = nlohmann::json::parse(readBytes(sourceDir() + "/levels/Level_1.solution.json"));
  std::vector<LevelTap> taps;
  for (const auto& t : solution["taps"]) taps.push_back({t["down"].get<int>(), t["up"].get<int>()});
  session.setTaps(taps);
  const int wonAt = solution["wonAtFrame"].get<int>();
  while (!session.won() && session.frame() < wonAt + 120) session.step();
  EXPECT_TRUE(session.won());
  Data_Vault::assetBundles = {};
  std::filesystem::remove_all(scratch);
}

}  // namespace
