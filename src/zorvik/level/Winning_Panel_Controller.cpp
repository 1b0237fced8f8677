/*
 * Runs the end of a won level as a timed sequence. Activate starts the winning routine, which
 * pauses the play timer, has CalculateScore update and save the record, then reveals stars, score,
 * video offer and answers in steps. CalculateScore leaves its result in Data_Vault::tempLevel,
 * where the routine reads what to display. The routines hold a handle and fetch the panel from it
 * again after waiting, since it may be gone by then. The running flags keep a second start from
 * overlapping the first, and closeNow clears them.
 */
#include "zorvik/level/Winning_Panel_Controller.h"

#include <algorithm>
#include <chrono>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/core/SceneRequests.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/RewardedVideoFlow.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/ScorePanel_Controller.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/RateGame_Panel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace {

// Numbers in the record are kept as text; when parseWhole yields nothing the fallback is used, so
// an unset star count or score counts as 0.
int parsed(const std::optional<std::string>& text, int fallback = 0) {
  auto v = LivesArithmetic::parseWhole(text);
  return v ? static_cast<int>(*v) : fallback;
}

}  // namespace

void Winning_Panel_Controller::describe(engine::ComponentTypeBuilder<Winning_Panel_Controller>& type) {
  using W = Winning_Panel_Controller;
  type.field("filledStars", &W::filledStars)
      .method("Activate", &W::Activate)
      .method("CalculateScore", &W::CalculateScore)
      .method("Home_Action", &W::Home_Action)
      .method("Reload_Action", &W::Reload_Action)
      .method("FreeDiamonds_Action", &W::FreeDiamonds_Action)
      .method("FB_Share", &W::FB_Share);
}

void Winning_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers._Winning_Panel_Controller = this;
  engine::SceneObject& root = object();
  loadingWindow = PanelParts::child(root, "loadingWindow");
  scoreWindow = PanelParts::child(root, "scoreWindow");
  gameFinishedMsgPanel = PanelParts::child(root, "gameFinishedMsgPanel");
  answersPanel = PanelParts::child(root, "answersPanel");
  freeDiamondsPanel = PanelParts::child(root, "freeDiamondsPanel");
  freeDiamondsBtn = PanelParts::button(PanelParts::child(root, "freeDiamondsBtn").get());
  // The stars show by their fill, whatever kind of image the scene gave them.
  for (const auto& star : filledStars)
    if (star) star->type = engine::ui::Image::Type::Filled;
  levelCompletedTxt = UiTexts::find(&root, "levelCompletedTxt");
  loadingTxt = UiTexts::find(&root, "loadingTxt");
  scoreTxt = UiTexts::find(&root, "scoreTxt");
  freeDiamondsBtnTxt = UiTexts::find(&root, "freeDiamondsBtnTxt");
  newTagTxt = UiTexts::find(&root, "newTagTxt");
}

void Winning_Panel_Controller::start() {
  UiTexts::localize(levelCompletedTxt, "dKey_winningPanel_levelCompletedTxt", 30);
  UiTexts::localize(freeDiamondsBtnTxt, "dKey_buttonTxt_free50Diamonds", 27);
  UiTexts::localize(newTagTxt, "dKey_tagsTxt_new", 17);
}

void Winning_Panel_Controller::Activate() {
  Game_Manager* gm = Game_Manager::existing();
  // An open panel or an active loading panel swallows the request, so a win reported twice is
  // shown once.
  if (isOpen() || (gm && gm->Controllers.LoadingPanel && gm->Controllers.LoadingPanel->isActive())) return;
  const Level_Controller* level = Level_Controller::Instance();
  if (!level || level->ActiveLevelNumber < kTotalLevels) PanelParts::show(gameFinishedMsgPanel, false);
  if (_isMasterCoroutineRunning) return;  // the running one goes on
  _isMasterCoroutineRunning = true;
  startRoutine(winning(Self(this)));
}

