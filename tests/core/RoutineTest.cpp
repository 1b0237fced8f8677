/*
 * Exercises coroutines that run on behalf of a component: how long their waits last, what ends
 * them, how a result passes from one to another and where in a frame they resume. The tests start
 * routines on a host component, step a virtual clock by whole frames and read back what the
 * routines wrote through pointers to the test's locals. A started routine runs immediately up to
 * its first wait, so some values change before any frame. Delayed calls by method name are checked
 * last, on the same kind of clock.
 */
#include <gtest/gtest.h>
#include <ostream>

#include <string>

#include "core/EngineFixture.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

using namespace engine;

class Host : public Component {
  ZK_COMPONENT(Host)
 public:
  int calls = 0;
  void Ping() { ++calls; }
};

// The write comes after the wait, so done must point to something that lives as long as the
// routine can still resume.
Routine waitGame(double seconds, bool* done) {
  co_await WaitSeconds{seconds};
  *done = true;
}

Routine waitReal(double seconds, bool* done) {
  co_await WaitRealSeconds{seconds};
  *done = true;
}

struct ScaleCase {
  double scale;
  bool gameWaitDone;  // after 1.5 s of real time, a 1 s game-time wait
  bool realWaitDone;  // and a 1 s real-time wait
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "x" << c.scale; }

class RoutineTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineTimeScale, GameWaitsFollowTheScaleRealWaitsDoNot) {
  zorvik_test::EngineFixture fx(0.01);
  auto& host = fx.world().createObject("H").addComponent<Host>();
  fx.engine->runFrame();
  fx.engine->time().setTimeScale(GetParam().scale);
  bool gameDone = false, realDone = false;
  host.startRoutine(waitGame(1.0, &gameDone));
  host.startRoutine(waitReal(1.0, &realDone));
  // 150 frames of 0.01 s are 1.5 s of real time, which is 0, 0.75 and 1.5 s of game time at the
  // scales 0, 0.5 and 1. Only the last covers the 1 s game wait.
  fx.engine->runFrames(150);
  EXPECT_EQ(gameDone, GetParam().gameWaitDone);
  EXPECT_EQ(realDone, GetParam().realWaitDone);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{0.0, false, true}, ScaleCase{0.5, false, true},
                                           ScaleCase{1.0, true, true}));

TEST(Routine, HalfScaleGameWaitTakesTwiceTheRealTime) {
  zorvik_test::EngineFixture fx(0.01);
  auto& host = fx.world().createObject("H").addComponent<Host>();
  fx.engine->runFrame();
  fx.engine->time().setTimeScale(0.5);
  bool done = false;
  host.startRoutine(waitGame(1.0, &done));
  // One game second at half scale takes 2 s, or 200 frames. Checking at 195 and 205 leaves five
  // frames on either side for rounding.
  fx.engine->runFrames(195);
  EXPECT_FALSE(done);
  fx.engine->runFrames(10);
  EXPECT_TRUE(done);
}

// Has no end of its own, so whatever stops it must come from outside.
Routine counter(int* count) {
  while (true) {
    ++*count;
    co_await NextFrame{};
  }
}

TEST(Routine, EndsWithItsHostDeactivatedOrDestroyed) {
  zorvik_test::EngineFixture fx;
  auto& obj = fx.world().createObject("H");
  auto& host = obj.addComponent<Host>();
  int count = 0;
  RoutineHandle h = host.startRoutine(counter(&count));
  EXPECT_EQ(count, 1);  // runs at once up to its first wait
  // One increment per frame on top of the one made at the start: 1 + 3 = 4.
  fx.engine->runFrames(3);
  EXPECT_EQ(count, 4);
  host.setEnabled(false);  // disabling only the component leaves routines running
  fx.engine->runFrame();
  EXPECT_EQ(count, 5);
  obj.setActive(false);
  fx.engine->runFrames(3);
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(h.done());
  // Starting on an inactive object is refused.
  EXPECT_FALSE(host.startRoutine(counter(&count)).valid());

  // Deactivation ended the first routine for good, so destruction needs a newly started one to act
  // on.
  obj.setActive(true);
  host.startRoutine(counter(&count));
  fx.world().destroy(obj);
  fx.engine->runFrames(3);
  EXPECT_EQ(fx.engine->routines().runningCount(), 0u);
}

// The second yield replaces the first as the value read through the handle.
Routine producer() {
  co_await NextFrame{};
  co_yield std::string("first");
  co_yield std::string("result");
}

// The value is dereferenced, so the wait must come first: until the child has yielded there is
// nothing to read.
Routine consumer(RoutineHandle child, std::string* seen) {
  co_await WaitFor{child};
  *seen = *child.valueAs<std::string>();
}

TEST(Routine, YieldedValueIsTheResult) {
  zorvik_test::EngineFixture fx;
  auto& host = fx.world().createObject("H").addComponent<Host>();
  RoutineHandle h = host.startRoutine(producer());
  std::string seen;
  host.startRoutine(consumer(h, &seen));
  fx.engine->runFrames(5);
  EXPECT_TRUE(h.done());
  EXPECT_EQ(seen, "result");
}

