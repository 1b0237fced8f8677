/*
 * Signs the player in to the game services, keeps the player record's cloud copy and reports
 * scores and achievements. SDK requests answer through callbacks; a routine that needs the result
 * shares an Answer with its callback and polls it once a second, up to kWaitSeconds. Callbacks
 * that use this object first test the weakly held _alive. SignInEnumerator ties the parts
 * together: it authenticates, loads the cloud copy, installs it or pushes the local record, and
 * then asks for a reload or signs out again.
 */
#include "zorvik/services/GPGManagerClass.h"

#include <charconv>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "platform/gameservices/IGameServices.h"
#include "zorvik/core/CoroutineWithDataClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/ui/SigningInStatusPanel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace {

// Passed with each open, whether for saving, loading or deleting. Conflicts are settled by play
// time, so the figure openAndCommit hands to commitUpdate decides which copy wins.
constexpr auto kStrategy = ConflictResolutionStrategy::UseLongestPlaytime;
constexpr auto kSource = DataSource::ReadCacheOrNetwork;

// The state an SDK callback leaves for a polling routine; shared so a late answer finds
// it (or nothing, once the routine ended).
struct Answer {
  // Separates silence from refusal: still false after the wait means that no answer came, while
  // true with ok false means that the request failed.
  bool returned = false;
  bool ok = false;
  // Filled only by the load during sign-in; empty also when the cloud holds no data.
  std::optional<std::string> bytes;
};

}  // namespace

GPGManagerClass::GPGManagerClass(Game_Manager& manager) : _manager(manager) {}
GPGManagerClass::~GPGManagerClass() = default;

// Looked up at each use instead of being kept, because the service may be absent or go away during
// a wait. Callers must test for null, and callbacks ask again.
IGameServices* GPGManagerClass::services() const { return _manager.world().service<IGameServices>(); }

std::string GPGManagerClass::userName() const {
  IGameServices* gs = services();
  return gs ? gs->userName() : std::string();
}

// The panel may not exist in the current scene; the message then goes to the log.
void GPGManagerClass::toast(const std::string& message) const {
  if (toastMessages_Panel_Controller* t = _manager.Controllers._toastMessages_Panel_Controller.get())
    t->toastMessage(message);
  else
    engine::log::warn("GPGManager : \nno toast panel for \"{}\"", message);
}

void GPGManagerClass::setBanImageShown(bool shown) const {
  // The options panel's sign-in warning image; when the panel is not there nothing shows.
  if (auto* options = _manager.Controllers.OptionsPanel_V2_Controller.getBase())
    if (engine::SceneObject* image = options->object().findDescendant("googlePlayBanImage"))
      image->setActive(shown);
}

// ---- sign-in ----

engine::Routine GPGManagerClass::Initialize() {
  engine::log::info("GPGManager : \nInitializing the game services");
  IGameServices* gs = services();
  if (!gs) {
    engine::log::warn("GPGManager : \nno game services on this device; staying signed out");
    co_return;
  }
  // Activation has to come before the sign-in request that AuthenticateCoroutine makes.
  gs->activate(CommonMethodsClass::isDevelopmentEnv());
  co_await engine::WaitFor{_manager.startRoutine(AuthenticateCoroutine())};
}

engine::Routine GPGManagerClass::AuthenticateCoroutine() {
  // A second call ends at once; it does not wait for the sign-in already under way.
  if (isAuthRunning) co_return;
  IGameServices* gs = services();
  if (!gs) co_return;
  isAuthRunning = true;
  auto answer = std::make_shared<Answer>();
  std::weak_ptr<bool> alive = _alive;
  // Only the routine owns the answer. Once it ends the weak pointer locks to null, so a late
  // callback writes to nothing.
  std::weak_ptr<Answer> weakAnswer = answer;
  gs->authenticate(true, [this, alive, weakAnswer](bool success) {
    if (alive.expired()) return;
    if (auto a = weakAnswer.lock()) a->returned = true;
    if (success) {
      IGameServices* s = services();
      engine::log::info("Authenticated. Hello, {} ({})", s ? s->userName() : "", s ? s->userId() : "");
      // Set even when the routine has stopped waiting: a success after twelve seconds still counts
      // as signed in.
      _gpgInitializedOk = true;
    } else {
      engine::log::warn("*** Failed to authenticate with ({})", success);
    }
  });
  // Ends on either outcome, since the callback sets returned for success and failure alike. At
  // most ten one-second waits hold up the boot.
  for (int check = 0; check < kWaitSeconds && !answer->returned; ++check) co_await engine::WaitRealSeconds{1};
  isAuthRunning = false;
}

