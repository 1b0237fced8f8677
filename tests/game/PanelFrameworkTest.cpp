// The panel protocol on the virtual clock: open and close timings in real time, the
// busy guard, close while opening, and the two exemptions.
#include "GameFixture.h"

namespace zorvik_test {
namespace {

using Add = UI_Panel_Animations_Controller::AddToActiveDialogs;
using Remove = UI_Panel_Animations_Controller::RemoveFromActiveDialogs;

class PanelFrameworkTest : public GameFixture {};

// With the time scale at 0, only an animation driven by real time can finish. The list entry and
// the stopped master timer are checked before any frame runs, because LoadPanel must set both
// during the call itself.
TEST_F(PanelFrameworkTest, OpensInThreeQuartersOfASecondEvenWhenTheGameIsFrozen) {
  enterScene("World_Map");
  engine::SceneObject& panel = makePanel("Panel");
  engine_->time().setTimeScale(0);
  animations(panel).LoadPanel();
  EXPECT_FALSE(manager()._Timer_Manager._isMasterTimerEnabled);
  ASSERT_EQ(manager().ActiveDialogsList.size(), 1u);
  engine_->runFrames(44);
  EXPECT_FALSE(animations(panel).isLoaded);
  EXPECT_TRUE(animations(panel)._isRunning);
  engine_->runFrame();  // 45 frames of 1/60 s: 0.75 s
  EXPECT_TRUE(animations(panel).isLoaded);
  EXPECT_FALSE(animations(panel)._isRunning);
  EXPECT_EQ(frame(panel).transform().localScale(), engine::Vec3(1, 1, 1));
}

// The opening has three quarter-second parts: the scale is 1.2 at frame 15, 0.8 at frame 30 and 1
// at frame 45.
TEST_F(PanelFrameworkTest, OpeningGoesThroughTheOvershootAndTheDip) {
  enterScene("World_Map");
  engine::SceneObject& panel = makePanel("Panel");
  animations(panel).LoadPanel();
  engine_->runFrames(15);
  EXPECT_NEAR(frame(panel).transform().localScale().x, 1.2f, 1e-5);
  engine_->runFrames(15);
  EXPECT_NEAR(frame(panel).transform().localScale().x, 0.8f, 1e-5);
}

TEST_F(PanelFrameworkTest, OpeningTwiceQuicklyMakesOneEntryAndOneAnimation) {
  enterScene("World_Map");
  engine::SceneObject& panel = makePanel("Panel");
  animations(panel).LoadPanel();
  engine_->runFrames(3);
  // This second call comes while the first opening is running. It must neither add an entry to the
  // lists nor restart the animation: a restart would end at frame 48, but the panel must be loaded
  // at 3 + 42 = 45.
  animations(panel).LoadPanel();
  EXPECT_EQ(manager().ActiveDialogsList.size(), 1u);
  EXPECT_EQ(manager().MasterTimeScaleList.size(), 1u);
  engine_->runFrames(42);  // the first open's 45th frame
  EXPECT_TRUE(animations(panel).isLoaded);
  EXPECT_EQ(manager().ActiveDialogsList.size(), 1u);
}

TEST_F(PanelFrameworkTest, CloseWhileOpeningEndsFullyClosedWithTheListConsistent) {
  enterScene("World_Map");
  engine::SceneObject& panel = makePanel("Panel");
  // The closes fall before the first frame, on the way to the overshoot, on the way to the dip,
  // and one frame before the opening ends. The same panel is used throughout, so each round also
  // depends on the previous close having left it ready to open.
  for (int framesIntoOpen : {0, 10, 20, 44}) {
    SCOPED_TRACE(framesIntoOpen);
    animations(panel).LoadPanel();
    engine_->runFrames(framesIntoOpen);
    animations(panel).UnLoadPanel(Remove::Enabled, true);
    // 60 frames is twice the normal closing time, so an opening still running underneath would
    // have had time to finish and show the panel again.
    engine_->runFrames(60);
    EXPECT_FALSE(animations(panel).isLoaded);
    EXPECT_FALSE(animations(panel)._isRunning);
    EXPECT_FALSE(panel.find("Content")->activeSelf());
    EXPECT_EQ(frame(panel).transform().localScale(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(manager().ActiveDialogsList.empty());
    EXPECT_TRUE(manager().MasterTimeScaleList.empty());
    EXPECT_TRUE(manager()._Timer_Manager._isMasterTimerEnabled);
  }
  // And it still opens normally afterwards.
  animations(panel).LoadPanel();
  engine_->runFrames(45);
  EXPECT_TRUE(animations(panel).isLoaded);
}

TEST_F(PanelFrameworkTest, ClosingTakesHalfASecondAndResumesTheMasterClock) {
  enterScene("World_Map");
  engine::SceneObject& panel = makePanel("Panel");
  animations(panel).LoadPanel();
  engine_->runFrames(45);
  animations(panel).UnLoadPanel();
  // The two effects of closing come at different times. The master timer resumes during the call,
  // but the dialog stays loaded and listed until the animation ends at frame 30.
  EXPECT_TRUE(manager()._Timer_Manager._isMasterTimerEnabled);
  engine_->runFrames(29);
  EXPECT_TRUE(animations(panel).isLoaded);
  EXPECT_EQ(manager().ActiveDialogsList.size(), 1u);
  engine_->runFrame();
  EXPECT_FALSE(animations(panel).isLoaded);
  EXPECT_TRUE(manager().ActiveDialogsList.empty());
}

// Entering the dialog list and pausing the clock are separate expectations, because the
// fast-forward arrows do the second without the first.
struct ExemptionCase {
  const char* scene;
  const char* contentName;
  bool entersList;
  bool pausesClock;
};

TEST_F(PanelFrameworkTest, ExpansionCheckSceneAndFastForwardArrowsStayOutOfTheList) {
  for (const ExemptionCase& c : {ExemptionCase{"World_Map", "Content", true, true},
                                 ExemptionCase{"OBB_Downloader", "Content", false, false},
                                 ExemptionCase{"World_Map", "FastForwarding_Up", false, true},
                                 ExemptionCase{"Level_4", "FastForwarding_Down", false, true}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.contentName);
    enterScene(c.scene);
    // Clears a pause left over from before, so the timer check after LoadPanel shows only what
    // this panel did.
    manager()._Timer_Manager.Resume_MasterTimer();
    engine::SceneObject& panel = makePanel(std::string("Panel_") + c.contentName);
    // Keep this reference before the rename: the exemption depends on the object's name, and once
    // that changes a search for Content would no longer find it.
    engine::SceneObject& content = *panel.find("Content");
    content.setName(c.contentName);
    auto& a = *content.getComponent<UI_Panel_Animations_Controller>();
    a.LoadPanel(Add::Enabled);
    EXPECT_EQ(manager().ActiveDialogsList.size(), c.entersList ? 1u : 0u);
    EXPECT_EQ(manager()._Timer_Manager._isMasterTimerEnabled, !c.pausesClock);
    engine_->runFrames(45);
    EXPECT_TRUE(a.isLoaded);
    a.UnLoadPanel();
    engine_->runFrames(30);
    // Closing must also work for a panel that was never in the list.
    EXPECT_TRUE(manager().ActiveDialogsList.empty());
    EXPECT_FALSE(a.isLoaded);
  }
}

TEST_F(PanelFrameworkTest, OpeningBringsThePanelBelowTheTopOverlay) {
  enterScene("World_Map");
  engine::SceneObject& first = makePanel("First");
  engine::SceneObject& second = makePanel("Second");
  (void)second;
  animations(first).LoadPanel();
  ASSERT_EQ(canvas().childCount(), 3u);
  // The opened panel moves to just before the last child, and TopOverlay keeps the last place.
  EXPECT_EQ(canvas().child(1), &first);
  EXPECT_EQ(canvas().child(2)->name(), "TopOverlay");
}

TEST_F(PanelFrameworkTest, APanelWithoutAFrameReportsItAndNeverOpens) {
  enterScene("World_Map");
  engine::SceneObject& panel = makePanel("Broken");
  world().destroyImmediate(frame(panel));
  // The error is expected here, so it is kept out of the test output and captured instead. Both
  // settings are restored before the checks, so a failing check cannot leave logging switched off
  // for later tests.
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  animations(panel).LoadPanel();
  const auto entries = engine::log::stopCapture();
  engine::log::setStderrEnabled(true);
  bool reported = false;
  for (const auto& e : entries) reported |= e.message.find("Can't find frame") != std::string::npos;
  EXPECT_TRUE(reported);
  // A panel that never opens would have no close to take its entry out again, so the failed call
  // must leave none behind.
  EXPECT_TRUE(manager().ActiveDialogsList.empty());
  EXPECT_FALSE(panel.find("Content")->activeSelf());
}

}  // namespace
}  // namespace zorvik_test
