// Toast timings and fades on game time, and Tab moving the selection through a form.
#include "GameFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "zorvik/ui/FadeOut.h"
#include "zorvik/ui/Fade_UI_Object.h"
#include "zorvik/ui/switchFocus_inChildren.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace zorvik_test {
namespace {

// Steps the engine by frames or game seconds and reads alphas, child counts and the selected
// object back from the scene. The toast tests build their own panel and treat a toast as alive
// while it is a child of messagesHolder. The focus tests put a form on the canvas, run a frame so
// its component can start, then press Tab or set the selection directly. A second, plain fixture
// further down checks the two fade components against the same game clock.
class ToastAndFocusTest : public GameFixture {
 protected:
  toastMessages_Panel_Controller& toastPanel() {
    engine::SceneObject& panel = world().createObject("ToastPanel", &canvas());
    world().createObject("messagesHolder", &panel);
    return panel.addComponent<toastMessages_Panel_Controller>();
  }
  static engine::SceneObject* liveToast(toastMessages_Panel_Controller& toasts) {
    // Gives the first toast only; null means no holder or no toast left, which is how a test sees
    // that a toast has ended.
    engine::SceneObject* holder = toasts.messagesHolder.get();
    return holder && holder->childCount() ? holder->child(0) : nullptr;
  }
  static float alphaOf(engine::SceneObject* toast) {
    return toast->getComponent<engine::ui::CanvasGroup>()->alpha;
  }
};

TEST_F(ToastAndFocusTest, AToastOfTwoSecondsFadesInHalfASecondStaysOneAndFadesOutHalf) {
  toastMessages_Panel_Controller& toasts = toastPanel();
  EXPECT_EQ(manager().Controllers._toastMessages_Panel_Controller.get(), &toasts);
  toasts.toastMessage("Saved", 0, 2);
  engine::SceneObject* toast = liveToast(toasts);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->find("msgTxt")->getComponent<engine::ui::Text>()->text, "Saved");
  engine_->runFrames(1);  // the fade starts with the toast's first frame
  // Running total and expected alpha: 0.25 s is half of the fade in, 0.5; 0.55 s and 1.45 s lie in
  // the steady part, 1; 1.75 s leaves 0.25 of the 0.5 s fade out, 0.5; at 2.05 s the toast is
  // gone.
  engine_->runGameSeconds(0.25);
  EXPECT_NEAR(alphaOf(toast), 0.5f, 0.05f);
  engine_->runGameSeconds(0.3);
  EXPECT_FLOAT_EQ(alphaOf(toast), 1.0f);
  engine_->runGameSeconds(0.9);
  EXPECT_FLOAT_EQ(alphaOf(toast), 1.0f);
  engine_->runGameSeconds(0.3);
  EXPECT_NEAR(alphaOf(toast), 0.5f, 0.1f);
  engine_->runGameSeconds(0.3);
  EXPECT_EQ(liveToast(toasts), nullptr);
}

TEST_F(ToastAndFocusTest, ToastsKeepTheirOwnTimingsAndStandStillWhileFrozen) {
  toastMessages_Panel_Controller& toasts = toastPanel();
  toasts.toastMessage("");  // ignored
  EXPECT_EQ(liveToast(toasts), nullptr);
  toasts.toastMessage("First");  // 1 + 2 + 1 s
  toasts.toastMessage("Second", 0, 2);
  EXPECT_EQ(toasts.messagesHolder->childCount(), 2u);
  // At scale 0 the 600 frames add no game time, so neither toast may age. Timers on real time or
  // on a frame count would show up here.
  engine_->time().setTimeScale(0);
  engine_->runFrames(600);
  EXPECT_EQ(toasts.messagesHolder->childCount(), 2u);
  engine_->time().setTimeScale(1);
  // 2.2 s is past the 2 s of "Second" but short of the 4 s of "First". The older toast therefore
  // outlives the newer one: each ends by its own time, not in order of arrival.
  engine_->runGameSeconds(2.2);
  ASSERT_EQ(toasts.messagesHolder->childCount(), 1u);
  EXPECT_EQ(toasts.messagesHolder->child(0)->find("msgTxt")->getComponent<engine::ui::Text>()->text, "First");
  // Brings the total to 4.2 s, past the 4 s of "First".
  engine_->runGameSeconds(2);
  EXPECT_EQ(toasts.messagesHolder->childCount(), 0u);
}