engine::Routine Winning_Panel_Controller::winning(Self self) {
  Winning_Panel_Controller* c = self.get();
  Game_Manager* gm = Game_Manager::existing();
  Level_Controller* level = Level_Controller::Instance();
  if (!c) co_return;
  // Taken before the first wait, because the level object may be gone when the later steps need
  // its number.
  const int current = level ? level->ActiveLevelNumber : 0;
  if (gm) gm->_Timer_Manager.Pause_PlayTimer();
  if (level) level->Won_Flag = true;
  c->adswatched = false;  // a video watched on an earlier win does not count for this one
  PanelParts::show(c->answersPanel, false);
  // The text's parent is switched rather than the text, so whatever surrounds the score stays
  // hidden with it until the value is written.
  if (c->scoreTxt)
    if (engine::SceneObject* parent = c->scoreTxt->object().parent()) parent->setActive(false);
  PanelParts::show(c->freeDiamondsPanel, false);
  PanelParts::show(c->scoreWindow, false);
  PanelParts::show(c->loadingWindow, true);
  if (!c->_isAnimation_Controller_Added) c->Add_Animation_Controller();
  if (c->_Animations_Controller)
    c->_Animations_Controller->LoadPanel(UI_Panel_Animations_Controller::AddToActiveDialogs::Enabled, true,
                                         true);

  c->_dots = c->startRoutine(loadingDots(self));
  // For level 50 nothing is scored here, so the stars and score shown below are whatever tempLevel
  // already holds.
  if (current != kTotalLevels) c->CalculateScore();
  // loadingDots loops for as long as the panel lives and leaves its flag set, so both are settled
  // here; with the flag still up, the next win would get no dots.
  if (c->_dots.running()) c->stopRoutine(c->_dots);
  c->_isLoadingRunning = false;
  // Every star is emptied because fillStars touches just the earned ones: a two-star win after a
  // three-star one would otherwise keep the third lit.
  for (const auto& star : c->filledStars)
    if (star) star->fillAmount = 0;
  PanelParts::show(c->loadingWindow, false);
  PanelParts::show(c->scoreWindow, true);

  co_await fillStars(self, parsed(Data_Vault::tempLevel.stars));
  co_await engine::WaitRealSeconds{kStepSeconds};
  if (!(c = self.get())) co_return;
  UiTexts::fixed(c->scoreTxt,
                 UiTexts::text("dKey_msgTxt_score") + " : " + Data_Vault::tempLevel.score.value_or("0"), 27);
  if (c->scoreTxt)
    if (engine::SceneObject* parent = c->scoreTxt->object().parent()) parent->setActive(true);
  co_await engine::WaitRealSeconds{kStepSeconds};
  if (!(c = self.get())) co_return;
  // The offer appears, and costs its extra half second, just when a video is ready to play.
  if (RewardedVideoFlow::ready(RewardedVideoFlow::Video::Diamonds50)) {
    PanelParts::show(c->freeDiamondsPanel, true);
    PanelParts::setInteractable(c->freeDiamondsBtn, true);
    co_await engine::WaitRealSeconds{kStepSeconds};
    if (!(c = self.get())) co_return;
  }
  if (current == kTotalLevels) {
    PanelParts::show(c->gameFinishedMsgPanel, true);
    co_await engine::WaitRealSeconds{kStepSeconds};
    if (!(c = self.get())) co_return;
  }
  PanelParts::show(c->answersPanel, true);
  // Looked up again, as the pointer taken before the waits may be stale.
  if ((gm = Game_Manager::existing())) {
    if (ScorePanel_Controller* score = gm->Controllers.ScorePanel.get()) score->Update_Overall_Score();
    AnalyticsEvents::levelCompleted(*gm, current);
  }
  c->askForRating();
  // Up to this point shown() reports true through this flag, whether or not the panel counts as
  // open.
  c->_isMasterCoroutineRunning = false;
}

engine::Routine Winning_Panel_Controller::loadingDots(Self self) {
  Winning_Panel_Controller* c = self.get();
  if (!c || c->_isLoadingRunning) co_return;
  c->_isLoadingRunning = true;
  UiTexts::localize(c->loadingTxt, "dKey_winningPanel_loadingTxt", 27);
  // The localized text is kept without dots so that each step rebuilds the line instead of adding
  // to the last one.
  const std::string bare = c->loadingTxt ? c->loadingTxt->text : std::string();
  // n runs 1 to 5 and wraps, so the line shows 1, 2, 3, 4 and then no dots before starting over.
  for (int n = 1;; n = n % 5 + 1) {
    if (!(c = self.get())) co_return;
    if (c->loadingTxt) c->loadingTxt->text = bare + std::string(static_cast<std::size_t>(n % 5), '.');
    co_await engine::WaitRealSeconds{kDotSeconds};
  }
}

