#pragma once
// Plays every sound of the game through the engine's mixer: the two player switches
// (music, effects) kept in the settings store, one-shot effects asked for by name,
// controlled sources for music and loops, the music and ambience of a level, and volume
// fades. Every source it creates lives on the manager's own object (the host), so sounds
// survive scene loads unless stopped; its routines run on the host too.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Audio;
class SettingsStore;
class World;
}  // namespace engine

class SoundManagerClass {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  using Source = engine::ComponentHandle<engine::AudioSource>;

  // The clips the manager holds, by the names the game gives them.
  struct Clips {
    Clip loadGameMusic;
    Clip chapter1Music, chapter2Music, chapter3Music, chapter4Music, chapter5Music, castleMusic;
    Clip chapter1Sfx, chapter2Sfx, chapter3Sfx, chapter4Sfx, chapter5Sfx, castleSfx;
    Clip UI_Panel_In_Clip, UI_Panel_Out_Clip;
    Clip IceCube_Cracking_1_Clip, IceCube_Cracking_2_Clip, IceCube_Cracking_3_Clip;
    Clip ThunderTwostrikes_Clip, FireTheEgg_Clip, FlipAndCatch_Clip, FlipAndRelease_Clip, FluidDrip_Clip;
    Clip Cannon1Loading_Clip, Cannon1Firing_Clip, Cannon2Loading_Clip, Cannon2Firing_Clip;
    Clip BoxButtonPress_Clip, BoxLockSFX_Clip, Cinema_StartClip;
    Clip AirBlower_Clip, CircleRotator_Clip, CrasherClose_Clip, CrasherOpen_Clip;
    Clip VolcanoCrackingClip, VolcanoSfxClip, Cinema_SuspenseClip;
    Clip eggSpawn_Clip;
  };

  static constexpr engine::MixerGroup musicGroup = engine::MixerGroup::Music;
  static constexpr engine::MixerGroup sfxGroup = engine::MixerGroup::Effects;
  static constexpr engine::MixerGroup menusGroup = engine::MixerGroup::Menus;

  static constexpr const char* kMusicToggleKey = "_musicToggle";
  static constexpr const char* kEffectsToggleKey = "_effectsToggle";
  static constexpr float kOnDb = 0;
  static constexpr float kOffDb = -80;
  static constexpr float kCinemaStartVolume = 0.25f;

  // Loads the game's own clips (assets/sounds) through the audio system's cache. The
  // store and the audio system must outlive this manager (both belong to the engine).
  SoundManagerClass(engine::SettingsStore& settings, engine::Audio& audio);
  ~SoundManagerClass();
  SoundManagerClass(const SoundManagerClass&) = delete;
  SoundManagerClass& operator=(const SoundManagerClass&) = delete;

  // The component whose object carries the sources and whose routines play and fade them
  // (the manager's). Also makes this manager the world's SoundManagerClass service, which
  // is how scene components find it.
  void setHost(engine::Component& host);
  engine::SceneObject* hostObject() const;

  // The game's default clip set; a clip that cannot be loaded stays empty (logged once).
  static Clips loadDefaultClips(engine::Audio& audio);
  Clips clips;

  bool _musicToggle = true;
  bool _effectsToggle = true;
  Source levelMusic;
  Source levelSfx;

  // The switches as stored: on when the value is 1 or absent.
  bool musicToggle();
  bool effectsToggle();
  void SetMusicLvl(float level);
  // The menus group is heard as part of the effects, so it follows this level too.
  void SetSfxLvl(float level);
  void Toggle_Music();
  void Toggle_SoundEffects();
  // Sets both mixer levels from the stored switches (the manager does this at start).
  void ApplyStoredSwitches();

  // A named effect on a source of its own, removed when it ends; other names play nothing.
  void PlaySound(const std::string& clipName) { PlaySound(clipName, 1); }
  void PlaySound(const std::string& clipName, float volume);
  // The named effect through the world's sound manager; silent (debug-logged) in a world
  // that runs without sound.
  static void PlayIn(engine::World& world, const std::string& clipName, float volume = 1);
  // A source for the clip on the host's object, or an empty handle without a clip. A
  // looping source starts at once and belongs to the caller; a one-shot one is removed
  // when it has finished.
  Source PlaySound_Controlled(Clip audioClip, engine::MixerGroup audioMixer, float startVolume, float pitch,
                              bool loop);

  // Starts the music and ambience of a level (1 to 50); any other number only stops them.
  void playLevelSounds(int levelNumber);
  void stopLevelSounds();

  // Fades a source's volume over real time; a fade to 0 removes the source at its end.
  // Ends at once when the source is gone. Run it on the host (StartFade does).
  static engine::Routine FadeVolume(Source _audioSource, float _startValue, float _endValue,
                                    float _fadeDuration);
  engine::RoutineHandle StartFade(Source source, float startValue, float endValue, float duration);

 private:
  // The clip and group of a named effect; nullptr for a name that is not one.
  const Clip* namedEffect(std::string_view name, engine::MixerGroup& group) const;
  Source addSource(const Clip& clip, engine::MixerGroup group, float volume, float pitch, bool loop);
  bool readSwitch(const char* key);

  engine::SettingsStore& _settings;
  engine::Audio& _audio;
  engine::ComponentHandle<engine::Component> _host;
  engine::World* _world = nullptr;
};
