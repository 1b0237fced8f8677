/*
 * Loads the game's clips once at construction and plays each sound by adding a fresh audio source
 * to a host object. One-shot sources are removed by a routine on that host, while level music and
 * ambience loop in levelMusic and levelSfx until the next level replaces them. The player's two
 * sound switches live in the settings store and act as mixer levels, so a source only needs the
 * right group to obey them. setHost has to run before anything is played or faded, and it also
 * publishes the manager as a service of the world.
 */
#include "zorvik/services/SoundManagerClass.h"

#include <algorithm>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"

namespace {

using Clip = SoundManagerClass::Clip;
using Clips = SoundManagerClass::Clips;

// Where each clip of the game comes from, below the streaming-assets folder.
struct ClipFile {
  // A pointer to member names the field to fill, which lets one loop load the whole table. A clip
  // field without a row stays default-constructed.
  Clip Clips::*field;
  const char* path;
};
constexpr ClipFile kClipFiles[] = {
    {&Clips::loadGameMusic, "sounds/music_loading.ogg"},
    {&Clips::chapter1Music, "sounds/music_chapter1.ogg"},
    {&Clips::chapter2Music, "sounds/music_chapter2.ogg"},
    {&Clips::chapter3Music, "sounds/music_chapter3.ogg"},
    {&Clips::chapter4Music, "sounds/music_chapter4.ogg"},
    {&Clips::chapter5Music, "sounds/music_chapter5.ogg"},
    {&Clips::castleMusic, "sounds/music_castle.ogg"},
    {&Clips::chapter1Sfx, "sounds/ambience_chapter1.ogg"},
    {&Clips::chapter2Sfx, "sounds/ambience_chapter2.ogg"},
    {&Clips::chapter3Sfx, "sounds/ambience_chapter3.ogg"},
    {&Clips::chapter4Sfx, "sounds/ambience_chapter4.ogg"},
    {&Clips::chapter5Sfx, "sounds/ambience_chapter5.ogg"},
    {&Clips::castleSfx, "sounds/ambience_castle.ogg"},
    {&Clips::UI_Panel_In_Clip, "sounds/panel_in.ogg"},
    {&Clips::UI_Panel_Out_Clip, "sounds/panel_out.ogg"},
    {&Clips::IceCube_Cracking_1_Clip, "sounds/ice_crack_1.ogg"},
    {&Clips::IceCube_Cracking_2_Clip, "sounds/ice_crack_2.ogg"},
    {&Clips::IceCube_Cracking_3_Clip, "sounds/ice_crack_3.ogg"},
    {&Clips::ThunderTwostrikes_Clip, "sounds/thunder.ogg"},
    {&Clips::FireTheEgg_Clip, "sounds/whoosh.ogg"},
    {&Clips::FlipAndCatch_Clip, "sounds/flip_catch.ogg"},
    {&Clips::FlipAndRelease_Clip, "sounds/flip_release.ogg"},
    {&Clips::FluidDrip_Clip, "sounds/fluid_drip.ogg"},
    {&Clips::Cannon1Loading_Clip, "sounds/cannon_load.ogg"},
    {&Clips::Cannon1Firing_Clip, "sounds/cannon_boom.ogg"},
    {&Clips::Cannon2Loading_Clip, "sounds/cannon2_load.ogg"},
    {&Clips::Cannon2Firing_Clip, "sounds/cannon2_fire.ogg"},
    {&Clips::BoxButtonPress_Clip, "sounds/box_button.ogg"},
    {&Clips::BoxLockSFX_Clip, "sounds/box_lock.ogg"},
    {&Clips::Cinema_StartClip, "sounds/music_cinema_start.ogg"},
    {&Clips::AirBlower_Clip, "sounds/air_blower.ogg"},
    {&Clips::CircleRotator_Clip, "sounds/rotator_loop.ogg"},
    {&Clips::CrasherClose_Clip, "sounds/crusher_close.ogg"},
    {&Clips::CrasherOpen_Clip, "sounds/crusher_open.ogg"},
    {&Clips::VolcanoCrackingClip, "sounds/volcano_crack.ogg"},
    {&Clips::VolcanoSfxClip, "sounds/ambience_volcano.ogg"},
    {&Clips::Cinema_SuspenseClip, "sounds/music_cinema_suspense.ogg"},
    {&Clips::eggSpawn_Clip, "sounds/egg_spawn.ogg"},
};

// The name is what callers pass to PlaySound and must match exactly. The spelling varies:
// "FireTheEgg_Clip" carries the suffix, "UI_Panel_In" does not.
struct NamedEffect {
  std::string_view name;
  Clip Clips::*clip;
  engine::MixerGroup group;
};
constexpr NamedEffect kNamedEffects[] = {
    {"UI_Panel_In", &Clips::UI_Panel_In_Clip, SoundManagerClass::menusGroup},
    {"UI_Panel_Out", &Clips::UI_Panel_Out_Clip, SoundManagerClass::menusGroup},
    {"IceCube_Cracking_1", &Clips::IceCube_Cracking_1_Clip, SoundManagerClass::sfxGroup},
    {"IceCube_Cracking_2", &Clips::IceCube_Cracking_2_Clip, SoundManagerClass::sfxGroup},
    {"IceCube_Cracking_3", &Clips::IceCube_Cracking_3_Clip, SoundManagerClass::sfxGroup},
    {"Thunder_TwoStrikes", &Clips::ThunderTwostrikes_Clip, SoundManagerClass::sfxGroup},
    {"FireTheEgg_Clip", &Clips::FireTheEgg_Clip, SoundManagerClass::sfxGroup},
    {"FlipAndCatch_Clip", &Clips::FlipAndCatch_Clip, SoundManagerClass::sfxGroup},
    {"FlipAndRelease_Clip", &Clips::FlipAndRelease_Clip, SoundManagerClass::sfxGroup},
    {"FluidDrip_Clip", &Clips::FluidDrip_Clip, SoundManagerClass::sfxGroup},
    {"Cannon1Loading_Clip", &Clips::Cannon1Loading_Clip, SoundManagerClass::sfxGroup},
    {"Cannon1Firing_Clip", &Clips::Cannon1Firing_Clip, SoundManagerClass::sfxGroup},
    {"Cannon2Loading_Clip", &Clips::Cannon2Loading_Clip, SoundManagerClass::sfxGroup},
    {"Cannon2Firing_Clip", &Clips::Cannon2Firing_Clip, SoundManagerClass::sfxGroup},
    {"BoxButtonPress_Clip", &Clips::BoxButtonPress_Clip, SoundManagerClass::sfxGroup},
    {"BoxLockSFX_Clip", &Clips::BoxLockSFX_Clip, SoundManagerClass::sfxGroup},
    {"Cinema_StartClip", &Clips::Cinema_StartClip, SoundManagerClass::sfxGroup},
};

// Music and ambience of a level, by the last level of each range.
struct LevelSounds {
  int lastLevel;
  Clip Clips::*music;
  float musicVolume;
  Clip Clips::*ambience;
  float ambienceVolume;
};
// Rows must stay in ascending order of lastLevel, because the first row that reaches the level
// wins. The last row must cover the upper limit checked in playLevelSounds, or the search there
// would find no row.
constexpr LevelSounds kLevelSounds[] = {
    {10, &Clips::chapter1Music, 1.0f, &Clips::chapter1Sfx, 0.5f},
    {20, &Clips::chapter2Music, 0.8f, &Clips::chapter2Sfx, 0.6f},
    {30, &Clips::chapter3Music, 0.5f, &Clips::chapter3Sfx, 0.2f},
    {40, &Clips::chapter4Music, 1.0f, &Clips::chapter4Sfx, 0.5f},
    {49, &Clips::chapter5Music, 1.0f, &Clips::chapter5Sfx, 0.5f},
    {50, &Clips::castleMusic, 1.0f, &Clips::castleSfx, 0.5f},
};

// Takes the handle by reference, so the caller's own field is emptied, even when the source was
// already destroyed elsewhere, for example by a fade to 0.
void removeSource(SoundManagerClass::Source& source) {
  if (source) {
    source->stop();
    source->world().destroy(*source);
  }
  source.reset();
}

// Keeps a one-shot source until it has played, then removes it.
engine::Routine removeWhenDone(SoundManagerClass::Source source) {
  while (source && source->isPlaying()) co_await engine::NextFrame{};
  // Whoever holds the same source may have destroyed it during the wait.
  if (source) source->world().destroy(*source);
}

}  // namespace

