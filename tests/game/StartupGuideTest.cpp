// The start-up guide of the shipped interface scene: a new player's map opens it, Next
// steps through its slides, the back key offers to skip it.
#include "GuideFixture.h"
#include "engine/text/RtlText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/guide/StartupGuide_Controller.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/ui/DesignCanvas.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"

namespace zorvik_test {
namespace {

// Opens the guide on the World_Map scene, drives it with button presses and the back key, and
// reads the result from the scene, the controller and the recorded reports. Each case begins with
// openOnTheMap, which fills the player record before the canvas loads and raises the guide's flag
// before the map is entered. The tests then alternate an input with enough running time for the
// fade or slide change to end, and ask shownSlide what is visible, so a press made too early is a
// case of its own.
class StartupGuideTest : public GuideFixture {
 protected:
  static constexpr const char* kGuide = "GameCanvas/StartupGuide/Content";

  // A player record just made, the map entered: the guide opens and fades in its first slide.
  StartupGuide_Controller& openOnTheMap(const std::string& language, const std::string& playerName) {
    Data_Vault::playerData.playerName = playerName;
    // A new player's full stock of lives, as a record just made has.
    Data_Vault::playerData.remainingLives = "12";
    Data_Vault::playerData.livesRecoveryStartDateTime = DateTimeText::format(DateTimeText::now());
    loadCanvas();
    useLanguage(language);
    writePlayerFile();
    // Raised before the map is entered, because the guide is expected to be open once the scene
    // has run. The stepping test checks that the flag is down again at the end.
    manager().bringupStartupGuideFlag = true;
    enterScene("World_Map");
    runFor(1.6);
    StartupGuide_Controller* guide = manager().Controllers.StartupGuide.get();
    EXPECT_NE(guide, nullptr);
    return *guide;
  }
  // The one slide on screen ("" for none).
  std::string shownSlide() {
    // Names are appended, not overwritten: with slides 2 and 3 both visible the result is
    // "slide_2slide_3", which equals no single name, so an overlap fails the comparison too.
    std::string shown;
    for (int i = 1; i <= 7; ++i)
      if (showing(std::string(kGuide) + "/slide_" + std::to_string(i))) shown += "slide_" + std::to_string(i);
    return shown;
  }
  void pressNext() {
    find(std::string(kGuide) + "/Next_Button")->getComponent<engine::ui::Button>()->press();
  }
  engine::ui::Text& text(const std::string& slide, const std::string& name) {
    return *find(std::string(kGuide) + "/" + slide + "/Card/" + name)->getComponent<engine::ui::Text>();
  }
};

TEST_F(StartupGuideTest, StepsThroughItsSevenSlidesInOrderThenEnds) {
  StartupGuide_Controller& guide = openOnTheMap("English", "Robin");
  EXPECT_TRUE(guide.isActive());
  EXPECT_EQ(text("slide_1", "slide1_msg1Txt").text, "Welcome");
  // The 12 is the remainingLives value that openOnTheMap wrote; change one and the other must
  // follow.
  EXPECT_EQ(text("slide_2", "slide2_msg2Txt").text, "You have 12 eggs to start with.");
  // Round k starts on slide k and must move on by exactly one. If the second press, 10 frames into
  // the change, counted as well, the next round would find slide k + 2. The seventh round has no
  // next slide, so its press ends the guide.
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shownSlide(), "slide_" + std::to_string(k));
    pressNext();
    engine_->runFrames(10);
    pressNext();  // while the change runs: ignored
    runFor(1.2);
  }
  // The last slide goes first and the panel around it later, hence the second wait before the
  // panel is checked.
  EXPECT_EQ(shownSlide(), "");
  runFor(1.2);
  EXPECT_FALSE(showing(kGuide));
  EXPECT_FALSE(guide.isActive());
  EXPECT_FALSE(manager().bringupStartupGuideFlag);
  EXPECT_EQ(reports_.achievements, std::vector<std::string>{StartupGuide_Controller::kAchievementId});
  EXPECT_TRUE(reports_.events.empty()) << "finishing is not skipping";
}

TEST_F(StartupGuideTest, TheBackKeySkipsItAfterAskingAndReportsTheSkip) {
  StartupGuide_Controller& guide = openOnTheMap("English", "Robin");
  // Two steps from slide_1 lead to slide_3, so the skip is tried in the middle of the guide.
  for (int i = 0; i < 2; ++i) {
    pressNext();
    runFor(1.2);
  }
  ASSERT_EQ(shownSlide(), "slide_3");
  pressBack();
  runFor(0.8);
  ASSERT_TRUE(showing("GameCanvas/skipStartupGuide_Panel/Content"));
  // The exit panel has to exist and stay closed: the back key opened the skip question and not the
  // exit one.
  EXPECT_TRUE(manager().Controllers.ExitGamePanel && !manager().Controllers.ExitGamePanel->isOpen());
  find("GameCanvas/skipStartupGuide_Panel/Content/Frame/yesBtn")->getComponent<engine::ui::Button>()->press();
  // Checked before another frame runs: the guide is inactive as soon as Yes is pressed, while its
  // panels get 1.5 s to disappear.
  EXPECT_FALSE(guide.isActive());
  runFor(1.5);
  EXPECT_FALSE(showing(kGuide));
  EXPECT_FALSE(showing("GameCanvas/skipStartupGuide_Panel/Content"));
  EXPECT_EQ(reports_.events, std::vector<std::string>{"action=startupGuide_skipped"});
  EXPECT_EQ(reports_.designEvents, std::vector<std::string>{"action:startupGuide_skipped"});
  // Skipping reports one achievement, just as finishing does.
  EXPECT_EQ(reports_.achievements.size(), 1u);
}

TEST_F(StartupGuideTest, ThePlayersNameOnTheFirstSlideIsShapedRightToLeftWhenItIsSoWritten) {
  struct Case {
    const char* language;
    const char* name;
    bool rightToLeft;
  };
  // The second case pairs an English interface with an Arabic name and the third does the reverse,
  // so the name's own letters must decide, not the language.
  for (const Case& c :
       {Case{"Arabic", "سارة", true}, Case{"English", "سارة", true}, Case{"Arabic", "Robin", false}}) {
    SCOPED_TRACE(std::string(c.language) + " " + c.name);
    // The framework sets the fixture up once per test, so each case restarts it by hand. The last
    // case's state is left to the framework's own TearDown.
    TearDown();
    SetUp();
    openOnTheMap(c.language, c.name);
    const engine::ui::Text& name = text("slide_1", "slide1_msg2Txt");
    if (c.rightToLeft) {
      EXPECT_EQ(name.text, engine::text::RtlText::toDisplayForm(c.name));
      // Guards the line above: if toDisplayForm returned its input unchanged, that check would
      // pass without any shaping.
      EXPECT_NE(name.text, c.name);
      EXPECT_EQ(name.fontRole, engine::text::FontRole::Arabic);
      // The design's size plus the right-to-left extra, in this canvas's units.
      EXPECT_EQ(name.fontSize,
                DesignCanvas::fontSize(name, StartupGuide_Controller::kNameSize +
                                                 LocalizationManagerClass::kRtlExtraFontSize));
    } else {
      EXPECT_EQ(name.text, c.name);
    }
  }
}

}  // namespace
}  // namespace zorvik_test
