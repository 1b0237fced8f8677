// The two scene components: ambience by object name, and effects played by triggers.
#include <gtest/gtest.h>

#include <string>

#include "SoundFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "zorvik/services/PlayAudio_OnTriggerEnter.h"
#include "zorvik/services/RegisterAudio.h"
#include "zorvik/services/ServicesComponents.h"

namespace sound_test {
namespace {

using SoundComponentsTest = SoundFixture;
using C = SoundManagerClass::Clips;

engine::AudioSource& ambientSource(engine::World& world, const std::string& name, bool playOnAwake) {
  auto& o = world.createObject(name);
  auto& s = o.addComponent<engine::AudioSource>();
  s.loop = true;
  s.playOnAwake = playOnAwake;
  s.setClip(std::string("sounds/ambience_wind.ogg"));
  return s;
}

TEST_F(SoundComponentsTest, RegisterAudioPicksTheClipByObjectName) {
  struct Case {
    const char* name;
    SoundManagerClass::Clip C::*clip;  // nullptr: keeps its own
  } cases[] = {
      {"chapter_1_SFX", &C::chapter1Sfx},
      {"Env/chapter_4_SFX_left", &C::chapter4Sfx},
      {"volcano_SFX", &C::VolcanoSfxClip},
      {"Bowl_3_eggSpawn_particles", &C::eggSpawn_Clip},
      {"chapter_2_SFX+volcano_SFX", &C::VolcanoSfxClip},  // the later fragment wins
      {"birds", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = ambientSource(world(), c.name, true);
    const auto own = s.clip();
    s.object().addComponent<RegisterAudio>();
    engine().runFrames(1);
    EXPECT_EQ(s.clip(), c.clip ? sounds().clips.*c.clip : own);
    EXPECT_EQ(s.output, engine::MixerGroup::Effects);
    EXPECT_TRUE(s.isPlaying());
  }
  auto& quiet = ambientSource(world(), "chapter_5_SFX", false);
  quiet.object().addComponent<RegisterAudio>();
  engine().runFrames(1);
  EXPECT_EQ(quiet.clip(), sounds().clips.chapter5Sfx);
  EXPECT_FALSE(quiet.isPlaying());  // only a source that plays on awake is restarted
}

TEST_F(SoundComponentsTest, RegisterAudioWithoutASourceLogsTheError) {
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  world().createObject("chapter_1_SFX").addComponent<RegisterAudio>();
  engine().runFrames(1);
  bool found = false;
  for (const auto& e : engine::log::stopCapture())
    found = found || (e.level == engine::log::Level::Error &&
                      e.message.find("Error : can't find autio source") != std::string::npos);
  EXPECT_TRUE(found);
}

class TriggerSoundTest : public SoundFixture {
 protected:
  TriggerSoundTest() { engine().addSystem(std::make_unique<engine::PhysicsWorld>(engine())); }

  PlayAudio_OnTriggerEnter& trigger(const std::string& clip, float delay) {
    auto& o = world().createObject("EndTrigger");
    o.transform().setPosition({0, 0, 0});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({4, 1, 4});
    box.setTrigger(true);
    auto& p = o.addComponent<PlayAudio_OnTriggerEnter>();
    p._clipName = clip;
    p.timeOutBeforeStart = delay;
    return p;
  }
  void drop(const std::string& name) {
    auto& o = world().createObject(name);
    o.transform().setPosition({0, 3, 0});
    o.addComponent<engine::SphereCollider>().setRadius(0.3f);
    o.addComponent<engine::RigidBody>();
  }
  // Frames until the first effect source appears on the manager, or -1.
  int framesUntilSound(int limit) {
    for (int f = 0; f < limit; ++f) {
      if (!managerSources().empty()) return f;
      engine().runFrame();
    }
    return -1;
  }
};

TEST_F(TriggerSoundTest, TheEggEnteringPlaysTheEffectAfterTheDelay) {
  trigger("BoxLockSFX_Clip", 0);
  drop("The_Egg(Clone)");
  const int immediate = framesUntilSound(180);
  ASSERT_GE(immediate, 0);
  ASSERT_EQ(managerSources().size(), 1u);
  EXPECT_EQ(managerSources()[0]->clip(), sounds().clips.BoxLockSFX_Clip);
}

TEST_F(TriggerSoundTest, DelayedAndFilteredEntries) {
  auto& t = trigger("FluidDrip_Clip", 1.0f);
  drop("The_Egg(Clone)");
  int entered = -1;
  for (int f = 0; f < 180 && entered < 0; ++f) {
    engine().runFrame();
    if (world().findByName("The_Egg(Clone)")->transform().position().y < 0.8f) entered = f;
  }
  ASSERT_GE(entered, 0);
  const int heard = framesUntilSound(180);
  EXPECT_GE(heard, 55);  // about one second of game time after the entry
  EXPECT_LE(heard, 70);

  // Someone else entering, or a disabled component: no sound.
  engine().runFrames(120);
  EXPECT_TRUE(managerSources().empty());
  t.timeOutBeforeStart = 0;
  drop("Stone");
  EXPECT_EQ(framesUntilSound(120), -1);
  t.setEnabled(false);
  drop("The_Egg(Clone)");
  EXPECT_EQ(framesUntilSound(120), -1);
}

TEST(ServicesComponentsTest, ScenesCanNameTheComponentsAndTheirFields) {
  engine::ComponentRegistry registry;
  registerServicesComponents(registry);
  const auto* trigger = registry.find("PlayAudio_OnTriggerEnter");
  ASSERT_NE(trigger, nullptr);
  EXPECT_NE(trigger->field("_clipName"), nullptr);
  EXPECT_NE(trigger->field("otherTriggerName"), nullptr);
  EXPECT_NE(trigger->field("timeOutBeforeStart"), nullptr);
  const auto* reg = registry.find("RegisterAudio");
  ASSERT_NE(reg, nullptr);
  EXPECT_NE(reg->field("_audioSource"), nullptr);
}

}  // namespace
}  // namespace sound_test
