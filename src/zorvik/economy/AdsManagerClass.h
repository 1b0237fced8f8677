#pragma once
// The game-facing side of advertising: which ads may show now (the SDK has one and the
// pacing since the last display has passed), interstitials on the way back to the map, and
// the rewarded videos behind the reward offers.
//
// A rewarded video is credited to the offer that showed it, never to whichever offer looks
// next: showing one gives a ticket, and only that ticket can claim the finished video. When
// the offer's flow is gone before the video finishes (its panel closed, the scene changed),
// the video is still paid, through the reward the flow handed over with the show.
#include <functional>
#include <string>
#include <vector>

#include "zorvik/data/DateTimeText.h"

class Game_Manager;

class AdsManagerClass {
 public:
  enum class interstitialAdStatus {
    Null = 0,
    Clicked = 1,
    Cancelled = 2,
    Failed = 3,
    Closed = 4,
    Watched = 5
  };
  enum class rewardedVideoAdStatus { Null = 0, Clicked = 1, Watched = 2, Failed = 3, Closed = 4 };
  using Ticket = int;  // 0: no video was shown
  using Reward = std::function<void()>;

  interstitialAdStatus _interstitialAdStatus = interstitialAdStatus::Null;
  rewardedVideoAdStatus _rewardedVideoAdStatus = rewardedVideoAdStatus::Null;
  DateTimeText::Seconds latestRewardedVidoDisplay_DateTime;
  DateTimeText::Seconds latestInterstitialAdDisplay_DateTime;

  // Both pacing clocks start now; listens to the SDK layer's finished and closed reports.
  explicit AdsManagerClass(Game_Manager& manager);

  bool isInterstitialReady(const std::string& placementName);
  bool isRewardedVideoReady(const std::string& placementName);
  void ShowAvailableInterstitial(const std::string& placementId);

  // Each shows a rewarded video for its placement when one is ready and returns its ticket
  // (0 when none was shown). `creditLater` is the offer's reward without its panel: it is
  // paid when the video finishes after the flow gave the ticket back.
  Ticket ShowAvailableRewardedVideo_FreeEgg(Reward creditLater);
  Ticket ShowAvailableRewardedVideo_FreeTime(Reward creditLater);
  Ticket ShowAvailableRewardedVideo_15Diamonds(Reward creditLater);
  Ticket ShowAvailableRewardedVideo_50_Diamonds(Reward creditLater);

  // True once when the video of `ticket` has been watched to its end: the caller grants
  // the reward. Any other ticket, or the same one again, is false.
  bool claimWatched(Ticket ticket);
  // The flow is done with `ticket`: a video it did not claim is paid through its
  // `creditLater` when it has finished or when it finishes.
  void release(Ticket ticket);
  // Videos shown whose reward is not settled yet.
  std::size_t pendingVideos() const { return _shows.size(); }

  void shutdown();

 private:
  struct Show {
    Ticket ticket = 0;
    std::string placement;
    Reward creditLater;
    bool finished = false;
    bool released = false;
  };
  Ticket showRewarded(const std::string& placement, Reward creditLater);
  bool pacingPassed(const DateTimeText::Seconds& latest, const std::string& minutesText) const;
  void videoFinished();
  void videoClosed();
  void settle(std::size_t index);
  DateTimeText::Seconds now() const;

  Game_Manager& _manager;
  std::vector<Show> _shows;
  Ticket _showing = 0;  // the video on screen, if one is
  Ticket _lastTicket = 0;
};

// Gives a flow's ticket back when the flow ends, however it ends (a routine stopped with
// its panel destroys its frame, and this with it).
class RewardedVideoTicket {
 public:
  RewardedVideoTicket() = default;
  explicit RewardedVideoTicket(AdsManagerClass::Ticket ticket) : _ticket(ticket) {}
  RewardedVideoTicket(const RewardedVideoTicket&) = delete;
  RewardedVideoTicket& operator=(const RewardedVideoTicket&) = delete;
  ~RewardedVideoTicket();
  AdsManagerClass::Ticket get() const { return _ticket; }

 private:
  AdsManagerClass::Ticket _ticket = 0;
};