// Loading uses the audio parameter, not the _audio member, so it does not depend on the order in
// which members are initialised.
SoundManagerClass::SoundManagerClass(engine::SettingsStore& settings, engine::Audio& audio)
    : clips(loadDefaultClips(audio)), _settings(settings), _audio(audio) {}

// Withdraws the service only if the world still names this instance, so a manager that registered
// later stays in place. The world must outlive the manager, as it is kept by plain pointer.
SoundManagerClass::~SoundManagerClass() {
  if (_world && _world->service<SoundManagerClass>() == this) _world->provide<SoundManagerClass>(nullptr);
}

void SoundManagerClass::setHost(engine::Component& host) {
  _host = engine::ComponentHandle<engine::Component>(&host);
  _world = &host.world();
  _world->provide<SoundManagerClass>(this);
}

// Null before setHost and again once the host component is gone.
engine::SceneObject* SoundManagerClass::hostObject() const { return _host ? &_host->object() : nullptr; }

SoundManagerClass::Clips SoundManagerClass::loadDefaultClips(engine::Audio& audio) {
  Clips loaded;
  for (const auto& file : kClipFiles) loaded.*file.field = audio.loadClip(file.path);
  return loaded;
}

bool SoundManagerClass::readSwitch(const char* key) {
  // Absent reads as -1, which counts as on, like a stored 1.
  const int value = _settings.getInt(key, -1);
  // Any other stored value, 0 included, means off.
  return value == 1 || value == -1;
}

