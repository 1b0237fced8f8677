// The game-services stand-in: sign-in in its three modes and through the dialog, saved
// games kept in cloud/ with the conflict rule, achievements and the leaderboard.
#include <nlohmann/json.hpp>

#include "PlatformFixture.h"
#include "platform/gameservices/LocalGameServices.h"

namespace {

using platform_test::PlatformFixture;

class GameServicesStandIn : public PlatformFixture {
 protected:
  LocalGameServices& services(
      StandInMode mode = StandInMode::Answers, double delay = 1,
      GameServicesSettings::InteractiveAnswer answer = GameServicesSettings::InteractiveAnswer::Yes) {
    GameServicesSettings s;
    s.behaviour.mode = mode;
    s.behaviour.delaySeconds = delay;
    s.userName = "Zoë Ålander";
    s.interactiveAnswer = answer;
    auto& gs = engine().addSystem(std::make_unique<LocalGameServices>(engine(), s));
    gs.activate(false);
    return gs;
  }
  // Signs in and opens the saved game; the metadata of the open.
  SavedGameMetadata open(LocalGameServices& gs, const std::string& name = "game.dat") {
    gs.authenticate(true, {});
    seconds(1.1);
    EXPECT_TRUE(gs.isAuthenticated());
    std::optional<SavedGameMetadata> opened;
    gs.openSavedGame(name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                     [&](SavedGameRequestStatus status, SavedGameMetadata m) {
                       EXPECT_EQ(status, SavedGameRequestStatus::Success);
                       opened = m;
                     });
    seconds(1.1);
    EXPECT_TRUE(opened);
    // If no answer came, the failed expectation above is reported and the test goes on with blank
    // metadata instead of reading an empty optional.
    return opened.value_or(SavedGameMetadata{});
  }
  void commit(LocalGameServices& gs, const SavedGameMetadata& m, double played, const std::string& bytes) {
    // Without this flag a callback that never ran would go unnoticed, because the status check
    // inside it would simply be skipped.
    bool done = false;
    gs.commitUpdate(m, played, "Saved game at 10:00", bytes,
                    [&](SavedGameRequestStatus status, SavedGameMetadata) {
                      EXPECT_EQ(status, SavedGameRequestStatus::Success);
                      done = true;
                    });
    seconds(1.1);
    EXPECT_TRUE(done);
  }
  std::string readBack(LocalGameServices& gs, const SavedGameMetadata& m) {
    // Tells a read that was never answered from an empty saved game, which gives "".
    std::string got = "<no answer>";
    gs.readBinaryData(m, [&](SavedGameRequestStatus status, std::string bytes) {
      EXPECT_EQ(status, SavedGameRequestStatus::Success);
      got = bytes;
    });
    seconds(1.1);
    return got;
  }
};

TEST_F(GameServicesStandIn, SilentSignInAnswersFailsOrNeverAnswers) {
  struct Case {
    StandInMode mode;
    std::optional<bool> answer;
  };
  for (const Case& c : {Case{StandInMode::Answers, true}, Case{StandInMode::Fails, false},
                        Case{StandInMode::Silent, std::nullopt}}) {
    SCOPED_TRACE(standInModeName(c.mode));
    makeEngine();
    LocalGameServices& gs = services(c.mode, 2);
    std::optional<bool> answer;
    gs.authenticate(true, [&](bool ok) { answer = ok; });
    seconds(1.9);
    EXPECT_FALSE(answer) << "nothing before the delay";
    seconds(28);
    EXPECT_EQ(answer, c.answer);
    // No answer counts as not signed in, the same as a refusal, and the user name is then empty.
    EXPECT_EQ(gs.isAuthenticated(), c.answer.value_or(false));
    EXPECT_EQ(gs.userName(), c.answer.value_or(false) ? "Zoë Ålander" : "");
  }
}

TEST_F(GameServicesStandIn, InteractiveSignInAsksThePlayerAndSignOutIsRemembered) {
  LocalGameServices& gs = services(StandInMode::Answers, 0.5, GameServicesSettings::InteractiveAnswer::Ask);
  // "No" comes first to show that a refusal does not block the next attempt. "Yes" comes last
  // because the user id and the sign-out below need a signed-in player.
  for (const char* press : {"No", "Yes"}) {
    SCOPED_TRACE(press);
    std::optional<bool> answer;
    gs.authenticate(false, [&](bool ok) { answer = ok; });
    seconds(1);
    ASSERT_TRUE(gs.dialog().isOpen());
    EXPECT_EQ(gs.dialog().message(), "Sign in as Zoë Ålander?");
    EXPECT_EQ(gs.dialog().choices(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_FALSE(answer) << "waits for the player";
    // The dialog has no time limit: 30 s without a press must not produce an answer.
    seconds(30);
    EXPECT_FALSE(answer);
    ASSERT_TRUE(gs.dialog().press(press));
    // The answer comes from the press itself, with no further wait. An empty optional equals
    // neither true nor false, so this also fails if the callback did not run.
    EXPECT_EQ(answer, std::string(press) == "Yes");
    EXPECT_FALSE(gs.dialog().isOpen());
  }
  EXPECT_EQ(gs.userId(), "g07311946528");

  // After a sign-out the phone no longer signs the player in silently, in this run or the next.
  gs.signOut();
  // This service is in Answers mode, where a silent sign-in would otherwise succeed, so the false
  // below can only come from the remembered sign-out.
  makeEngine();
  LocalGameServices& again = services();
  std::optional<bool> silent;
  again.authenticate(true, [&](bool ok) { silent = ok; });
  seconds(1.1);
  EXPECT_EQ(silent, false);
}

TEST_F(GameServicesStandIn, SavedGameCommitsReadsAndDeletes) {
  LocalGameServices& gs = services();
  SavedGameMetadata m = open(gs);
  EXPECT_TRUE(m.isOpen);
  EXPECT_FALSE(m.lastModifiedUnixSeconds) << "never committed";
  EXPECT_EQ(readBack(gs, m), "") << "an empty saved game reads as no bytes";
  commit(gs, m, 3600, "{\"playerName\":\"Zoë\"}");

  // Opened again because commit() takes the metadata as const and leaves m as it was; the new time
  // and description come only with a new open.
  m = open(gs);
  EXPECT_DOUBLE_EQ(m.totalTimePlayedSeconds, 3600);
  EXPECT_EQ(m.description, "Saved game at 10:00");
  ASSERT_TRUE(m.lastModifiedUnixSeconds);
  // Sign-in, open and read took 1.1 s each, 3.3 s in all, and the commit falls due 1 s later at
  // about 4.3 s, hence 4 with a tolerance of 1.
  EXPECT_NEAR(static_cast<double>(*m.lastModifiedUnixSeconds), 1767225600 + 4, 1)
      << "the commit's UTC second";
  EXPECT_EQ(readBack(gs, m), "{\"playerName\":\"Zoë\"}");
  EXPECT_EQ(read("cloud/game.dat"), "{\"playerName\":\"Zoë\"}");

  // Deleting has no callback and takes effect at once, so no wait is needed before looking for the
  // file. Opening the same name afterwards succeeds and gives an empty game.
  gs.deleteSavedGame(m);
  EXPECT_FALSE(exists("cloud/game.dat"));
  m = open(gs);
  EXPECT_EQ(readBack(gs, m), "");
}

TEST_F(GameServicesStandIn, AConflictKeepsTheCopyWithTheLongestPlayedTime) {
  struct Case {
    double ours, theirs;
    const char* kept;
  };
  // The other copy always has 500 s, against 100 s and then 900 s for ours. Each side wins once,
  // so a rule that always preferred one copy would fail.
  for (const Case& c : {Case{100, 500, "theirs"}, Case{900, 500, "ours"}}) {
    SCOPED_TRACE(c.kept);
    // Each copy is a pair: the bytes, and a .meta.json beside them with the played time. The
    // .conflict pair is the rival copy, and all four files must exist before open(), which settles
    // the conflict.
    write("cloud/game.dat", "ours");
    write("cloud/game.dat.meta.json", nlohmann::json{{"totalTimePlayedSeconds", c.ours}}.dump());
    write("cloud/game.dat.conflict", "theirs");
    write("cloud/game.dat.conflict.meta.json", nlohmann::json{{"totalTimePlayedSeconds", c.theirs}}.dump());
    makeEngine();
    LocalGameServices& gs = services();
    SavedGameMetadata m = open(gs);
    EXPECT_DOUBLE_EQ(m.totalTimePlayedSeconds, std::max(c.ours, c.theirs));
    EXPECT_EQ(readBack(gs, m), c.kept);
    EXPECT_FALSE(exists("cloud/game.dat.conflict")) << "resolved once";
  }
}

TEST_F(GameServicesStandIn, RequestsFailWithoutSignInBadNamesOrInTheFailingMode) {
  LocalGameServices& gs = services();
  std::vector<SavedGameRequestStatus> statuses;
  auto record = [&](SavedGameRequestStatus s, SavedGameMetadata) { statuses.push_back(s); };
  // Sent before signing in, so it must fail with an authentication error even though the name is
  // good. The three statuses are compared in the order of the requests.
  gs.openSavedGame("game.dat", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                   record);
  gs.authenticate(true, {});
  seconds(1.1);
  gs.openSavedGame("../escape.dat", DataSource::ReadCacheOrNetwork,
                   ConflictResolutionStrategy::UseLongestPlaytime, record);
  seconds(1.1);
  // Only the mode changes on the running service, and the player stays signed in. The last request
  // therefore fails as an internal error and not for lack of a sign-in.
  GameServicesSettings failing = gs.settings();
  failing.behaviour.mode = StandInMode::Fails;
  gs.setSettings(failing);
  gs.openSavedGame("game.dat", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                   record);
  seconds(1.1);
  EXPECT_EQ(statuses, (std::vector<SavedGameRequestStatus>{SavedGameRequestStatus::AuthenticationError,
                                                           SavedGameRequestStatus::BadInputError,
                                                           SavedGameRequestStatus::InternalError}));
  // Used as a path, the "../" would lead out of cloud/, so besides the error status no such file
  // may appear.
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape.dat"));
}

TEST_F(GameServicesStandIn, AchievementsAndTheBestScoreAreKeptAndListed) {
  LocalGameServices& gs = services();
  gs.authenticate(true, {});
  seconds(1.1);
  std::vector<bool> answers;
  auto record = [&](bool ok) { answers.push_back(ok); };
  gs.reportScore(1200, "leaderboard_score", record);
  // A lower score is also answered with true: the answer means that the report was accepted, not
  // that it set a new best.
  gs.reportScore(900, "leaderboard_score", record);
  gs.reportProgress("achievement_chapter2", 100, record);
  seconds(1.1);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
  const auto book = nlohmann::json::parse(read("cloud/achievements.json"));
  EXPECT_EQ(book["leaderboards"]["leaderboard_score"], 1200) << "the best score stays";
  EXPECT_EQ(book["achievements"]["achievement_chapter2"], 100.0);

  // Unlike the requests above, the two screens open at once, without waiting for the delay.
  gs.showAchievementsUI();
  ASSERT_TRUE(gs.dialog().isOpen());
  EXPECT_EQ(gs.dialog().message(), "Achievements");
  // The list is made of scene objects, so finding its first row shows that it is not empty.
  EXPECT_TRUE(world().findByPath("AchievementsScreen/Frame/line_0"));
  ASSERT_TRUE(gs.dialog().press("Close"));
  gs.showLeaderboardUI();
  EXPECT_EQ(gs.dialog().message(), "Leaderboard");
}

}  // namespace