engine::Routine GPGManagerClass::SignInEnumerator(std::string /*_nextMethod*/) {
  if (_isSignInEnumeratorRunning) co_return;
  // Both this flag and mWaitingForAuth must be cleared on every way out, or later sign-ins would
  // end at the test above.
  _isSignInEnumeratorRunning = true;
  _manager.mWaitingForAuth = true;
  // The panel is fetched anew for each use because a scene change during a wait can remove it.
  auto panel = [this]() -> SigningInStatusPanel_Controller* {
    return _manager.Controllers.SigningInStatusPanel.get();
  };
  if (auto* p = panel()) p->Activate();
  co_await engine::WaitRealSeconds{1};

  IGameServices* gs = services();
  // A session that is already open succeeds straight away, with no cloud copy read or pushed and
  // no reload.
  if (gs && gs->isAuthenticated()) {
    _gpgInitializedOk = true;
    if (auto* p = panel()) p->SignIn_Succeeded();
    _manager.mWaitingForAuth = false;
    _isSignInEnumeratorRunning = false;
    co_return;
  }
  if (!gs) {
    engine::log::warn("SignInEnumerator : \nAuthenticate Error : no game services on this device");
    if (auto* p = panel()) p->SignIn_Failed();
    _manager.mWaitingForAuth = false;
    _isSignInEnumeratorRunning = false;
    co_return;
  }
  std::weak_ptr<bool> alive = _alive;
  // A refusal is only logged. The routine below watches _gpgInitializedOk alone, so it learns of a
  // refusal by running out its ten seconds.
  gs->authenticate(false, [this, alive](bool success) {
    if (alive.expired()) return;
    if (success)
      _gpgInitializedOk = true;
    else
      engine::log::warn("SIGNING_IN Signin Failed. status: {}", success);
  });
  for (int check = 0; check < kWaitSeconds && !_gpgInitializedOk; ++check)
    co_await engine::WaitRealSeconds{1};

  // Tests the flag and not the loop counter, so a success that arrives during the last wait still
  // counts.
  if (_gpgInitializedOk) {
    // The cloud copy is read first: on a new device, or after a sign-out (which deletes the
    // local file), the local record is a fresh one, and pushing it would overwrite the
    // player's progress. Only when the cloud holds no copy is the local record pushed.
    auto answer = std::make_shared<Answer>();
    std::weak_ptr<Answer> weakAnswer = answer;
    // Moves the bytes into the shared answer, because the callback's own parameters are gone by
    // the time the routine resumes.
    Load_GooglePlay_GameData([weakAnswer](bool success, std::optional<std::string> bytes) {
      auto a = weakAnswer.lock();
      if (!a) return;
      a->returned = true;
      a->ok = success;
      a->bytes = std::move(bytes);
    });
    for (int check = 0; check < kWaitSeconds && !answer->returned; ++check)
      co_await engine::WaitRealSeconds{1};

    // At most one of the two becomes true. A readable cloud copy gives installed; a cloud without
    // data, or with a copy that cannot be installed, leads to a push; a failed read gives neither.
    bool installed = false, pushed = false;
    if (answer->ok && answer->bytes && !answer->bytes->empty() && _manager.StorageManager) {
      installed = _manager.StorageManager->InstallCloudCopy(*answer->bytes);
      if (!installed)
        engine::log::warn("SIGNING_IN the cloud copy cannot be read; the local record replaces it.");
    }
    // A push needs a read that succeeded. After a failed or unanswered read the cloud may still
    // hold progress, and the local record must not replace it.
    if (answer->ok && !installed) {
      CoroutineWithDataClass save(_manager, Save_GooglePlay_GameData_Coroutine(
                                                PlayerDataJson::toJson(Data_Vault::playerData), false));
      co_await engine::WaitFor{save.coroutine()};
      // The save routine yields one bool; a null pointer here means that no such result came out,
      // which counts as not pushed.
      const bool* ok = save.resultAs<bool>();
      pushed = ok && *ok;
      if (!pushed) engine::log::warn("SIGNING_IN Signin Failed. cant copy file to cloud.");
    } else if (!answer->ok) {
      engine::log::warn("SIGNING_IN Signin Failed. cant read the cloud copy.");
    }
    // Authentication alone is not enough: the sign-in succeeds only once the local record and the
    // cloud copy agree.
    if (installed || pushed) {
      setBanImageShown(false);
      if (auto* p = panel()) p->SignIn_Succeeded();
      // Leaves the success message on screen for a second before the reload starts.
      co_await engine::WaitRealSeconds{1};
      if (Loading_Panel_Controller* loading = _manager.Controllers.LoadingPanel.get())
        loading->Activate_ReloadPreparation();
      else
        engine::log::warn("GPGManager : \nno loading panel to reload the boot scene");
    } else {
      if (auto* p = panel()) p->SignIn_Failed();
      // Ends the session and clears _gpgInitializedOk, so the game does not go on as signed in
      // without a matching cloud copy, and the next attempt authenticates afresh.
      SignOut();
    }
  } else if (!gs->isAuthenticated()) {
    engine::log::warn("SIGNING_IN Signin Failed. waiting timed-out.");
    if (auto* p = panel()) p->SignIn_Failed();
  }
  _manager.mWaitingForAuth = false;
  _isSignInEnumeratorRunning = false;
}