// Each call reads the store again and refreshes the cached field along the way.
bool SoundManagerClass::musicToggle() { return _musicToggle = readSwitch(kMusicToggleKey); }
bool SoundManagerClass::effectsToggle() { return _effectsToggle = readSwitch(kEffectsToggleKey); }

void SoundManagerClass::SetMusicLvl(float level) { _audio.mixer().setFloat("musicVol", level); }

// One switch covers two mixer parameters, so panel sounds fall silent together with the effects.
void SoundManagerClass::SetSfxLvl(float level) {
  _audio.mixer().setFloat("sfxVol", level);
  _audio.mixer().setFloat("menusVol", level);
}

// The store writes its file at once on every change.
void SoundManagerClass::Toggle_Music() {
  // Starts from the stored value, not the cached one. With nothing stored, the first toggle reads
  // -1 as on, sets kOffDb and stores 0; the second reads 0, sets kOnDb and stores 1.
  const bool wasOn = musicToggle();
  SetMusicLvl(wasOn ? kOffDb : kOnDb);
  _settings.setInt(kMusicToggleKey, wasOn ? 0 : 1);
  _musicToggle = !wasOn;
}

void SoundManagerClass::Toggle_SoundEffects() {
  const bool wasOn = effectsToggle();
  SetSfxLvl(wasOn ? kOffDb : kOnDb);
  _settings.setInt(kEffectsToggleKey, wasOn ? 0 : 1);
  _effectsToggle = !wasOn;
}

// Brings the mixer in line with the stored switches and writes nothing back; keys never stored
// give kOnDb.
void SoundManagerClass::ApplyStoredSwitches() {
  SetMusicLvl(musicToggle() ? kOnDb : kOffDb);
  SetSfxLvl(effectsToggle() ? kOnDb : kOffDb);
}

// Writes group only on a match. The returned pointer leads into the clips member, so it lives as
// long as the manager.
const Clip* SoundManagerClass::namedEffect(std::string_view name, engine::MixerGroup& group) const {
  for (const auto& effect : kNamedEffects)
    if (effect.name == name) {
      group = effect.group;
      return &(clips.*effect.clip);
    }
  return nullptr;
}

// Returns a configured source that is not yet playing, or an empty handle when there is no host.
// Callers must test the result before they start it.
SoundManagerClass::Source SoundManagerClass::addSource(const Clip& clip, engine::MixerGroup group,
                                                       float volume, float pitch, bool loop) {
  engine::SceneObject* host = hostObject();
  if (!host) {
    engine::log::error("SoundManagerClass : \nno host object to play on; call setHost first");
    return {};
  }
  auto& source = host->addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.volume = volume;
  source.pitch = pitch;
  source.loop = loop;
  source.output = group;
  source.setClip(clip);
  return Source(&source);
}

