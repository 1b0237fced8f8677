#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EngineFixture.h"
#include "engine/object/ComponentCast.h"

namespace {

// Interfaces mixed into components the way the interface and physics code does it: the
// second base of a component sits at an offset, so a cached answer that ignored it would
// point into the wrong part of the object.
struct Hook {
  virtual ~Hook() = default;
  virtual int hook() const = 0;
};
struct Painter {
  virtual ~Painter() = default;
  int paints = 7;
};

class Plain : public engine::Component {
  ZK_COMPONENT(Plain)
};
class Hooked : public engine::Component, public Hook {
  ZK_COMPONENT(Hooked)
 public:
  int hook() const override { return 1; }
};
class Both : public Painter, public engine::Component, public Hook {
  ZK_COMPONENT(Both)
 public:
  int hook() const override { return 2; }
};
class MoreHooked : public Hooked {
  ZK_COMPONENT(MoreHooked)
 public:
  int hook() const override { return 3; }
};

TEST(ComponentCast, AgreesWithDynamicCastForEveryClassAskedTwice) {
  zorvik_test::EngineFixture fx;
  auto& o = fx.world().createObject("O");
  o.addComponent<Plain>();
  o.addComponent<Hooked>();
  o.addComponent<Both>();
  o.addComponent<MoreHooked>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from the cache
    for (const auto& c : o.components()) {
      SCOPED_TRACE(std::string(c->typeName()) + (round ? " (cached)" : ""));
      EXPECT_EQ(engine::componentCast<Hook>(c.get()), dynamic_cast<Hook*>(c.get()));
      EXPECT_EQ(engine::componentCast<Painter>(c.get()), dynamic_cast<Painter*>(c.get()));
      EXPECT_EQ(engine::componentCast<Hooked>(c.get()), dynamic_cast<Hooked*>(c.get()));
      if (Hook* h = engine::componentCast<Hook>(c.get())) {
        EXPECT_GT(h->hook(), 0);
      }
    }
  }
  EXPECT_EQ(o.getComponent<Both>()->paints, 7);
  EXPECT_EQ(o.getComponents<Hook>().size(), 3u);
  EXPECT_EQ(engine::componentCast<Hook>(static_cast<engine::Component*>(nullptr)), nullptr);
}

// Enough classes to make the table grow several times while earlier answers stay right.
template <int N>
class Many : public engine::Component, public Hook {
  ZK_COMPONENT(Many)
 public:
  int hook() const override { return N + 10; }
};

template <int... N>
void addMany(engine::SceneObject& o, std::integer_sequence<int, N...>) {
  (o.addComponent<Many<N>>(), ...);
}

TEST(ComponentCast, KeepsAnswersWhileTheTableGrows) {
  zorvik_test::EngineFixture fx;
  auto& o = fx.world().createObject("O");
  addMany(o, std::make_integer_sequence<int, 80>{});
  for (int round = 0; round < 2; ++round) {
    int expected = 10;
    for (const auto& c : o.components()) {
      Hook* h = engine::componentCast<Hook>(c.get());
      ASSERT_EQ(h, dynamic_cast<Hook*>(c.get()));
      EXPECT_EQ(h->hook(), expected++);
      EXPECT_EQ(engine::componentCast<Painter>(c.get()), nullptr);
    }
  }
}

}  // namespace