engine::Routine Winning_Panel_Controller::fillStars(Self self, int stars) {
  Winning_Panel_Controller* c = self.get();
  if (!c || c->_isRunning) co_return;
  c->_isRunning = true;
  // Negative counts become 0 before the cast to an unsigned type, and the result is capped by the
  // images present: 3 stars with 2 images fill 2.
  const std::size_t count = std::min(c->filledStars.size(), static_cast<std::size_t>(std::max(stars, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    engine::ComponentHandle<engine::ui::Image> star = c->filledStars[i];
    double elapsed = 0;
    // The small slack keeps rounding in the summed frame times from costing one more frame when
    // the sum lands a hair under half a second.
    while (star && elapsed + 1e-9 < kStarSeconds) {
      co_await engine::NextFrame{};
      if (!star) break;
      // Unscaled time keeps the fill at its normal pace when the world's time scale is changed.
      elapsed += star->world().time().unscaledDeltaTime();
      star->fillAmount = static_cast<float>(std::clamp(elapsed / kStarSeconds, 0.0, 1.0));
    }
    if (star) star->fillAmount = 1;
    if (!(c = self.get())) co_return;
  }
  c->_isRunning = false;
}

// Each lost life costs an equal part of 1000 points, while stars go by the number of lives lost.
// With maxLives 5 the step is 200: 2 lost give 3 stars and 600 points, 5 lost give 1 star and a
// raw 0, raised to 30. On level 50 the step drops to 40, so 10 lost still give 3 stars and 600.
// Negative losses count as none, and a maxLives below 1 is taken as 1 to avoid dividing by zero.
Winning_Panel_Controller::Result Winning_Panel_Controller::scoreFor(int level, int lostLives, int maxLives) {
  const int L = std::max(lostLives, 0);
  Result r;
  int step = 1000 / std::max(maxLives, 1);
  r.stars = L <= 2 ? 3 : L <= 4 ? 2 : 1;
  // The castle is long: it forgives more lost lives.
  if (level == kTotalLevels) {
    step /= 5;
    r.stars = L <= 10 ? 3 : L < 30 ? 2 : 1;
  }
  r.score = 1000 - L * step;
  if (r.score <= 0) r.score = 30;
  return r;
}

void Winning_Panel_Controller::CalculateScore() {
  Game_Manager* gm = Game_Manager::existing();
  const int n = level_names::levelNumberOf(level_names::activeSceneName(world())).value_or(0);
  playerDataClass& record = Data_Vault::playerData;
  // levelDetails is indexed by n - 1 below, so a scene that is no level (n is 0) or one beyond the
  // record must stop here, before anything is changed.
  if (n < 1 || n > static_cast<int>(record.levelDetails.size())) {
    engine::log::error(
        "Winning_Panel_Controller : \nthe scene is not a level of the record; nothing is scored");
    return;
  }
  const LivesPanel_Controller* lives = gm ? gm->Controllers.LivesPanel.get() : nullptr;
  const int L = lives ? lives->lostLives_inCurrentLevel : 0;

  // Winning a level opens the one after it; a replay of an earlier level opens nothing.
  const int latest = parsed(record.latestUnlockedLevel, 1);
  if (latest < kTotalLevels) {
    // With level 7 the latest, winning 7 unlocks 8, while winning 3 gives max(7, 4) = 7 and
    // changes nothing. The cap keeps a win of level 50 from unlocking 51.
    const int unlocked = std::min(std::max(latest, n + 1), kTotalLevels);
    if (unlocked > latest) {
      record.latestUnlockedLevel = std::to_string(unlocked);
      // The first levels of the later tens, and level 50, set a different status from an ordinary
      // unlock; when nothing is unlocked the status stays as it was.
      const bool opensChapter =
          unlocked == 11 || unlocked == 21 || unlocked == 31 || unlocked == 41 || unlocked == 50;
      Data_Vault::tempLevel.Status = opensChapter ? "Return" : "Winning";
    }
  }
  const Result result = scoreFor(n, L, LivesArithmetic::maxLives(Data_Vault::constants));
  LevelClass& entry = record.levelDetails[static_cast<std::size_t>(n - 1)];
  const int storedStars = parsed(entry.stars);
  // The record keeps the best result, and the total moves by the difference alone: going from 1
  // star to 3 turns an overall 20 into 22, so replays are not counted twice.
  if (storedStars < result.stars) {
    entry.stars = std::to_string(result.stars);
    record.overallStars = std::to_string(parsed(record.overallStars) + result.stars - storedStars);
  }
  const int storedScore = parsed(entry.score);
  // Compared separately from the stars, since a win can better the score and keep the same star
  // count.
  if (result.score > storedScore) {
    entry.score = std::to_string(result.score);
    record.overallScore = std::to_string(parsed(record.overallScore) + result.score - storedScore);
  }
  // A missing date and a stored "0" both mean not yet completed; once a date is set, later wins
  // leave it.
  if (entry.firstCompletion_dateTime.value_or("0") == "0" && gm)
    entry.firstCompletion_dateTime = DateTimeText::format(gm->CommonMethods.LiveDateTime());
  // The panel shows this win's own result, even where the record kept a better one.
  Data_Vault::tempLevel.stars = std::to_string(result.stars);
  Data_Vault::tempLevel.score = std::to_string(result.score);
  // Saved last, so the unlock, totals and completion date go out together.
  if (gm && gm->StorageManager)
    gm->StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
}

void Winning_Panel_Controller::askForRating() {
  Game_Manager* gm = Game_Manager::existing();
  const Level_Controller* level = Level_Controller::Instance();
  // No rating is asked for before level 3.
  if (!gm || !level || level->ActiveLevelNumber < 3) return;
  const RateGameClass& rate = Data_Vault::playerData.fileLog.rateGame;
  // A status of "1" ends the asking for good as far as this panel goes.
  if (rate.status.value_or("0") == "1") return;
  if (const auto last = DateTimeText::parse(rate.lastRequestDateTime.value_or(""))) {
    // The pause grows by two days per count: a counter of 3 means six days after the last request.
    // If no last date can be parsed, the player is asked without a wait.
    const auto due = *last + std::chrono::days(2 * parsed(rate.counter));
    if (due > gm->CommonMethods.LiveDateTime()) return;
  }
  if (RateGame_Panel_Controller* rate = gm->Controllers._RateGame_Panel_Controller.get())
    rate->Activate();
  else
    engine::log::warn("Winning_Panel_Controller : \nno rating panel to ask with");
}

void Winning_Panel_Controller::closeNow() {
  Panel_Controller::closeNow();
  // A routine cut off midway does not reach the line that clears its flag, and a master flag left
  // set would make the next Activate return without showing anything.
  _isRunning = _isMasterCoroutineRunning = _isLoadingRunning = _isFreeDiamondsIEnumRunning = false;
}

void Winning_Panel_Controller::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Enabled,
                                        true);
}