// Clears the flag and shows the warning image even when no service is there to sign out of.
void GPGManagerClass::SignOut() {
  engine::log::info("GPGManager : \nSigning out...");
  if (IGameServices* gs = services()) gs->signOut();
  _gpgInitializedOk = false;
  setBanImageShown(true);
}

// ---- the cloud copy ----

void GPGManagerClass::openAndCommit(const std::string& data, std::function<void(bool)> done) {
  IGameServices* gs = services();
  if (!gs) {
    engine::log::error("GPGManager : \n Save_GooglePlay_GameData: no game services");
    if (done) done(false);
    return;
  }
  // The open and the commit answer one after the other, and this object may be destroyed before
  // either does, so both callbacks test this pointer first.
  std::weak_ptr<bool> alive = _alive;
  gs->openSavedGame(
      _savedGameFilename, kSource, kStrategy,
      [this, alive, data, done](SavedGameRequestStatus status, SavedGameMetadata meta) {
        if (alive.expired()) return;
        if (status != SavedGameRequestStatus::Success) {
          engine::log::warn(
              "GPGManager : \n Save_GooglePlay_GameData: Saved game open failed - status is : {}",
              savedGameStatusName(status));
          if (done) done(false);
          return;
        }
        const DateTimeText::Seconds now = _manager.CommonMethods.LiveDateTime();
        // Play time is the span since the record's creation, not time spent in the game: a record
        // created at 10:00 and saved at 12:30 counts two and a half hours. A missing or unreadable
        // creation date gives 0, and so does one later than now.
        double played = 0;
        if (auto created = DateTimeText::parse(Data_Vault::playerData.creationDateTime.value_or("")))
          played = std::max<double>(0, static_cast<double>((now - *created).count()));
        // Rounding down to the day gives midnight, and the remainder is the time of day. 14:05:30
        // becomes "14:05", five characters and the terminator, which fit the buffer.
        const auto day = std::chrono::floor<std::chrono::days>(now);
        const std::chrono::hh_mm_ss clock(now - day);
        char shortTime[8];
        std::snprintf(shortTime, sizeof shortTime, "%02d:%02d", static_cast<int>(clock.hours().count()),
                      static_cast<int>(clock.minutes().count()));
        IGameServices* s = services();
        if (!s) return;
        // The copy is UTF-8 JSON text: names in any script come back as written.
        s->commitUpdate(
            meta, played, std::string("Saved game at ") + shortTime, data,
            [alive, done](SavedGameRequestStatus committed, SavedGameMetadata) {
              if (alive.expired()) return;
              const bool ok = committed == SavedGameRequestStatus::Success;
              if (!ok)
                engine::log::warn("GPGManager : \n Save_GooglePlay_GameData: Writing saved game falied");
              // The result of the commit itself; a failed open has already reported false above.
              if (done) done(ok);
            });
      });
}

