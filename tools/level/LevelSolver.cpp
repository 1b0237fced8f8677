#include "LevelSolver.h"

#include <cstdio>
#include <set>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/Cannon_1_Controller.h"
#include "zorvik/level/Level_Controller.h"

namespace {

constexpr int kSettleFrames = 40;     // an egg that stays this long in a bowl has landed
constexpr int kFlightFrames = 360;    // a launch that lands nowhere within 6 s has failed
constexpr int kFirstRestLimit = 900;  // the first egg must rest within 15 s
constexpr int kMaxWaitFrames = 300;   // how long after landing a launch may be tried
constexpr int kMaxStages = 12;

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

struct Outcome {
  enum class Kind { Won, Landed, Failed } kind = Kind::Failed;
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
  const int limit = taps.empty() ? kFirstRestLimit : launch + kFlightFrames;
  while (session.frame() < limit) {
    session.step();
    if (session.won()) return {Outcome::Kind::Won, session.frame(), session.activeBowlName()};
    Level_Controller* level = session.controller();
    if (!level) return out;
    if (session.frame() == launch) lostBefore = level->eggsLost();
    if (session.frame() <= launch) continue;
    if (!taps.empty() && level->eggsLost() != lostBefore) return out;
    const std::string bowl = session.activeBowlName();
    if (resting(session) && (taps.empty() || !visited.count(bowl))) {
      if (++settled >= kSettleFrames) return {Outcome::Kind::Landed, session.frame(), bowl};
    } else {
      settled = 0;
    }
  }
  return out;
}

}  // namespace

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

std::optional<InputLog> solveLevel(const LevelRunSetup& setup, const std::string& level) {
  std::vector<LevelTap> taps;
  std::set<std::string> visited;
  Outcome rest = judge(setup, level, taps, visited);
  if (rest.kind != Outcome::Kind::Landed) {
    engine::log::error("zorvik-level : \n{}: the first egg never comes to rest in a bowl", level);
    return std::nullopt;
  }
  visited.insert(rest.bowl);
  for (int stage = 0; stage < kMaxStages; ++stage) {
    // Holds only matter where the bowl aims while held; elsewhere a short tap is a tap.
    // (One session at a time: the level's controller and the manager are process-wide.)
    bool aims = false;
    {
      LevelSession probe(sessionOptions(setup));
      probe.load(level);
      probe.setTaps(taps);
      while (probe.frame() < rest.frame) probe.step();
      aims = aimsByHolding(probe);
    }
    std::vector<int> holds;
    if (aims)
      for (int h = 2; h <= 90; ++h) holds.push_back(h);
    else
      holds.push_back(3);
    bool advanced = false;
    for (int wait = 1; wait <= kMaxWaitFrames && !advanced; wait += aims ? 30 : 2) {
      for (int hold : holds) {
        std::vector<LevelTap> attempt = taps;
        attempt.push_back({rest.frame + wait, rest.frame + wait + hold});
        const Outcome o = judge(setup, level, attempt, visited);
        if (o.kind == Outcome::Kind::Won) {
          InputLog log;
          log.level = level;
          log.taps = attempt;
          log.wonAtFrame = o.frame;
          return log;
        }
        if (o.kind == Outcome::Kind::Landed) {
          std::printf("%s: tap %zu at frame %d (held %d) lands the egg in %s\n", level.c_str(),
                      attempt.size(), attempt.back().down, hold, o.bowl.c_str());
          taps = attempt;
          visited.insert(o.bowl);
          rest = o;
          advanced = true;
          break;
        }
      }
    }
    if (!advanced) {
      engine::log::error("zorvik-level : \n{}: no tap from {} reaches another bowl or the end", level,
                         rest.bowl);
      return std::nullopt;
    }
  }
  engine::log::error("zorvik-level : \n{}: no win within {} launches", level, kMaxStages);
  return std::nullopt;
}
