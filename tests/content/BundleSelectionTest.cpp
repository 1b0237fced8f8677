// The catalogue's rules: which bundles a level needs, the start content, keys, addresses,
// what a bundle must match, and totals past 4 GiB.
#include <gtest/gtest.h>

#include "zorvik/content/BundleSelection.h"

namespace {

// Builds a small catalogue by hand: one start bundle at version 2 with a recorded size of 100 and
// a digest, and five chapters at version 1 whose size "-1" stands for not recorded. The tests
// below rely on these exact values.
assetBundlesClass catalogue() {
  assetBundlesClass c;
  c.releaseUrl = "https://content.example/zorvik/android/assetBundles/728/";
  c.developmentUrl = "http://127.0.0.1:8728/dev/";
  c.startAssets = {{"start_data", "Start Data", "2", "100", std::string(64, 'a')}};
  for (int n = 1; n <= 5; ++n)
    c.otherAssets.push_back({"chapter_" + std::to_string(n), "Chapter " + std::to_string(n), "1", "-1"});
  // Appended after the loop, so it stands behind chapter_5 in the catalogue; the level 51 case
  // below expects it last for that reason.
  c.otherAssets.push_back({"chapter_2_extra", "Chapter 2 (more)", "1", "5"});
  return c;
}

std::vector<std::string> names(const std::vector<assetBundleClass>& list) {
  std::vector<std::string> out;
  for (const auto& b : list) out.push_back(b.fileName);
  return out;
}

TEST(BundleSelection, ALevelSelectsTheBundlesOfItsChapterNotYetPresent) {
  // Reports only chapter_3 at version 1 as present, which is why level 25 needs nothing and level
  // 51 leaves that chapter out.
  const auto present = [](const std::string& name, int version) {
    return name == "chapter_3" && version == 1;
  };
  struct Case {
    int level;
    std::vector<std::string> expected;
  };
  // Ten levels make a chapter: 10 still belongs to chapter_1, 11 starts chapter_2 and also brings
  // its extra bundle, and 25 falls in chapter_3. Level 51 lies past the fifth chapter and expects
  // every bundle not yet present, in catalogue order.
  for (const Case& c : {Case{1, {"chapter_1"}}, Case{10, {"chapter_1"}},
                        Case{11, {"chapter_2", "chapter_2_extra"}}, Case{25, {}}, Case{50, {"chapter_5"}},
                        Case{51, {"chapter_1", "chapter_2", "chapter_4", "chapter_5", "chapter_2_extra"}}})
    EXPECT_EQ(names(BundleSelection::forLevel(catalogue(), c.level, present)), c.expected)
        << "level " << c.level;
  // An empty predicate counts nothing as present, so the start bundle is selected. The next check
  // answers yes for version 2 only, the number held as text in the catalogue.
  EXPECT_EQ(names(BundleSelection::startContent(catalogue(), {})), std::vector<std::string>{"start_data"});
  EXPECT_TRUE(
      BundleSelection::startContent(catalogue(), [](const std::string&, int v) { return v == 2; }).empty());
}

TEST(BundleSelection, KeysAddressesAndVersions) {
  EXPECT_EQ(BundleSelection::bundleKey("chapter_1", 3), "chapter_1_3");
  EXPECT_EQ(BundleSelection::bundleUrl(catalogue(), "chapter_1", false),
            "https://content.example/zorvik/android/assetBundles/728/chapter_1");
  EXPECT_EQ(BundleSelection::bundleUrl(catalogue(), "chapter_1", true),
            "http://127.0.0.1:8728/dev/chapter_1");
  // A version must be all digits and at most 65535; a sign, a trailing letter or an empty text
  // gives no value instead of a partial number or zero.
  for (const auto& [text, version] :
       std::vector<std::pair<std::string, std::optional<int>>>{{"0", 0},
                                                               {"65535", 65535},
                                                               {"65536", std::nullopt},
                                                               {"-1", std::nullopt},
                                                               {"1a", std::nullopt},
                                                               {"", std::nullopt}})
    EXPECT_EQ(BundleSelection::parseVersion(text), version) << '"' << text << '"';
}

TEST(BundleSelection, TheCatalogueSaysWhatABundleMustBe) {
  auto e = BundleSelection::expectationFor(catalogue(), "start_data", 2);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->sha256, std::string(64, 'a'));
  EXPECT_EQ(e->size, 100);
  EXPECT_EQ(BundleSelection::expectationFor(catalogue(), "chapter_1", 1)->size, -1) << "size not recorded";
  // Name and version must both match: start_data is listed, but at version 2 only.
  EXPECT_FALSE(BundleSelection::expectationFor(catalogue(), "start_data", 3))
      << "another version is not listed";
  EXPECT_FALSE(BundleSelection::expectationFor(catalogue(), "chapter_9", 1));
}

TEST(BundleSelection, TotalsCountIn64BitsAndLeaveUnknownSizesOut) {
  const std::int64_t big = 3'000'000'000;  // each past what a 32-bit count holds
  // The -1 is skipped, not added: 3,000,000,000 twice plus 5 gives 6,000,000,005, where adding it
  // would give one less.
  EXPECT_EQ(BundleSelection::totalSize({big, big, -1, 5}), 6'000'000'005);
  EXPECT_EQ(BundleSelection::totalSize({}), 0);
}

}  // namespace
