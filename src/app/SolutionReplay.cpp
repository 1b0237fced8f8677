/*
 * Plays a recorded InputLog into the running game and watches for how it ends. open reads the log,
 * start loads the scenes and sets _playing, and from then on beforeFrame and afterFrame must
 * enclose each engine frame. _frame, the number of finished frames, ties them together: it picks
 * the taps that are due and decides when to give up. A win, Back or running out of frames all end
 * in stop, after which both calls return at once.
 */
#include "app/SolutionReplay.h"

#include <exception>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/level/LevelRandom.h"
#include "zorvik/level/LevelSession.h"
#include "zorvik/level/Winning_Panel_Controller.h"
#include "zorvik/services/LocalizationManagerClass.h"

namespace app {

namespace {

constexpr const char* kInterfaceScene = "GameCanvas";

// While the solution plays, the player's pointer, touches and keys stay out of the level;
// Back (Escape) and the window's own events (pause, quit, resize) get through.
bool passesDuringReplay(const engine::InputEvent& e) {
  using Type = engine::InputEvent::Type;
  switch (e.type) {
    case Type::KeyDown:
    // Releases pass as well as presses, so the game sees both halves of a Back key.
    case Type::KeyUp:
      return e.key == engine::Key::Escape || e.key == engine::Key::AndroidBack;
    case Type::Pause:
    case Type::Quit:
    case Type::Resize:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<SolutionReplay> SolutionReplay::open(const std::string& levelFile) {
  std::string error;
  auto log = InputLog::read(InputLog::pathFor(levelFile), error);
  if (!log) {
    engine::log::error("zorvik : \n--replay: {}", error);
    return std::nullopt;
  }
  return SolutionReplay(std::move(*log));
}

bool SolutionReplay::start(engine::Engine& engine, const std::string& scene) {
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm || !gm->StorageManager) {
    engine::log::error("zorvik : \n--replay: no game manager to play the level with");
    return false;
  }
  // As the level tool plays it: a started game, the texts, the interface under the level,
  // the recorded seed.
  gm->_gameStarted = true;
  // The seed has to be in place before the level scene loads, or the level could draw other
  // numbers than in the recording.
  LevelRandom::setSeed(_log.seed);
  if (gm->LocalizationManager) {
    try {
      gm->LocalizationManager->PrepareLangsDictionary();
      gm->LocalizationManager->SetMasterLanguage(
          engine.settings().getString(LocalizationManagerClass::kMasterLangKey, "English"));
    } catch (const std::exception& ex) {
      // Missing texts do not stop the replay; the error is logged and the level still loads.
      engine::log::error("zorvik : \n--replay: the texts cannot be read: {}", ex.what());
    }
  }
  if (!engine.scenes().loadScene(kInterfaceScene, engine::LoadSceneMode::Additive)) {
    engine::log::error("zorvik : \n--replay: the interface scene \"{}\" cannot be loaded", kInterfaceScene);
    return false;
  }
  if (!engine.scenes().loadScene(scene)) return false;
  // The canvas comes from the interface scene loaded above; without one the replay goes on with no
  // displays.
  if (GameCanvas_Controller* canvas = gm->Controllers.GameCanvas.get()) canvas->ShowDisplays();
  _taps.setTaps(_log.taps);
  _frame = 0;
  _wonAtFrame = 0;
  _playing = true;
  // The filter goes on last, so a start that failed above leaves the player's input as it was.
  if (auto* input = engine.world().service<engine::Input>()) input->setWindowEventFilter(passesDuringReplay);
  engine::log::info("zorvik : \nreplaying the solution of {}: {} tap(s), won at frame {} when recorded",
                    scene, _log.taps.size(), _log.wonAtFrame);
  return true;
}

void SolutionReplay::beforeFrame(engine::Engine& engine) {
  if (!_playing) return;
  auto* input = engine.world().service<engine::Input>();
  if (!input) return;
  // A window may have been resized: a playfield tap lands at the same place on it.
  if (auto* renderer = engine.world().service<engine::Renderer>(); renderer && renderer->drawing()) {
    const engine::Vec2 size = renderer->screenSize();
    // A size of zero is ignored and the injector keeps its last one, at first 540 by 960 from the
    // constructor.
    if (size.x > 0 && size.y > 0) _taps.setScreenSize(size);
  }
  // _frame counts finished frames, so the one about to run is one more: the first call asks for
  // the taps of frame 1.
  _taps.inject(_frame + 1, *input, engine.world());
}

void SolutionReplay::afterFrame(engine::Engine& engine) {
  if (!_playing) return;
  ++_frame;
  Game_Manager* gm = Game_Manager::existing();
  // The win is tested before Back and the limit, so a panel that opens on the very last frame
  // still counts as won.
  if (!_wonAtFrame && gm && gm->Controllers._Winning_Panel_Controller &&
      gm->Controllers._Winning_Panel_Controller->shown()) {
    _wonAtFrame = _frame;
    engine::log::info("zorvik : \nthe replay won at frame {} (recorded {})", _frame, _log.wonAtFrame);
    stop(engine);
    return;
  }
  auto* input = engine.world().service<engine::Input>();
  if (input && input->backPressed()) {
    engine::log::info("zorvik : \nthe replay was left at frame {}; the level is the player's", _frame);
    stop(engine);
    return;
  }
  // The limit is the recorded win plus 120 frames: a win recorded at 300 gives up at 420.
  if (_frame >= lastFrame()) {
    engine::log::error(
        "zorvik : \nthe replay did not win by frame {} (recorded win at {}): the level or the "
        "physics changed since it was solved",
        _frame, _log.wonAtFrame);
    stop(engine);
  }
}

// Clears the remaining taps and the event filter, which hands the level to the player. _wonAtFrame
// is kept, so won() still answers afterwards.
void SolutionReplay::stop(engine::Engine& engine) {
  _playing = false;
  _taps.setTaps({});
  if (auto* input = engine.world().service<engine::Input>()) input->setWindowEventFilter({});
}

}  // namespace app
