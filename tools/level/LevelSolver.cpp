#include "LevelSolver.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/Air_Blower_Functions.h"
#include "zorvik/level/Cannon_1_Controller.h"
#include "zorvik/level/Level_Controller.h"

namespace {

constexpr int kSettleFrames = 40;     // an egg that stays this long in a bowl has landed
constexpr int kFlightFrames = 360;    // a launch that lands nowhere within 6 s has failed
constexpr int kFirstRestLimit = 900;  // the first egg must rest within 15 s
constexpr int kMaxWaitFrames = 300;   // how long after landing a launch may be tried
constexpr int kMaxStages = 12;
constexpr float kMovedDistance = 1.0f;  // a blown bowl that rests this far on has advanced

bool resting(LevelSession& session) {
  Level_Controller* level = session.controller();
  return level && level->The_Egg_Clone && !level->Just_Spawned &&
         Level_Controller::_The_Egg_Manager.canFire();
}

// Whether the active bowl turns its barrel while the screen is held, so holding longer aims.
bool aimsByHolding(LevelSession& session) {
  Level_Controller* level = session.controller();
  if (!level || !level->Active_Bowl_GameObject) return false;
  auto* cannon = level->Active_Bowl_GameObject->getComponentInChildren<Cannon_1_Controller>(true);
  return cannon && cannon->HoldToRotate;
}

// The path of an object from its root ("Blowers/Air_Blower_1/Body/Tap_Target").
std::string pathOf(const engine::SceneObject& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// The active objects carrying a C, by path.
template <class C>
std::vector<std::string> objectsWith(LevelSession& session) {
  std::vector<std::string> found;
  for (engine::SceneObject* root : session.engine().world().roots()) {
    std::vector<engine::SceneObject*> stack{root};
    while (!stack.empty()) {
      engine::SceneObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      if (o->getComponent<C>()) found.push_back(pathOf(*o));
      for (engine::SceneObject* c : o->children()) stack.push_back(c);
    }
  }
  return found;
}

std::vector<std::string> playfieldUnlessAiming(LevelSession& session) {
  if (aimsByHolding(session)) return {};
  return {""};
}
std::vector<std::string> playfieldWhileAiming(LevelSession& session) {
  if (!aimsByHolding(session)) return {};
  return {""};
}

std::vector<int> holdRange(int from, int to) {
  std::vector<int> holds;
  for (int h = from; h <= to; ++h) holds.push_back(h);
  return holds;
}

engine::Vec3 activeBowlPosition(LevelSession& session) {
  Level_Controller* level = session.controller();
  return level && level->Active_Bowl_GameObject ? level->Active_Bowl_GameObject->transform().position()
                                                : engine::Vec3(0);
}

struct Outcome {
  // Moved: the egg still rests in the same bowl, which a blower has carried on and which
  // stands still again.
  enum class Kind { Won, Landed, Moved, Failed } kind = Kind::Failed;
  int frame = 0;  // win frame, or the frame the egg had settled
  std::string bowl;
};

// Plays `taps` and judges what the last one did.
Outcome judge(const LevelRunSetup& setup, const std::string& name, const std::vector<LevelTap>& taps,
              const std::set<std::string>& visited) {
  LevelSession session(sessionOptions(setup));
  Outcome out;
  if (!session.load(name)) return out;
  session.setTaps(taps);
  const int launch = taps.empty() ? 0 : taps.back().up;
  int lostBefore = -1;
  int settled = 0;
  int stood = 0;
  engine::Vec3 bowlAtLaunch(0), bowlBefore(0);
  const int limit = taps.empty() ? kFirstRestLimit : launch + kFlightFrames;
  while (session.frame() < limit) {
    session.step();
    if (session.won()) return {Outcome::Kind::Won, session.frame(), session.activeBowlName()};
    Level_Controller* level = session.controller();
    if (!level) return out;
    if (session.frame() == launch) {
      lostBefore = level->eggsLost();
      bowlAtLaunch = activeBowlPosition(session);
    }
    if (session.frame() <= launch) continue;
    if (!taps.empty() && level->eggsLost() != lostBefore) return out;
    const std::string bowl = session.activeBowlName();
    if (resting(session) && (taps.empty() || !visited.count(bowl))) {
      if (++settled >= kSettleFrames) return {Outcome::Kind::Landed, session.frame(), bowl};
    } else {
      settled = 0;
    }
    const engine::Vec3 at = activeBowlPosition(session);
    const bool standing = glm::length(at - bowlBefore) < 1e-4f;
    bowlBefore = at;
    if (!taps.empty() && !taps.back().target.empty() && resting(session) && standing &&
        glm::length(at - bowlAtLaunch) > kMovedDistance) {
      if (++stood >= kSettleFrames) return {Outcome::Kind::Moved, session.frame(), bowl};
    } else {
      stood = 0;
    }
  }
  return out;
}

}  // namespace

const std::vector<InputKind>& defaultInputKinds() {
  static const std::vector<InputKind> kinds = {
      // Blowers first: where the egg can ride a blown bowl, that is found before a launch.
      {"blower", objectsWith<Air_Blower_Functions>, {3}, 2},
      // A toss, the tip of a releasing flipper, a cannon that fires when tapped: a tap on the
      // playfield while their bowl is the active one.
      {"playfield tap", playfieldUnlessAiming, {3}, 2},
      // A cannon that turns while the screen is held: how long is the aim.
      {"cannon hold", playfieldWhileAiming, holdRange(2, 90), 30},
  };
  return kinds;
}

LevelSession::Options sessionOptions(const LevelRunSetup& s) {
  LevelSession::Options o;
  o.levelsDir = s.levelsDir;
  o.templateDirs = s.templateDirs;
  o.assetsDir = s.assetsDir;
  o.dataDir = s.dataDir;
  o.seed = s.seed;
  return o;
}

ReplayResult replay(const LevelRunSetup& setup, const std::string& level, const std::vector<LevelTap>& taps,
                    int frames) {
  LevelSession session(sessionOptions(setup));
  return replay(session, level, taps, frames);
}

ReplayResult replay(LevelSession& session, const std::string& level, const std::vector<LevelTap>& taps,
                    int frames) {
  ReplayResult r;
  r.loaded = session.load(level);
  if (!r.loaded) return r;
  session.setTaps(taps);
  while (session.frame() < frames && !session.won()) session.step();
  r.won = session.won();
  r.wonAtFrame = r.won ? session.frame() : 0;
  if (Level_Controller* c = session.controller()) r.eggsLost = c->eggsLost();
  r.finalBowl = session.activeBowlName();
  return r;
}

std::optional<InputLog> solveLevel(const LevelRunSetup& setup, const std::string& level,
                                   const std::vector<InputKind>& kinds) {
  std::vector<LevelTap> taps;
  std::set<std::string> visited;
  Outcome rest = judge(setup, level, taps, visited);
  if (rest.kind != Outcome::Kind::Landed) {
    engine::log::error("zorvik-level : \n{}: the first egg never comes to rest in a bowl", level);
    return std::nullopt;
  }
  visited.insert(rest.bowl);
  for (int stage = 0; stage < kMaxStages; ++stage) {
    // What each kind can operate where the egg rests. (One session at a time: the level's
    // controller and the manager are process-wide.)
    std::vector<std::vector<std::string>> targets;
    {
      LevelSession probe(sessionOptions(setup));
      probe.load(level);
      probe.setTaps(taps);
      while (probe.frame() < rest.frame) probe.step();
      for (const InputKind& kind : kinds) targets.push_back(kind.find(probe));
    }
    bool advanced = false;
    for (int wait = 1; wait <= kMaxWaitFrames && !advanced; ++wait) {
      for (std::size_t k = 0; k < kinds.size() && !advanced; ++k) {
        const InputKind& kind = kinds[k];
        if ((wait - 1) % std::max(1, kind.waitStep) != 0) continue;
        for (const std::string& target : targets[k]) {
          for (int hold : kind.holds) {
            std::vector<LevelTap> attempt = taps;
            attempt.push_back({rest.frame + wait, rest.frame + wait + hold, target});
            const Outcome o = judge(setup, level, attempt, visited);
            if (o.kind == Outcome::Kind::Won) {
              InputLog log;
              log.level = level;
              log.taps = attempt;
              log.wonAtFrame = o.frame;
              return log;
            }
            if (o.kind == Outcome::Kind::Landed || o.kind == Outcome::Kind::Moved) {
              std::printf("%s: %s %zu at frame %d (held %d%s%s) %s %s\n", level.c_str(), kind.name,
                          attempt.size(), attempt.back().down, hold, target.empty() ? "" : ", on ",
                          target.c_str(),
                          o.kind == Outcome::Kind::Landed ? "lands the egg in" : "carries the egg on in",
                          o.bowl.c_str());
              taps = attempt;
              visited.insert(o.bowl);
              rest = o;
              advanced = true;
              break;
            }
          }
          if (advanced) break;
        }
      }
    }
    if (!advanced) {
      engine::log::error("zorvik-level : \n{}: no input from {} reaches another bowl or the end", level,
                         rest.bowl);
      return std::nullopt;
    }
  }
  engine::log::error("zorvik-level : \n{}: no win within {} launches", level, kMaxStages);
  return std::nullopt;
}
