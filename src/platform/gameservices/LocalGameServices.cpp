/*
 * Imitates an online game service with files in one folder. Requests that carry a callback go
 * through later(), wait in pending_ until beginFrame() releases them, and only then check sign-in
 * and touch the files; signing out, deleting and the list screens act at once. A saved game must
 * be opened first, because reading, committing and deleting demand metadata marked isOpen. The
 * account file carries a sign-out over to later runs, while authenticated_ holds only for this
 * one.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace {

// The suffixes stack: for "slot1" the second copy's metadata is "slot1.conflict.meta.json", which
// is why metadataAt() can take either copy's path.
constexpr const char* kMetaSuffix = ".meta.json";
constexpr const char* kConflictSuffix = ".conflict";

// A saved-game name becomes a file name in the cloud folder: never a path.
bool isPlainName(const std::string& name) {
  // Refusing a leading dot rules out "." and "..", and the character set below has no slash. So
  // "save_1.bin" passes, while "../x" fails here and "a/b" fails at its slash.
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

// Yields an object whatever the file holds, so callers can use find() without checking first. A
// file that cannot be read gives an empty object silently; malformed content is logged as well.
nlohmann::json readJson(const std::string& path) {
  auto text = engine::atomic_file::read(path);
  if (!text) return nlohmann::json::object();
  // The false turns off parse exceptions; bad text comes back as a discarded value, tested next.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::log::error("LocalGameServices : \n{} is not a JSON object; read as empty", path);
    return nlohmann::json::object();
  }
  return json;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void removeFile(const std::string& path) {
  std::error_code ec;
  // Removing a file that does not exist sets no error, so callers need not check for it first.
  std::filesystem::remove(path, ec);
  if (ec) engine::log::error("LocalGameServices : \ncannot remove {}: {}", path, ec.message());
}

// Each field is taken on its own: a missing or wrongly typed one keeps its default and does not
// spoil the others. A negative played time becomes 0, and a fractional lastModified is ignored.
SavedGameMetadata metadataAt(const std::string& dataPath, const std::string& filename) {
  SavedGameMetadata m;
  m.filename = filename;
  const nlohmann::json meta = readJson(dataPath + kMetaSuffix);
  if (auto it = meta.find("totalTimePlayedSeconds"); it != meta.end() && it->is_number())
    m.totalTimePlayedSeconds = std::max(0.0, it->get<double>());
  if (auto it = meta.find("description"); it != meta.end() && it->is_string()) m.description = *it;
  if (auto it = meta.find("lastModified"); it != meta.end() && it->is_number_integer())
    m.lastModifiedUnixSeconds = it->get<std::int64_t>();
  return m;
}

}  // namespace

LocalGameServices::LocalGameServices(engine::Engine& engine, GameServicesSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  engine.world().provide<IGameServices>(this);
}

std::string LocalGameServices::folder() const { return engine_.paths().persistentDataPath + "/" + kFolder; }
std::string LocalGameServices::pathOf(const std::string& filename) const { return folder() + "/" + filename; }

// The common path for delayed requests. The bool given to the answer tells whether the service
// worked at all, and every request here treats false as a failure before looking at anything else.
void LocalGameServices::later(std::function<void(bool)> answer) {
  pending_.add(settings_.behaviour, engine_.time().realtimeSinceStartup(), std::move(answer));
}

void LocalGameServices::beginFrame(engine::Engine& engine) {
  pending_.advance(engine.time().realtimeSinceStartup());
}

void LocalGameServices::activate(bool debugLogging) {
  activated_ = true;
  engine::log::info("LocalGameServices : \nactivated (saved games on{})",
                    debugLogging ? ", debug logging" : "");
}

bool LocalGameServices::rememberedSignedOut() const {
  // A missing or unreadable account file counts as not signed out, so a silent sign-in can succeed
  // on a fresh data folder.
  const nlohmann::json account = readJson(pathOf(kAccountFile));
  auto it = account.find("signedOut");
  return it != account.end() && it->is_boolean() && it->get<bool>();
}

void LocalGameServices::rememberSignedOut(bool signedOut) {
  if (!engine::Paths::ensureFolder(folder())) return;
  nlohmann::json account = {{"signedOut", signedOut}};
  if (!engine::atomic_file::write(pathOf(kAccountFile), account.dump()))
    engine::log::error("LocalGameServices : \ncannot write {}", pathOf(kAccountFile));
}

void LocalGameServices::authenticate(bool silent, std::function<void(bool success)> callback) {
  if (!activated_) engine::log::warn("LocalGameServices : \nauthenticate before activate");
  // The state changes before the callback runs, so the callback already sees the right
  // isAuthenticated() and userName(). A failed attempt also ends a sign-in that was in force, but
  // leaves the account file alone: a silent refusal does not erase the remembered sign-out.
  auto finish = [this, callback = std::move(callback)](bool ok) {
    authenticated_ = ok;
    if (ok) rememberSignedOut(false);
    if (callback) callback(ok);
  };
  // The account file is read when the answer comes due, not when the request is made, so a
  // signOut() during the wait still makes the silent attempt fail.
  if (silent) {
    // The phone signs in silently only an account that has not signed out of the game.
    later([this, finish](bool ok) { finish(ok && !rememberedSignedOut()); });
    return;
  }
  later([this, finish](bool ok) {
    if (!ok) {
      finish(false);
      return;
    }
    using A = GameServicesSettings::InteractiveAnswer;
    // A fixed answer finishes without a dialog, so nothing has to press a button.
    if (settings_.interactiveAnswer != A::Ask) {
      finish(settings_.interactiveAnswer == A::Yes);
      return;
    }
    dialog_.close();
    // From here the callback waits for the player: it runs when a button is pressed, however long
    // after the settings' delay that is.
    dialog_ = StandInDialog::open(engine_.world(), "SignInDialog", "Sign in as " + settings_.userName + "?",
                                  {{"Yes", [finish] { finish(true); }}, {"No", [finish] { finish(false); }}});
  });
}

void LocalGameServices::signOut() {
  // Takes effect immediately. Requests still waiting check authenticated_ when they are answered,
  // so they fail unless the player has signed in again by then.
  authenticated_ = false;
  rememberSignedOut(true);
  engine::log::info("LocalGameServices : \nsigned out");
}

// Settles any conflict on disk and returns the surviving copy's metadata, marked open. The caller
// must already have checked the filename, since it goes straight into a path.
SavedGameMetadata LocalGameServices::resolve(const std::string& filename,
                                             ConflictResolutionStrategy strategy) {
  const std::string main = pathOf(filename), other = main + kConflictSuffix;
  SavedGameMetadata chosen = metadataAt(main, filename);
  if (exists(other)) {
    // Read before any file moves, because after the renames the second copy is no longer at this
    // path.
    SavedGameMetadata theirs = metadataAt(other, filename);
    // The comparison is strict, so a tie keeps this device's copy: 4000 seconds against 3600 takes
    // the other, 3600 against 3600 does not. Every strategy but UseLongestPlaytime compares commit
    // times, where a missing time counts as 0 and loses to any later one.
    const bool takeTheirs =
        strategy == ConflictResolutionStrategy::UseLongestPlaytime
            ? theirs.totalTimePlayedSeconds > chosen.totalTimePlayedSeconds
            : theirs.lastModifiedUnixSeconds.value_or(0) > chosen.lastModifiedUnixSeconds.value_or(0);
    engine::log::info("LocalGameServices : \nconflict on {} resolved: {} copy kept", filename,
                      takeTheirs ? "the other device's" : "this");
    if (takeTheirs) {
      std::error_code ec;
      // The rename puts the other copy in place of the main file and removes the conflict name in
      // one step, so the next open finds nothing to resolve.
      std::filesystem::rename(other, main, ec);
      if (exists(other + kMetaSuffix)) std::filesystem::rename(other + kMetaSuffix, main + kMetaSuffix, ec);
      if (ec) engine::log::error("LocalGameServices : \ncannot resolve the conflict: {}", ec.message());
      chosen = theirs;
    } else {
      // Data and metadata of the losing copy both go; a leftover data file would bring the same
      // conflict back at the next open.
      removeFile(other);
      removeFile(other + kMetaSuffix);
    }
  }
  // This mark is what commitUpdate(), readBinaryData() and deleteSavedGame() look for.
  chosen.isOpen = true;
  return chosen;
}

void LocalGameServices::openSavedGame(const std::string& filename, DataSource /*source*/,
                                      ConflictResolutionStrategy strategy, OpenCallback callback) {
  // The checks run in a fixed order when the answer is due: service failure, then sign-in, then
  // the name. resolve() is reached only after all three pass, so a refused request changes no
  // file. The data source has no effect, as there is just the one folder to read.
  later([this, filename, strategy, callback = std::move(callback)](bool ok) {
    SavedGameMetadata meta;
    meta.filename = filename;
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    if (!ok)
      status = SavedGameRequestStatus::InternalError;
    else if (!authenticated_)
      status = SavedGameRequestStatus::AuthenticationError;
    else if (!isPlainName(filename))
      status = SavedGameRequestStatus::BadInputError;
    else
      meta = resolve(filename, strategy);
    if (callback) callback(status, meta);
  });
}