void Winning_Panel_Controller::Home_Action() {
  // Presses are ignored until the panel's animation controller counts as loaded; the other buttons
  // have the same gate.
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  if (Game_Manager* gm = Game_Manager::existing()) SceneRequests::goHome(*gm, adswatched);
  Close_Panel();
}

void Winning_Panel_Controller::Reload_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  if (Game_Manager* gm = Game_Manager::existing()) SceneRequests::reloadCurrentLevel(*gm);
  Close_Panel();
}

void Winning_Panel_Controller::FreeDiamonds_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  if (!RewardedVideoFlow::ready(RewardedVideoFlow::Video::Diamonds50)) {
    RewardedVideoFlow::toast("Ad not ready yet");
    return;
  }
  // One offer at a time: the flag stays up until the done callback lowers it.
  if (_isFreeDiamondsIEnumRunning) return;
  _isFreeDiamondsIEnumRunning = true;
  Self self(this);
  RewardedVideoFlow::Offer offer;
  offer.video = RewardedVideoFlow::Video::Diamonds50;
  // Captures nothing from the panel, so the diamonds can be granted even if the panel is gone by
  // then.
  offer.grant = [] {
    RewardedVideoFlow::grantDiamonds(Winning_Panel_Controller::kFreeDiamonds, "Winning_Panel_Controller");
  };
  offer.secondsAfterGrant = 2;
  // The callbacks get their own copy of the button handle, so they need not reach it through the
  // panel.
  const engine::ComponentHandle<engine::ui::Button> button = freeDiamondsBtn;
  offer.busy = [button] { PanelParts::setInteractable(button, false); };
  offer.granted = [self] {
    Game_Manager* gm = Game_Manager::existing();
    if (DiamondsPanel_Controller* panel = gm ? gm->Controllers.DiamondsPanel.get() : nullptr)
      PanelParts::show(panel->rewardLoadingCircle, false);
    if (Winning_Panel_Controller* c = self.get()) {
      // Must be set before Home_Action, which hands it to goHome.
      c->adswatched = true;
      c->Home_Action();
    }
  };
  offer.done = [self, button] {
    // The button comes back just when another video is ready.
    PanelParts::setInteractable(button, RewardedVideoFlow::ready(RewardedVideoFlow::Video::Diamonds50));
    if (Winning_Panel_Controller* c = self.get()) c->_isFreeDiamondsIEnumRunning = false;
  };
  startRoutine(RewardedVideoFlow::run(std::move(offer)));
}
