// The bundle system in a running engine: a bundle is fetched once into the cache, a later
// engine on the same data folder loads it from disk without fetching, and a loaded
// bundle's scenes and templates load by name. What fails a check is neither cached nor
// loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "bundles/BundleTestSupport.h"
#include "engine/bundles/BundleSystem.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/log/Log.h"
#include "engine/net/WebAddress.h"
#include "net/NetFixture.h"

namespace {

using namespace engine;
using zorvik_test::TempFolder;

// The scene places Bowl_1 from the template, and the child exists in the template alone. Finding
// Bowl_1/The_Bowl_With_Colliders therefore proves that both were loaded and joined.
const std::string kScene = R"({"objects":[{"name":"Ground"},{"name":"Bowl_1","template":"Bowl"}]})";
const std::string kTemplate = R"({"name":"Bowl","children":[{"name":"The_Bowl_With_Colliders"}]})";

// A headless engine with web requests and bundles, its cache in `data`.
struct BundleEngine : zorvik_test::NetFixture {
  BundleSystem* bundles = nullptr;
  // The cache lives under the data folder, so two engines given the same folder share what was
  // fetched.
  explicit BundleEngine(const std::string& data) {
    bundles = &engine->addSystem(std::make_unique<BundleSystem>(*engine, data + "/bundles"));
  }
  // Keeps the engine running until the request is done, whether it succeeded or was refused;
  // callers check the outcome themselves.
  std::shared_ptr<BundleRequest> fetch(BundleRequestDef def) {
    auto r = bundles->request(std::move(def));
    EXPECT_TRUE(runUntil([&] { return r->isDone(); }));
    return r;
  }
};

// One temporary folder stands in for the server, reached through a file address, and another holds
// the cache. Both are new for each test, and `bytes` keeps the good archive even when a test
// replaces the served file.
class BundleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BundleWriter writer("chapter_1");
    std::string error;
    ASSERT_TRUE(writer.addScene("Level_1", kScene, error));
    ASSERT_TRUE(writer.addTemplate("Bowl", kTemplate, error));
    ASSERT_TRUE(writer.write(server.file("chapter_1"), error)) << error;
    bytes = zorvik_test::readBytes(server.file("chapter_1"));
  }
  // The expectation is always computed from the good bytes, not from what the server folder holds
  // at that moment.
  BundleRequestDef def() const {
    return {web_address::fromFilePath(server.file("chapter_1")),
            zorvik_test::expectationOf("chapter_1", bytes, 3),
            {},
            30};
  }
  TempFolder server;
  TempFolder data;
  std::string bytes;
};

TEST_F(BundleSystemTest, FetchedOnceThenLoadedFromTheCache) {
  {
    // The first engine is gone at the end of this block, so the second has nothing but the files
    // on disk to go by.
    BundleEngine first(data.path.string());
    auto r = first.fetch(def());
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_FALSE(r->fromCache());
    EXPECT_TRUE(first.bundles->cache().contains("chapter_1", 3));
  }
  std::filesystem::remove(server.file("chapter_1"));  // the server has nothing any more
  BundleEngine second(data.path.string());
  // This calls request() directly instead of fetch(), so no frame runs in between: the cached
  // bundle must be ready when the call returns.
  auto r = second.bundles->request(def());
  ASSERT_TRUE(r->isDone()) << "a cached bundle is there at once";
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_TRUE(r->fromCache());
  EXPECT_FALSE(r->downloaded());
  EXPECT_EQ(second.net->inFlightCount(), 0);
}

TEST_F(BundleSystemTest, AnotherVersionIsAnotherBundle) {
  BundleEngine e(data.path.string());
  ASSERT_TRUE(e.fetch(def())->succeeded());
  BundleRequestDef next = def();
  // The archive served is the same; just the expected version differs. It must be downloaded again
  // and stored beside version 3, not in its place.
  next.expected.version = 4;
  auto r = e.fetch(next);
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_TRUE(r->downloaded());
  EXPECT_TRUE(e.bundles->cache().contains("chapter_1", 3));
  EXPECT_TRUE(e.bundles->cache().contains("chapter_1", 4));
}

TEST_F(BundleSystemTest, LoadedScenesAndTemplatesLoadByName) {
  BundleEngine e(data.path.string());
  EXPECT_FALSE(e.engine->scenes().canLoad("Level_1"));
  auto r = e.fetch(def());
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_FALSE(e.engine->scenes().canLoad("Level_1")) << "fetched is not yet loaded";
  // Fetching gives a bundle and add() makes its contents loadable by name. unload() takes that
  // away again, so canLoad() goes from false to true and back to false.
  ASSERT_TRUE(e.bundles->add(r->bundle()));
  EXPECT_FALSE(e.bundles->add(r->bundle())) << "the same name and version is loaded once";
  EXPECT_TRUE(e.engine->templates().has("Bowl"));
  ASSERT_TRUE(e.engine->scenes().loadScene("Level_1"));
  EXPECT_NE(e.engine->world().findByPath("Bowl_1/The_Bowl_With_Colliders"), nullptr);
  EXPECT_TRUE(e.bundles->unload("chapter_1", 3));
  EXPECT_FALSE(e.engine->scenes().canLoad("Level_1"));
}

TEST_F(BundleSystemTest, ADamagedCachedCopyIsFetchedAgain) {
  {
    BundleEngine first(data.path.string());
    ASSERT_TRUE(first.fetch(def())->succeeded());
  }
  // This second cache object is used purely to find out where the file lies on disk.
  const std::string cached = *BundleCache(data.path.string() + "/bundles").pathOf("chapter_1", 3);
  // Half an archive fits neither the expected size nor the digest. The cached copy has to be
  // checked before use, fetched again, and overwritten with the whole archive.
  zorvik_test::writeBytes(cached, bytes.substr(0, bytes.size() / 2));
  BundleEngine second(data.path.string());
  auto r = second.fetch(def());
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_TRUE(r->downloaded());
  EXPECT_EQ(zorvik_test::readBytes(cached), bytes);
}

TEST_F(BundleSystemTest, ARefusedDownloadIsNeitherCachedNorLoadable) {
  std::string tampered = bytes;
  // One flipped bit leaves the size right, so the refusal must name the SHA-256.
  tampered[tampered.size() / 3] ^= 0x20;
  zorvik_test::writeBytes(server.file("chapter_1"), tampered);
  BundleEngine e(data.path.string());
  log::setStderrEnabled(false);
  log::startCapture();
  auto r = e.fetch(def());
  auto logged = log::stopCapture();
  log::setStderrEnabled(true);
  EXPECT_EQ(r->outcome(), BundleRequest::Outcome::Refused);
  EXPECT_FALSE(r->bundle());
  // Bundle, version and reason have to stand together in one error entry; spread over several they
  // would not count.
  bool clearLine = false;
  for (const auto& entry : logged)
    clearLine |= entry.level == log::Level::Error &&
                 entry.message.find("chapter_1 version 3 refused") != std::string::npos &&
                 entry.message.find("SHA-256") != std::string::npos;
  EXPECT_TRUE(clearLine) << "the log says which bundle was refused and why";
  EXPECT_FALSE(e.bundles->cache().contains("chapter_1", 3));
  // The bundle's folder may remain, but it has to be empty.
  const auto folder = std::filesystem::path(*e.bundles->cache().pathOf("chapter_1", 3)).parent_path();
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no incoming or temporary file is left";
}

}  // namespace