void LocalGameServices::commitUpdate(const SavedGameMetadata& opened, double totalTimePlayedSeconds,
                                     const std::string& description, const std::string& bytes,
                                     OpenCallback callback) {
  // Everything is captured by value, because the caller's references may be gone by the time the
  // answer runs.
  later([this, opened, totalTimePlayedSeconds, description, bytes, callback = std::move(callback)](bool ok) {
    SavedGameMetadata meta = opened;
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    if (!ok) {
      status = SavedGameRequestStatus::InternalError;
    } else if (!authenticated_) {
      status = SavedGameRequestStatus::AuthenticationError;
    } else if (!opened.isOpen || !isPlainName(opened.filename)) {
      status = SavedGameRequestStatus::BadInputError;
    } else {
      meta.totalTimePlayedSeconds = std::max(0.0, totalTimePlayedSeconds);
      meta.description = description;
      // Whole seconds, rounded down: 1700000000900000 microseconds become 1700000000. Two commits
      // within the same second therefore tie when resolve() compares them.
      meta.lastModifiedUnixSeconds = engine_.time().utcNowMicros() / 1000000;
      const nlohmann::json metaJson = {{"totalTimePlayedSeconds", meta.totalTimePlayedSeconds},
                                       {"description", meta.description},
                                       {"lastModified", *meta.lastModifiedUnixSeconds}};
      const std::string path = pathOf(opened.filename);
      // The bytes first: a copy whose metadata is missing still reads.
      if (!engine::Paths::ensureFolder(folder()) || !engine::atomic_file::write(path, bytes) ||
          !engine::atomic_file::write(path + kMetaSuffix, metaJson.dump())) {
        engine::log::error("LocalGameServices : \ncannot write {}", path);
        status = SavedGameRequestStatus::InternalError;
      }
    }
    // The metadata handed back is closed on success and failure alike. Committing or reading with
    // it gives BadInputError, so the game has to call openSavedGame() again first.
    meta.isOpen = false;
    if (callback) callback(status, meta);
  });
}

