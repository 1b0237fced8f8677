// The player switches, named effects, controlled sources, level sounds and fades.
#include <gtest/gtest.h>

#include <string>

#include "SoundFixture.h"

namespace sound_test {
namespace {

using engine::MixerGroup;
using SoundTest = SoundFixture;

TEST_F(SoundTest, EveryClipOfTheGameLoads) {
  const auto& c = sounds().clips;
  const SoundManagerClass::Clip all[] = {
      c.loadGameMusic,
      c.chapter1Music,
      c.chapter2Music,
      c.chapter3Music,
      c.chapter4Music,
      c.chapter5Music,
      c.castleMusic,
      c.chapter1Sfx,
      c.chapter2Sfx,
      c.chapter3Sfx,
      c.chapter4Sfx,
      c.chapter5Sfx,
      c.castleSfx,
      c.UI_Panel_In_Clip,
      c.UI_Panel_Out_Clip,
      c.IceCube_Cracking_1_Clip,
      c.IceCube_Cracking_2_Clip,
      c.IceCube_Cracking_3_Clip,
      c.ThunderTwostrikes_Clip,
      c.FireTheEgg_Clip,
      c.FlipAndCatch_Clip,
      c.FlipAndRelease_Clip,
      c.FluidDrip_Clip,
      c.Cannon1Loading_Clip,
      c.Cannon1Firing_Clip,
      c.Cannon2Loading_Clip,
      c.Cannon2Firing_Clip,
      c.BoxButtonPress_Clip,
      c.BoxLockSFX_Clip,
      c.Cinema_StartClip,
      c.AirBlower_Clip,
      c.CircleRotator_Clip,
      c.CrasherClose_Clip,
      c.CrasherOpen_Clip,
      c.VolcanoCrackingClip,
      c.VolcanoSfxClip,
      c.Cinema_SuspenseClip,
      c.eggSpawn_Clip,
  };
  for (std::size_t i = 0; i < std::size(all); ++i) {
    ASSERT_TRUE(all[i]) << "clip " << i;
    EXPECT_GT(all[i]->length(), 0.01) << all[i]->name();
  }
}

TEST_F(SoundTest, SwitchesReadAsOnWhenNothingIsStored) {
  EXPECT_TRUE(sounds().musicToggle());
  EXPECT_TRUE(sounds().effectsToggle());
  sounds().ApplyStoredSwitches();
  EXPECT_EQ(db("musicVol"), 0);
  EXPECT_EQ(db("sfxVol"), 0);
}

TEST_F(SoundTest, TogglingFlipsTheLevelAndTheStoredValue) {
  struct Case {
    const char* key;
    const char* parameter;
    void (SoundManagerClass::*toggle)();
    bool (SoundManagerClass::*read)();
  } cases[] = {
      {"_musicToggle", "musicVol", &SoundManagerClass::Toggle_Music, &SoundManagerClass::musicToggle},
      {"_effectsToggle", "sfxVol", &SoundManagerClass::Toggle_SoundEffects,
       &SoundManagerClass::effectsToggle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    (sounds().*c.toggle)();
    EXPECT_EQ(db(c.parameter), -80);
    EXPECT_EQ(engine().settings().getInt(c.key, -1), 0);
    EXPECT_FALSE((sounds().*c.read)());
    (sounds().*c.toggle)();
    EXPECT_EQ(db(c.parameter), 0);
    EXPECT_EQ(engine().settings().getInt(c.key, -1), 1);
    EXPECT_TRUE((sounds().*c.read)());
  }
}

TEST_F(SoundTest, StoredSwitchesApplyAtStart) {
  engine().settings().setInt("_musicToggle", 0);
  engine().settings().setInt("_effectsToggle", 1);
  sounds().ApplyStoredSwitches();
  EXPECT_EQ(db("musicVol"), -80);
  EXPECT_EQ(db("sfxVol"), 0);
}

TEST_F(SoundTest, MusicSwitchOffSilencesTheLevelMusicAndOnBringsItBack) {
  sounds().ApplyStoredSwitches();
  sounds().playLevelSounds(3);
  engine().runFrames(2);
  ASSERT_TRUE(sounds().levelMusic);
  EXPECT_FLOAT_EQ(sounds().levelMusic->effectiveGain(), 1.0f);
  sounds().Toggle_Music();
  engine().runFrames(1);
  EXPECT_FLOAT_EQ(sounds().levelMusic->effectiveGain(), 0.0f);
  EXPECT_TRUE(sounds().levelMusic->isPlaying());        // silenced, not stopped
  EXPECT_GT(sounds().levelSfx->effectiveGain(), 0.0f);  // the ambience is an effect
  sounds().Toggle_Music();
  engine().runFrames(1);
  EXPECT_FLOAT_EQ(sounds().levelMusic->effectiveGain(), 1.0f);
}

TEST_F(SoundTest, EffectsSwitchAlsoSilencesPanelSounds) {
  sounds().Toggle_SoundEffects();
  sounds().PlaySound("UI_Panel_In");
  engine().runFrames(1);
  ASSERT_EQ(managerSources().size(), 1u);
  EXPECT_EQ(managerSources()[0]->effectiveGain(), 0.0f);
}

TEST_F(SoundTest, NamedEffectPlaysAtItsVolumeOnItsOwnSourceUntilItEnds) {
  struct Case {
    const char* name;
    float asked;
    float played;
    MixerGroup group;
    SoundManagerClass::Clip SoundManagerClass::Clips::*clip;
  } cases[] = {
      {"FlipAndCatch_Clip", 0.6f, 0.6f, MixerGroup::Effects, &SoundManagerClass::Clips::FlipAndCatch_Clip},
      {"UI_Panel_In", 1.0f, 1.0f, MixerGroup::Menus, &SoundManagerClass::Clips::UI_Panel_In_Clip},
      {"Thunder_TwoStrikes", 0.3f, 0.3f, MixerGroup::Effects,
       &SoundManagerClass::Clips::ThunderTwostrikes_Clip},
      {"Cinema_StartClip", 1.0f, 0.25f, MixerGroup::Effects, &SoundManagerClass::Clips::Cinema_StartClip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sounds().PlaySound(c.name, c.asked);
    auto sources = managerSources();
    ASSERT_EQ(sources.size(), 1u);
    engine::AudioSource& s = *sources[0];
    EXPECT_EQ(s.clip(), sounds().clips.*c.clip);
    EXPECT_FLOAT_EQ(s.volume, c.played);
    EXPECT_EQ(s.output, c.group);
    EXPECT_FALSE(s.loop);
    EXPECT_TRUE(s.isPlaying());
    engine().runFrames(1);
    EXPECT_FLOAT_EQ(s.effectiveGain(), c.played);
    runSeconds(s.clip()->length() + 0.1);
    EXPECT_TRUE(managerSources().empty());
  }
}

TEST_F(SoundTest, EffectsOverlapAndUnknownNamesPlayNothing) {
  sounds().PlaySound("IceCube_Cracking_1");
  sounds().PlaySound("IceCube_Cracking_1");
  EXPECT_EQ(managerSources().size(), 2u);
  engine::log::setStderrEnabled(false);
  sounds().PlaySound("NoSuchEffect", 1);
  sounds().PlaySound("ui_panel_in", 1);
  EXPECT_EQ(managerSources().size(), 2u);
}

TEST_F(SoundTest, ControlledSources) {
  EXPECT_FALSE(sounds().PlaySound_Controlled(nullptr, MixerGroup::Music, 1, 1, true));
  EXPECT_TRUE(managerSources().empty());

  auto loop =
      sounds().PlaySound_Controlled(sounds().clips.Cinema_SuspenseClip, MixerGroup::Music, 0, 1, true);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(loop->volume, 0);
  EXPECT_TRUE(loop->loop);

  auto once = sounds().PlaySound_Controlled(sounds().clips.VolcanoCrackingClip, MixerGroup::Effects, 0.5f,
                                            0.25f, false);
  ASSERT_TRUE(once);
  EXPECT_FLOAT_EQ(once->pitch, 0.25f);
  // At a quarter speed the clip lasts four times as long; the loop belongs to its caller.
  runSeconds(sounds().clips.VolcanoCrackingClip->length() * 4 + 0.2);
  EXPECT_FALSE(once);
  EXPECT_TRUE(loop);
  EXPECT_TRUE(loop->isPlaying());
}

TEST_F(SoundTest, LevelSoundsFollowTheChapter) {
  using C = SoundManagerClass::Clips;
  struct Case {
    int level;
    SoundManagerClass::Clip C::*music;
    float musicVolume;
    SoundManagerClass::Clip C::*ambience;
    float ambienceVolume;
  } cases[] = {
      {1, &C::chapter1Music, 1.0f, &C::chapter1Sfx, 0.5f},
      {10, &C::chapter1Music, 1.0f, &C::chapter1Sfx, 0.5f},
      {11, &C::chapter2Music, 0.8f, &C::chapter2Sfx, 0.6f},
      {25, &C::chapter3Music, 0.5f, &C::chapter3Sfx, 0.2f},
      {40, &C::chapter4Music, 1.0f, &C::chapter4Sfx, 0.5f},
      {45, &C::chapter5Music, 1.0f, &C::chapter5Sfx, 0.5f},
      {49, &C::chapter5Music, 1.0f, &C::chapter5Sfx, 0.5f},
      {50, &C::castleMusic, 1.0f, &C::castleSfx, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    sounds().playLevelSounds(c.level);
    ASSERT_TRUE(sounds().levelMusic);
    ASSERT_TRUE(sounds().levelSfx);
    EXPECT_EQ(sounds().levelMusic->clip(), sounds().clips.*c.music);
    EXPECT_FLOAT_EQ(sounds().levelMusic->volume, c.musicVolume);
    EXPECT_EQ(sounds().levelMusic->output, MixerGroup::Music);
    EXPECT_EQ(sounds().levelSfx->clip(), sounds().clips.*c.ambience);
    EXPECT_FLOAT_EQ(sounds().levelSfx->volume, c.ambienceVolume);
    EXPECT_EQ(sounds().levelSfx->output, MixerGroup::Effects);
    EXPECT_TRUE(sounds().levelMusic->loop && sounds().levelSfx->loop);
    engine().runFrames(1);
    EXPECT_EQ(managerSources().size(), 2u);  // the previous level's pair is gone
  }
  for (int outside : {0, 51, -3}) {
    sounds().playLevelSounds(7);
    sounds().playLevelSounds(outside);
    engine().runFrames(1);
    EXPECT_FALSE(sounds().levelMusic);
    EXPECT_TRUE(managerSources().empty()) << outside;
  }
  sounds().playLevelSounds(50);
  sounds().stopLevelSounds();
  engine().runFrames(1);
  EXPECT_TRUE(managerSources().empty());
}

TEST_F(SoundTest, FadeRunsInRealTimeWhateverTheTimeScale) {
  for (double scale : {0.0, 0.5, 1.0}) {
    SCOPED_TRACE(scale);
    engine().time().setTimeScale(scale);
    auto s = sounds().PlaySound_Controlled(sounds().clips.castleMusic, MixerGroup::Music, 1, 1, true);
    engine().runFrames(1);
    sounds().StartFade(s, 1, 0, 1);
    runSeconds(0.5);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->volume, 0.5f, 0.03f);
    runSeconds(0.55);
    EXPECT_FALSE(s);  // a fade to 0 removes the source
    EXPECT_TRUE(managerSources().empty());
  }
}

TEST_F(SoundTest, FadeToAVolumeKeepsTheSourceAndAGoneSourceEndsTheFade) {
  auto s = sounds().PlaySound_Controlled(sounds().clips.VolcanoSfxClip, MixerGroup::Effects, 0, 1, true);
  engine().runFrames(1);
  auto fade = sounds().StartFade(s, 0, 0.3f, 2);
  runSeconds(2.1);
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->volume, 0.3f);
  EXPECT_TRUE(fade.done());

  auto fade2 = sounds().StartFade(s, 0.3f, 1, 5);
  world().destroy(*s);
  engine().runFrames(2);
  EXPECT_TRUE(fade2.done());
  EXPECT_TRUE(sounds().StartFade(s, 1, 0, 1).done());  // already gone: nothing to do
}

}  // namespace
}  // namespace sound_test