// Each call gets a source of its own, so the same effect can overlap itself.
void SoundManagerClass::PlaySound(const std::string& clipName, float volume) {
  engine::MixerGroup group{};
  const Clip* clip = namedEffect(clipName, group);
  if (!clip) {
    engine::log::warn("SoundManagerClass : \nPlaySound: \"{}\" is not a named effect", clipName);
    return;
  }
  if (!*clip) return;  // its file could not be loaded (logged by the audio system)
  // The cinema opening ignores the volume the caller asked for.
  if (clipName == "Cinema_StartClip") volume = kCinemaStartVolume;
  Source source = addSource(*clip, group, volume, 1, false);
  if (!source) return;
  source->play();
  // _host needs no check here, because addSource returns a source only when the host exists.
  _host->startRoutine(removeWhenDone(source));
}

// For callers that hold only a world. Running without a sound manager is an accepted case, hence
// the debug message and no error.
void SoundManagerClass::PlayIn(engine::World& world, const std::string& clipName, float volume) {
  if (SoundManagerClass* sounds = world.service<SoundManagerClass>())
    sounds->PlaySound(clipName, volume);
  else
    engine::log::debug("SoundManagerClass : \nno sound manager runs; \"{}\" not played", clipName);
}

SoundManagerClass::Source SoundManagerClass::PlaySound_Controlled(Clip audioClip,
                                                                  engine::MixerGroup audioMixer,
                                                                  float startVolume, float pitch, bool loop) {
  if (!audioClip) return {};
  Source source = addSource(audioClip, audioMixer, startVolume, pitch, loop);
  if (!source) return {};
  source->play();
  // A one-shot is removed after playing, so the returned handle must be tested before later use. A
  // looping source stays until its owner removes it or fades it to 0.
  if (!loop) _host->startRoutine(removeWhenDone(source));
  return source;
}

void SoundManagerClass::playLevelSounds(int levelNumber) {
  // Runs before the range check, so a number outside 1 to 50 simply silences the level sounds.
  stopLevelSounds();
  if (levelNumber < 1 || levelNumber > 50) return;
  // Level 10 still takes the row ending at 10, level 11 the one ending at 20, and level 50 alone
  // gets the castle. The range check above guarantees a match, so row can be dereferenced.
  const auto row = std::find_if(std::begin(kLevelSounds), std::end(kLevelSounds),
                                [&](const LevelSounds& r) { return levelNumber <= r.lastLevel; });
  levelMusic = PlaySound_Controlled(clips.*row->music, musicGroup, row->musicVolume, 1, true);
  levelSfx = PlaySound_Controlled(clips.*row->ambience, sfxGroup, row->ambienceVolume, 1, true);
}

void SoundManagerClass::stopLevelSounds() {
  removeSource(levelMusic);
  removeSource(levelSfx);
}

// Real time on purpose: dividing the frame time by the time scale, as one might to undo
// the scale, fails when the scale is 0 (pause); the unscaled frame time is the same
// measure without that hole.
engine::Routine SoundManagerClass::FadeVolume(Source _audioSource, float _startValue, float _endValue,
                                              float _fadeDuration) {
  if (!_audioSource) co_return;
  double elapsed = 0;
  // A duration of 0 or less skips the loop, which avoids the division and goes straight to the end
  // value.
  while (elapsed < _fadeDuration) {
    // The source can vanish between two frames, for example when stopLevelSounds removes it.
    if (!_audioSource) co_return;
    elapsed += _audioSource->world().time().unscaledDeltaTime();
    // The clamp absorbs the overshoot of the last frame. Fading from 1 to 0 over 2 s, 0.5 s
    // elapsed gives a share of 0.25 and a volume of 0.75.
    const float share = std::clamp(static_cast<float>(elapsed / _fadeDuration), 0.0f, 1.0f);
    _audioSource->volume = _startValue + share * (_endValue - _startValue);
    co_await engine::NextFrame{};
  }
  if (!_audioSource) co_return;
  _audioSource->volume = _endValue;
  // A fade to exactly 0 also destroys the source, so handles to it become empty; any other end
  // value leaves it playing.
  if (_endValue == 0) _audioSource->world().destroy(*_audioSource);
}

engine::RoutineHandle SoundManagerClass::StartFade(Source source, float startValue, float endValue,
                                                   float duration) {
  // The fade runs as a routine on the host, so it needs one even though the source already exists.
  if (!_host) {
    engine::log::error("SoundManagerClass : \nno host to run the fade on; call setHost first");
    return {};
  }
  return _host->startRoutine(FadeVolume(source, startValue, endValue, duration));
}