// Returns before anything is written. The caller gets no result, and a failure shows only in the
// log; use the coroutine below when the outcome matters.
void GPGManagerClass::Save_GooglePlay_GameData(const std::string& dataBytes, bool showDataSavedNotification) {
  std::weak_ptr<bool> alive = _alive;
  openAndCommit(dataBytes, [this, alive, showDataSavedNotification](bool ok) {
    if (!alive.expired() && ok && showDataSavedNotification) toast("Data saved to could successfully.\n");
  });
}

// The text is taken by value because the routine outlives the call that created it.
engine::Routine GPGManagerClass::Save_GooglePlay_GameData_Coroutine(std::string dataString,
                                                                    bool showDataSavedNotification) {
  auto answer = std::make_shared<Answer>();
  std::weak_ptr<Answer> weakAnswer = answer;
  std::weak_ptr<bool> alive = _alive;
  // Success is the commit's, not the open's: a commit that fails leaves no cloud copy.
  openAndCommit(dataString, [this, alive, weakAnswer, showDataSavedNotification](bool ok) {
    auto a = weakAnswer.lock();
    if (!a) return;
    a->returned = true;
    a->ok = ok;
    if (!alive.expired() && ok && showDataSavedNotification) toast("Data saved to could successfully.\n");
  });
  for (int check = 0; check < kWaitSeconds && !answer->returned; ++check) co_await engine::WaitRealSeconds{1};
  if (!answer->returned)
    engine::log::warn("GPGManager : Save_GooglePlay_GameData_Coroutine timed-out. no result returned");
  // Yields one bool for CoroutineWithDataClass to pick up. After a time-out it is false, although
  // a slow commit may still reach the cloud later.
  co_yield answer->ok;
}

