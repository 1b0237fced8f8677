// The stand-ins' settings (file and flags) and the expansion-file downloader's three modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/ContentFixture.h"
#include "platform/assetdelivery/AssetDeliverySettings.h"
#include "platform/assetdelivery/LocalExpansionFileService.h"

namespace {

using namespace zorvik_test;

class AssetDeliveryStandInTest : public ContentFixture {};

TEST_F(AssetDeliveryStandInTest, SettingsComeFromTheDataFolderThenFromFlags) {
  AssetDeliverySettings defaults;
  defaults.packFolder = "/default/packs";
  EXPECT_EQ(AssetDeliverySettings::load(data(), defaults).packFolder, "/default/packs")
      << "no file: defaults";

  writeBytes(data() + "/standIns.json",
             R"({"assetDelivery": {"mode": "fails", "delaySeconds": 2.5, "failError": "InsufficientStorage",
                                   "packFolder": "/packs"}})");
  AssetDeliverySettings s = AssetDeliverySettings::load(data(), defaults);
  EXPECT_EQ(s.mode, StandInMode::Fails);
  EXPECT_DOUBLE_EQ(s.delaySeconds, 2.5);
  EXPECT_EQ(s.failError, AssetDeliveryErrorCode::InsufficientStorage);
  EXPECT_EQ(s.packFolder, "/packs");

  EXPECT_TRUE(s.applyFlag("--asset-delivery=silent"));
  // Zero is accepted and -1 below is refused, so the lowest valid delay is zero itself.
  EXPECT_TRUE(s.applyFlag("--asset-delivery-delay=0"));
  EXPECT_EQ(s.mode, StandInMode::Silent);
  EXPECT_DOUBLE_EQ(s.delaySeconds, 0);
  // A flag that belongs to something else returns false just as a bad value does, so the result
  // alone does not tell them apart.
  EXPECT_FALSE(s.applyFlag("--level"));
  LogCapture log;
  EXPECT_FALSE(s.applyFlag("--asset-delivery=sometimes"));
  EXPECT_FALSE(s.applyFlag("--asset-delivery-delay=-1"));
  EXPECT_EQ(s.mode, StandInMode::Silent) << "a bad value changes nothing";

  // An unknown mode and a text where a number belongs both fall back to the defaults. Loading also
  // replaces the whole object, so the Silent set by the flag is gone.
  writeBytes(data() + "/standIns.json", R"({"assetDelivery": {"mode": "often", "delaySeconds": "soon"}})");
  s = AssetDeliverySettings::load(data(), defaults);
  EXPECT_EQ(s.mode, StandInMode::Answers);
  EXPECT_DOUBLE_EQ(s.delaySeconds, 0.5);
  EXPECT_TRUE(log.hasError({"unknown mode \"often\""}));
}

TEST_F(AssetDeliveryStandInTest, TheExpansionFileArrivesFailsOrNeverComes) {
  writeBytes(served() + "/main.obb", "expansion");
  struct Case {
    StandInMode mode;
    LocalExpansionFileService::FetchState state;
    bool present;
  };
  using S = LocalExpansionFileService::FetchState;
  for (const Case& c : {Case{StandInMode::Answers, S::Done, true}, Case{StandInMode::Fails, S::Failed, false},
                        Case{StandInMode::Silent, S::Fetching, false}}) {
    SCOPED_TRACE(standInModeName(c.mode));
    AssetDeliverySettings settings;
    settings.mode = c.mode;
    settings.delaySeconds = 1;
    settings.expansionSource = served() + "/main.obb";
    // One folder per mode: in a shared one, the file delivered by the first case would already be
    // present in the next two.
    settings.expansionFolder = data() + "/obb/" + standInModeName(c.mode);
    auto& obb = engine_->addSystem(std::make_unique<LocalExpansionFileService>(*engine_, settings));
    EXPECT_TRUE(obb.storageAvailable());
    EXPECT_FALSE(obb.mainFilePresent());
    obb.fetch();
    // Half a second is inside the one-second delay; the further second below brings the total to
    // 1.5, past it.
    engine_->runGameSeconds(0.5);
    EXPECT_EQ(obb.state(), S::Fetching) << "not before the delay";
    engine_->runGameSeconds(1);
    EXPECT_EQ(obb.state(), c.state);
    EXPECT_EQ(obb.mainFilePresent(), c.present);
    if (c.present) {
      EXPECT_EQ(readBytes(obb.mainPath()), "expansion");
    }
    if (c.state == S::Failed) {
      EXPECT_EQ(obb.error(), "NetworkError");
    }
  }
  AssetDeliverySettings noStorage;
  // These settings name no expansion folder, and without one the service reports no storage.
  EXPECT_FALSE(LocalExpansionFileService(*engine_, noStorage).storageAvailable());
}

}  // namespace
