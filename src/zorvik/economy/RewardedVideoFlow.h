#pragma once
// The one shape of every reward offer (a life, more time, diamonds): the offer goes busy,
// the please-wait panel shows, the video plays, five checks a second apart look for the
// end of that video; a watched video grants the reward and says so, anything else asks
// for the video to be watched. The flow is a routine of the offer's panel.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"

class RewardedVideoFlow {
 public:
  enum class Video { FreeEgg, FreeTime, Diamonds15, Diamonds50 };
  static constexpr int kChecks = 5;

  struct Offer {
    Video video = Video::FreeEgg;
    // The reward itself: the record changed and saved, the displays refreshed. Also given
    // when the video finishes after the flow is gone, so it must not need the panel.
    std::function<void()> grant;
    std::string toastKey = "dKey_msgTxt_rewardAdded";
    double secondsAfterGrant = 1;
    bool checkFrameLater = true;    // each check one frame after its second
    std::function<void()> busy;     // at the start: the offer's button off
    std::function<void()> granted;  // after the reward's wait (close, go home, start the level)
    std::function<void()> done;     // at the end, watched or not: the button back when ready
  };

  static engine::Routine run(Offer offer);
  // Whether a video for the offer could show now.
  static bool ready(Video video);
  static std::string placementOf(Video video);
  static void toast(const std::string& message);
  // A diamonds reward, with or without its panel on screen: the balance up by `amount`,
  // saved, and the diamonds display refreshed. `owner` names the caller in the log.
  static void grantDiamonds(int amount, const char* owner);
};