void LocalGameServices::readBinaryData(
    const SavedGameMetadata& opened,
    std::function<void(SavedGameRequestStatus, std::string bytes)> callback) {
  later([this, opened, callback = std::move(callback)](bool ok) {
    // One test covers all refusals, and the status is then picked in the same order as in the
    // other requests: service, sign-in, input.
    if (!ok || !authenticated_ || !opened.isOpen || !isPlainName(opened.filename)) {
      if (callback)
        callback(!ok               ? SavedGameRequestStatus::InternalError
                 : !authenticated_ ? SavedGameRequestStatus::AuthenticationError
                                   : SavedGameRequestStatus::BadInputError,
                 {});
      return;
    }
    // A saved game never committed reads as no bytes.
    auto bytes = engine::atomic_file::read(pathOf(opened.filename));
    if (callback) callback(SavedGameRequestStatus::Success, bytes.value_or(std::string()));
  });
}

// Runs at once and has no callback, so a refusal shows only in the log. It neither waits for the
// settings' delay nor follows their mode.
void LocalGameServices::deleteSavedGame(const SavedGameMetadata& opened) {
  if (!authenticated_ || !opened.isOpen || !isPlainName(opened.filename)) {
    engine::log::error("LocalGameServices : \ndelete refused for \"{}\"", opened.filename);
    return;
  }
  removeFile(pathOf(opened.filename));
  removeFile(pathOf(opened.filename) + kMetaSuffix);
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool success)> callback) {
  later([this, score, leaderboardId, callback = std::move(callback)](bool ok) {
    // The order matters: the folder is created only once the service has answered and the player
    // is signed in.
    ok = ok && authenticated_ && engine::Paths::ensureFolder(folder());
    if (ok) {
      // Scores and achievements share this file, so it is read whole, changed in one entry and
      // written back; writing just the score would lose the rest.
      nlohmann::json book = readJson(pathOf(kAchievementsFile));
      // Indexing creates missing levels, and a new entry is null. It fails the integer test, so a
      // first score is stored even when it is negative. With 500 stored, reporting 300 keeps 500
      // and still succeeds.
      nlohmann::json& best = book["leaderboards"][leaderboardId];
      // A leaderboard keeps the player's best score.
      if (!best.is_number_integer() || best.get<std::int64_t>() < score) best = score;
      ok = engine::atomic_file::write(pathOf(kAchievementsFile), book.dump(2));
    }
    if (callback) callback(ok);
  });
}