void GPGManagerClass::Load_GooglePlay_GameData(LoadCallback callback) {
  engine::log::info("GPGManager : \nLoad_GooglePlay_GameData: {}", _savedGameFilename);
  // Cleared before the request, so that a failed load does not leave the time of an earlier copy
  // behind.
  _lastLoadedCommit.reset();
  IGameServices* gs = services();
  if (!gs) {
    engine::log::error("GPGManager : \n Load_GooglePlay_GameData error: no game services");
    if (callback) callback(false, std::nullopt);
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  gs->openSavedGame(
      _savedGameFilename, kSource, kStrategy,
      [this, alive, callback](SavedGameRequestStatus status, SavedGameMetadata meta) {
        if (alive.expired()) return;
        if (status != SavedGameRequestStatus::Success) {
          engine::log::warn(
              "GPGManager : \n Load_GooglePlay_GameData: Saved game open failed - status is : {}",
              savedGameStatusName(status));
          if (callback) callback(false, std::nullopt);
          return;
        }
        IGameServices* s = services();
        if (!s) return;
        // Stored before the bytes are read, so it is already available when the callback runs; it
        // stays empty if the service gives no time.
        if (meta.lastModifiedUnixSeconds)
          _lastLoadedCommit = std::chrono::sys_seconds(std::chrono::seconds(*meta.lastModifiedUnixSeconds));
        // The callback can get three results: false with nothing for a failed read, true with
        // nothing for a saved game without data, and true with the bytes. Sign-in relies on the
        // middle one to push the local record.
        s->readBinaryData(meta, [alive, callback](SavedGameRequestStatus read, std::string bytes) {
          if (alive.expired()) return;
          if (!callback) return;
          if (read != SavedGameRequestStatus::Success)
            callback(false, std::nullopt);
          else
            callback(true, bytes.empty() ? std::nullopt : std::optional<std::string>(std::move(bytes)));
        });
      });
}

engine::Routine GPGManagerClass::Delete_GooglePlay_GameData_Coroutine(std::string filename) {
  engine::log::info("Delete_GooglePlay_GameData..");
  auto answer = std::make_shared<Answer>();
  IGameServices* gs = services();
  if (gs) {
    std::weak_ptr<Answer> weakAnswer = answer;
    std::weak_ptr<bool> alive = _alive;
    gs->openSavedGame(
        filename, kSource, kStrategy,
        [this, alive, weakAnswer](SavedGameRequestStatus status, SavedGameMetadata meta) {
          auto a = weakAnswer.lock();
          // Once the routine has stopped waiting, a late answer deletes nothing, so a deletion
          // reported as failed by time-out does not happen afterwards.
          if (!a || alive.expired()) return;
          a->returned = true;
          IGameServices* s = services();
          if (status == SavedGameRequestStatus::Success && s) {
            s->deleteSavedGame(meta);
            engine::log::info("GPGManager : \n Delete_GooglePlay_GameData: Delete saved game OK");
            // Means that the saved game was opened and its deletion requested; deleteSavedGame's
            // own outcome is not awaited.
            a->ok = true;
          } else {
            engine::log::warn(
                "GPGManager : \n Delete_GooglePlay_GameData: Delete saved game failed. status: {}",
                savedGameStatusName(status));
          }
        });
  }
  for (int check = 0; check < kWaitSeconds && !answer->returned; ++check) co_await engine::WaitRealSeconds{1};
  co_yield answer->ok;
}

namespace {
// Turns the deletion routine's yielded bool into a callback. The routine and the callback are
// taken by value, so they live in this routine's frame for as long as it waits.
engine::Routine deleteAndReport(engine::Component& host, engine::Routine deletion,
                                ICloudSave::DeleteCallback callback) {
  CoroutineWithDataClass run(host, std::move(deletion));
  co_await engine::WaitFor{run.coroutine()};
  const bool* deleted = run.resultAs<bool>();
  if (callback) callback(deleted && *deleted);
}
}  // namespace

// Returns at once; the callback runs later, when the routine on the manager has its result.
void GPGManagerClass::Delete_GooglePlay_GameData(const std::string& filename, DeleteCallback callback) {
  _manager.startRoutine(
      deleteAndReport(_manager, Delete_GooglePlay_GameData_Coroutine(filename), std::move(callback)));
}

// ---- leaderboard and achievements ----

void GPGManagerClass::UpdateLeaderboardScore() {
  IGameServices* gs = services();
  // Asks the SDK for the session's present state and does not rely on _gpgInitializedOk.
  if (!gs || !gs->isAuthenticated()) return;
  const std::string text = Data_Vault::playerData.overallScore.value_or("");
  std::int64_t score = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), score);
  // The whole text must be a number that fits 64 bits. "1250" is reported as 1250, while "12a"
  // stops at the letter, and it, an empty text and an overflowing number are all reported as 0.
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::log::warn("UpdateLeaderboardScore : \noverallScore \"{}\" is not a number; 0 reported", text);
    score = 0;
  }
  gs->reportScore(score, kLeaderboardId, [](bool ok) {
    if (ok)
      engine::log::info("UpdateLeaderboardScore : \nscore leaderboard updated successfully.");
    else
      engine::log::warn("UpdateLeaderboardScore : \nscore leaderboard updated failed. {}", ok);
  });
}

void GPGManagerClass::UnlockAchievement(const std::string& achievementId) {
  engine::log::info("Unlocking achievement: {}", achievementId);
  IGameServices* gs = services();
  if (!gs || !gs->isAuthenticated()) return;
  // Progress is a percentage, so 100 unlocks the achievement in one step.
  gs->reportProgress(achievementId, 100, [](bool ok) {
    if (ok)
      engine::log::info("Unlocked successfully.");
    else
      engine::log::warn("*** Failed to unlock ach.");
  });
}

// Without a session the player gets a message instead of the service's own screen; the same holds
// for the achievements below.
void GPGManagerClass::GooglePlayGames_ShowLeaderboard() {
  IGameServices* gs = services();
  if (gs && gs->isAuthenticated())
    gs->showLeaderboardUI();
  else
    toast("Google play games not initialized");
}

void GPGManagerClass::GooglePlayGames_ShowAchievements() {
  IGameServices* gs = services();
  if (gs && gs->isAuthenticated())
    gs->showAchievementsUI();
  else
    toast("Google play games not initialized");
}