TEST_F(ToastAndFocusTest, TabMovesThroughTheActiveFieldsAndWraps) {
  engine::SceneObject& form = world().createObject("Form", &canvas());
  std::vector<engine::SceneObject*> fields;
  for (const char* name : {"Name", "Mail", "Code", "Hidden"})
    fields.push_back(&world().createObject(name, &form));
  // Switched off before the first frame, so the Tab order starts with three fields and wraps after
  // "Code".
  fields[3]->setActive(false);
  form.addComponent<switchFocus_inChildren>().listenToTabPress = true;
  engine::ui::EventSystem& events = ui_->events();
  engine_->runFrame();

  // With no selection the press acts as if the first field were selected, and moves on from there.
  pressKey(engine::Key::Tab);  // nothing selected: the second field
  EXPECT_EQ(events.selected(), fields[1]);
  pressKey(engine::Key::Tab);
  EXPECT_EQ(events.selected(), fields[2]);
  pressKey(engine::Key::Tab);  // last active field: back to the first
  EXPECT_EQ(events.selected(), fields[0]);
  fields[3]->setActive(true);  // joins at the end, in the order it became active
  engine_->runFrame();
  // "Code" was the wrapping point a moment ago; with "Hidden" active behind it, Tab must go on to
  // the fourth field instead of back to "Name".
  events.setSelected(fields[2]);
  pressKey(engine::Key::Tab);
  EXPECT_EQ(events.selected(), fields[3]);
}

TEST_F(ToastAndFocusTest, TheSelectedFieldShowsItsOutline) {
  engine::SceneObject& form = world().createObject("Form", &canvas());
  engine::SceneObject& a = world().createObject("A", &form);
  engine::SceneObject& b = world().createObject("B", &form);
  form.addComponent<switchFocus_inChildren>().listenToTabPress = true;
  engine_->runFrame();
  // The fields were created without children, so this first child was added by the focus component
  // during the frame above.
  ASSERT_EQ(a.child(0)->name(), "focusOutliner(Clone)");
  ui_->events().setSelected(&a);
  // The outline is read after a further frame, which gives the component an update in which to
  // follow the selection.
  engine_->runFrame();
  EXPECT_TRUE(a.child(0)->activeSelf());
  EXPECT_FALSE(b.child(0)->activeSelf());
}

}  // namespace
}  // namespace zorvik_test

namespace zorvik_test {
namespace {

class FadesTest : public GameFixture {};

TEST_F(FadesTest, OneWayFadeAndMaterialFadeRunOnGameTime) {
  engine::SceneObject& label = world().createObject("Label", &canvas());
  auto& fadeIn = label.addComponent<Fade_UI_Object>();
  fadeIn.FadeDirection = Fade_UI_Object::Type::In;
  fadeIn.FadeTime = 1;
  engine::SceneObject& prop = world().createObject("Prop");
  auto& renderer = prop.addComponent<engine::MeshRenderer>();
  // The test keeps its own pointer to the shared material, so it can still be compared after the
  // renderer's material has faded.
  auto shared = std::make_shared<engine::Material>("Stone");
  renderer.setSharedMaterial(shared);
  auto& fadeOut = prop.addComponent<FadeOut>();
  fadeOut._StartDelay = 1;
  fadeOut._Duration = 1;
  engine_->runFrame();
  // Both components start in the same frame. At 0.5 s the label is half in. At 1.5 s it is full,
  // and the prop, after its 1 s delay, is half out. At 2.1 s the prop has reached 0.
  engine_->runGameSeconds(0.5);
  EXPECT_NEAR(label.getComponent<engine::ui::CanvasGroup>()->alpha, 0.5f, 0.05f);
  engine_->runGameSeconds(1.0);
  EXPECT_FLOAT_EQ(label.getComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
  EXPECT_NEAR(renderer.material()->color().a, 0.5f, 0.05f);
  engine_->runGameSeconds(0.6);
  EXPECT_FLOAT_EQ(renderer.material()->color().a, 0.0f);
  EXPECT_FLOAT_EQ(shared->color().a, 1.0f);  // the shared material is left alone
  // Fading out ends at zero alpha; the object itself stays in the scene.
  EXPECT_NE(world().findByPath("Prop"), nullptr);
}

}  // namespace
}  // namespace zorvik_test
