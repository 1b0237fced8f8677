#pragma once
// A level under the interface scene with the advertising stand-in in a chosen mode: ads
// load after half a second, a shown video counts down `adSeconds` of real time.
#include <fstream>
#include <memory>

#include "EndPanelsFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalAdMediation.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/economy/AdsManagerClass.h"
#include "zorvik/services/APPODEALManagerClass.h"

namespace zorvik_test {

class ExtrasAdsFixture : public EndPanelsFixture {
 public:
  static constexpr double kAdSeconds = 3;

 protected:
  LevelSession& openWithAds(StandInMode mode, const std::string& level = "") {
    LevelSession& s = level.empty() ? openLevel() : open(level);
    AdSettings settings;
    settings.behaviour.mode = mode;
    settings.behaviour.delaySeconds = 0.5;
    settings.adSeconds = kAdSeconds;
    auto made = std::make_unique<LocalAdMediation>(s.engine(), settings);
    ads_ = made.get();
    s.engine().addSystem(std::move(made));
    gm().APPODEALManager->Initialize();
    seconds(1);
    return s;
  }
  AdsManagerClass& adsManager() { return *gm().AdsManager; }
  // Frames until a video is up (at most 5 s); whether one is.
  bool videoUp() {
    return runUntil([&] { return ads_->isShowing(); }, 300);
  }
  // Watches the video on screen to its end and closes it.
  void watchToTheEnd() {
    seconds(kAdSeconds + 0.2);
    ads_->overlay().press("Close");
  }
  void closeEarly() {
    seconds(0.5);
    ads_->overlay().press("Close");
  }

  // The record as saved in the player file now.
  playerDataClass saved() {
    auto bytes = engine::atomic_file::read((scratch_ / "data" / "playerFile.dat").string());
    auto record = bytes ? PlayerFileReader::decode(*bytes).record : std::nullopt;
    return record ? *record : playerDataClass{};
  }

  // An empty world map the loading panel can go home to.
  void addWorldMap() {
    std::ofstream(scratch_ / "levels" / "World_Map.json") << R"({"objects":[]})";
    auto& scenes = session_->engine().scenes();
    scenes.addFolder((scratch_ / "levels").string());
    auto list = scenes.buildList();
    list.push_back("World_Map");
    scenes.setBuildList(list);
  }
  std::string activeScene() { return session_->engine().scenes().activeSceneName(); }

  // A toast with this text is on screen.
  bool toastShown(const std::string& text) {
    engine::SceneObject* holder = world().findByPath("GameCanvas/ToastPanel/messagesHolder");
    if (!holder) return false;
    for (engine::SceneObject* t : holder->children())
      if (auto* msg = t->findDescendant("msgTxt"))
        if (auto* w = msg->getComponent<engine::ui::Text>(); w && w->text == text) return true;
    return false;
  }

  LocalAdMediation* ads_ = nullptr;
};

}  // namespace zorvik_test