Routine step(int* n) {
  ++*n;
  co_await NextFixedStep{};
  ++*n;
}

// The two children raise n by two each, so starting from 0 the condition is already met when
// WaitUntil is reached.
Routine nested(int* n, bool* done) {
  co_await step(n);  // in place: resumes when the child ends
  co_await step(n);
  auto fourSteps = [n] { return *n >= 4; };  // named: see the note at WaitUntil
  co_await WaitUntil{fourSteps};
  *done = true;
}

TEST(Routine, AwaitsAnotherRoutineInPlaceAndStopsWithIt) {
  zorvik_test::EngineFixture fx(0.02);
  auto& host = fx.world().createObject("H").addComponent<Host>();
  fx.engine->runFrame();
  int n = 0;
  bool done = false;
  RoutineHandle h = host.startRoutine(nested(&n, &done));
  fx.engine->runFrames(4);
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(done);

  n = 0;
  done = false;
  h = host.startRoutine(nested(&n, &done));
  // The routine is suspended inside its first child here, with n at 1. Stopping the outer one must
  // take the child along; a surviving child would raise n to 2 at the next fixed step.
  host.stopRoutine(h);
  fx.engine->runFrames(4);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(fx.engine->routines().runningCount(), 0u);
}

Routine endOfFrame(std::vector<std::string>* order) {
  co_await EndOfFrame{};
  order->push_back("endOfFrame");
}

// The pointer is dereferenced unchecked, so it has to be set before the first frame runs.
class OrderProbe : public Component {
  ZK_COMPONENT(OrderProbe)
 public:
  std::vector<std::string>* order = nullptr;
  void lateUpdate() override { order->push_back("late"); }
};

TEST(Routine, EndOfFrameComesAfterLateUpdate) {
  zorvik_test::EngineFixture fx;
  auto& obj = fx.world().createObject("H");
  std::vector<std::string> order;
  obj.addComponent<OrderProbe>().order = &order;
  auto& host = obj.addComponent<Host>();
  host.startRoutine(endOfFrame(&order));
  fx.engine->runFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"late", "endOfFrame"}));
}

Routine manyWaits(int count, int* reached) {
  for (int i = 0; i < count; ++i) {
    co_await WaitFor{RoutineHandle()};  // already done: costs no frame and no stack
    ++*reached;
  }
}

// The co_return is what makes this a coroutine, since it has no wait.
Routine tiny(int* reached) {
  ++*reached;
  co_return;
}

// Each child finishes without waiting. If every finish resumed the parent through a nested call, a
// million of them would use up the stack.
Routine manyChildren(int count, int* reached) {
  for (int i = 0; i < count; ++i) co_await tiny(reached);
}

TEST(Routine, AMillionSequentialWaitsDoNotGrowTheStack) {
  zorvik_test::EngineFixture fx;
  auto& host = fx.world().createObject("H").addComponent<Host>();
  int reached = 0;
  host.startRoutine(manyWaits(1000000, &reached));
  // Read before any frame has run: the whole loop completes inside startRoutine.
  EXPECT_EQ(reached, 1000000);
  reached = 0;
  host.startRoutine(manyChildren(1000000, &reached));
  EXPECT_EQ(reached, 1000000);
}

TEST(Routine, DelayedAndRepeatingCallsByName) {
  zorvik_test::EngineFixture fx(0.01);
  // Binds the text to the method, which the calls by name below depend on.
  fx.engine->registry().add<Host>().method("Ping", &Host::Ping);
  auto& obj = fx.world().createObject("H");
  auto& host = obj.addComponent<Host>();
  fx.engine->runFrame();
  host.invoke("Ping", 0.5);
  // 45 frames are 0.45 s, short of the 0.5 s delay; ten more make 0.55 s.
  fx.engine->runFrames(45);
  EXPECT_EQ(host.calls, 0);
  fx.engine->runFrames(10);
  EXPECT_EQ(host.calls, 1);
  host.invokeRepeating("Ping", 0.1, 0.1);
  // Within 0.52 s calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s: five on top of the earlier one
  // make 6.
  fx.engine->runFrames(52);
  EXPECT_EQ(host.calls, 6);
  EXPECT_TRUE(host.isInvoking("Ping"));
  host.cancelInvoke("Ping");
  fx.engine->runFrames(50);
  EXPECT_EQ(host.calls, 6);
  host.invokeRepeating("Ping", 0.1, 0.1);
  obj.setActive(false);  // deactivation cancels delayed calls
  fx.engine->runFrames(50);
  EXPECT_EQ(host.calls, 6);
  // A direct message reaches the method even on an inactive object, unlike the delayed calls, and
  // returns whether it found one of that name.
  EXPECT_TRUE(obj.sendMessage("Ping"));
  EXPECT_EQ(host.calls, 7);
  EXPECT_FALSE(obj.sendMessage("NoSuchMethod"));
}

}  // namespace