void LocalGameServices::reportProgress(const std::string& achievementId, double progress,
                                       std::function<void(bool success)> callback) {
  later([this, achievementId, progress, callback = std::move(callback)](bool ok) {
    ok = ok && authenticated_ && engine::Paths::ensureFolder(folder());
    if (ok) {
      nlohmann::json book = readJson(pathOf(kAchievementsFile));
      nlohmann::json& entry = book["achievements"][achievementId];
      const double before = entry.is_number() ? entry.get<double>() : 0;
      // Progress never goes down and stays within 0 to 100: with 40 stored, reporting 25 keeps 40
      // and reporting 130 stores 100. An entry that is new or not a number starts from 0.
      entry = std::clamp(std::max(before, progress), 0.0, 100.0);
      ok = engine::atomic_file::write(pathOf(kAchievementsFile), book.dump(2));
    }
    if (callback) callback(ok);
  });
}

void LocalGameServices::showLeaderboardUI() {
  // Does nothing when signed out: no dialog and no log line.
  if (!authenticated_) return;
  std::vector<std::string> lines;
  const nlohmann::json book = readJson(pathOf(kAchievementsFile));
  if (auto it = book.find("leaderboards"); it != book.end() && it->is_object())
    for (const auto& [id, score] : it->items())
      lines.push_back(settings_.userName + "  " + (score.is_number() ? score.dump() : "0") + "  (" + id +
                      ")");
  if (lines.empty()) lines.push_back("No scores yet");
  // The sign-in question and both list screens share dialog_, so opening a list closes whichever
  // of them is showing.
  dialog_.close();
  dialog_ = StandInDialog::open(engine_.world(), "LeaderboardScreen", "Leaderboard", {{"Close", {}}}, lines);
}

void LocalGameServices::showAchievementsUI() {
  if (!authenticated_) return;
  std::vector<std::string> lines;
  const nlohmann::json book = readJson(pathOf(kAchievementsFile));
  // An achievement is unlocked only at 100 or more, so 99.5 still reads as locked.
  // reportProgress() caps at exactly 100, which meets this test.
  if (auto it = book.find("achievements"); it != book.end() && it->is_object())
    for (const auto& [id, progress] : it->items())
      lines.push_back(id +
                      (progress.is_number() && progress.get<double>() >= 100 ? "  unlocked" : "  locked"));
  if (lines.empty()) lines.push_back("No achievements yet");
  dialog_.close();
  dialog_ =
      StandInDialog::open(engine_.world(), "AchievementsScreen", "Achievements", {{"Close", {}}}, lines);
}
