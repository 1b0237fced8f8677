#include "LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/Air_Blower_Functions.h"
#include "zorvik/level/Cannon_1_Controller.h"
#include "zorvik/level/Level_Controller.h"

namespace {

constexpr int kSettleFrames = 40;   // an egg that stays this long in a bowl has landed
constexpr int kFlightFrames = 360;  // a launch that lands nowhere within 6 s has failed
// A bowl that carries the egg off on a ride keeps it from being launched (and so from
// resting) until the ride ends: an egg that has reached a new bowl may take this long to rest.
constexpr int kRideFrames = 900;
constexpr int kFirstRestLimit = 900;  // the first egg must rest within 15 s
constexpr int kMaxWaitFrames = 300;   // how long after landing a launch is tried first
// When nothing advances within kMaxWaitFrames the search waits on this long: a moving bowl
// may come by the resting egg only once in a long round.
constexpr int kLongWaitFrames = 900;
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

// Whether the egg is within reach of the active bowl. A ride that ends lets the egg be
// launched again wherever it is: one that bounced off the riding bowl onto the lawn has
// not landed in it.
constexpr float kBowlReach = 3.0f;
bool inActiveBowl(LevelSession& session) {
  Level_Controller* level = session.controller();
  if (!level || !level->The_Egg_Clone || !level->Active_Bowl_GameObject) return false;
  return glm::length(level->The_Egg_Clone->transform().position() - activeBowlPosition(session)) < kBowlReach;
}

struct Outcome {
  // Moved: the egg still rests in the same bowl, which a blower has carried on and which
  // stands still again.
  enum class Kind { Won, Landed, Moved, Failed } kind = Kind::Failed;
  int frame = 0;  // win frame, or the frame the egg had settled
  std::string bowl;
};

// Plays `taps` (in `session`, the level loaded afresh) and judges what the last one did.
Outcome judge(LevelSession& session, const std::string& name, const std::vector<LevelTap>& taps,
              const std::set<std::string>& visited) {
  Outcome out;
  if (!session.load(name)) return out;
  session.setTaps(taps);
  const int launch = taps.empty() ? 0 : taps.back().up;
  int lostBefore = -1;
  int settled = 0;
  int stood = 0;
  engine::Vec3 bowlAtLaunch(0), bowlBefore(0);
  const int limit = taps.empty() ? kFirstRestLimit : launch + kFlightFrames;
  int reachedAt = -1;  // the frame the egg reached the new bowl it is in
  std::string reachedBowl;
  while (session.frame() < limit || (reachedAt >= 0 && session.frame() < reachedAt + kRideFrames)) {
    session.step();
    // A win before the press came without it: not what this input does.
    if (session.won())
      return taps.empty() || session.frame() >= taps.back().down
                 ? Outcome{Outcome::Kind::Won, session.frame(), session.activeBowlName()}
                 : out;
    Level_Controller* level = session.controller();
    if (!level) return out;
    if (session.frame() == launch) {
      lostBefore = level->eggsLost();
      bowlAtLaunch = activeBowlPosition(session);
    }
    if (session.frame() <= launch) continue;
    if (!taps.empty() && level->eggsLost() != lostBefore) return out;
    const std::string bowl = session.activeBowlName();
    const bool fresh = taps.empty() || !visited.count(bowl);
    if (resting(session) && fresh && inActiveBowl(session)) {
      if (++settled >= kSettleFrames) return {Outcome::Kind::Landed, session.frame(), bowl};
    } else {
      settled = 0;
    }
    // In a new bowl, which may be carrying it off on a ride before it lets the egg rest.
    if (!taps.empty() && fresh && !bowl.empty()) {
      if (reachedAt < 0 || bowl != reachedBowl) reachedAt = session.frame();
      reachedBowl = bowl;
    } else {
      reachedAt = -1;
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

bool advances(const Outcome& o) {
  return o.kind == Outcome::Kind::Won || o.kind == Outcome::Kind::Landed || o.kind == Outcome::Kind::Moved;
}

// The same next step: the win, or the same kind of move to the same bowl.
bool sameStep(const Outcome& a, const Outcome& b) {
  return a.kind == b.kind && (a.kind == Outcome::Kind::Won || a.bowl == b.bowl);
}

// One input tried after the egg came to rest at `restFrame`.
struct Attempt {
  std::string target;
  int wait = 0;
  int hold = 0;
  LevelTap tap(int restFrame) const { return {restFrame + wait, restFrame + wait + hold, target}; }
};

// The values of one dimension of an input (its waits or its holds) tried from the first that
// advanced, and the widest run of them that takes the same step. Runs are judged in order;
// the scan stops once no later run can be wider.
struct WindowScan {
  std::vector<int> values;
  int best = -1, bestLength = 0;  // first index and length of the widest run so far
  int firstLength = 0;            // length of the run the first value starts
  int runStart = -1;

  template <class Judge>
  void scan(const Outcome& first, Judge&& judgeAt, std::vector<Outcome>& outcomes) {
    outcomes.assign(values.size(), Outcome{});
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int remaining = static_cast<int>(values.size() - i);
      const int inRun = runStart < 0 ? 0 : static_cast<int>(i) - runStart;
      if (inRun + remaining <= bestLength) break;
      outcomes[i] = i == 0 ? first : judgeAt(values[i]);
      if (sameStep(outcomes[i], first)) {
        if (runStart < 0) runStart = static_cast<int>(i);
        const int length = static_cast<int>(i) - runStart + 1;
        if (length > bestLength) {
          best = runStart;
          bestLength = length;
        }
        if (runStart == 0) firstLength = length;
      } else {
        runStart = -1;
      }
    }
  }
  int middle() const { return best + (bestLength - 1) / 2; }
  int firstMiddle() const { return (firstLength - 1) / 2; }
};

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

namespace {

// A stage whose middle leads nowhere is tried again from the first input of its window (the
// one the search met first), at most this many times in a level.
constexpr int kMaxFallbacks = 6;

class Search {
 public:
  Search(const LevelRunSetup& setup, const std::string& level, const std::vector<InputKind>& kinds)
      : _setup(setup), _level(level), _kinds(kinds) {}

  std::optional<InputLog> run() {
    InputLog log;
    log.level = _level;
    std::set<std::string> visited;
    const Outcome rest = judge(fresh(), _level, log.taps, visited);
    if (rest.kind != Outcome::Kind::Landed) {
      engine::log::error("zorvik-level : \n{}: the first egg never comes to rest in a bowl", _level);
      return std::nullopt;
    }
    visited.insert(rest.bowl);
    return stage(log, visited, rest, 0);
  }

 private:
  struct Step {
    std::size_t kind = 0;
    Attempt chosen;
    Outcome outcome;
  };

  Outcome play(const InputLog& log, const Outcome& rest, const std::set<std::string>& visited,
               const Attempt& a) {
    std::vector<LevelTap> taps = log.taps;
    taps.push_back(a.tap(rest.frame));
    return judge(fresh(), _level, taps, visited);
  }

  // What the level does with no input after `rest`: the frame it is won in, or the frame an
  // egg is lost in (0 when neither happens within the search's reach).
  struct Unaided {
    int wonAt = 0;
    int lostAt = 0;
  };
  Unaided unaided(const InputLog& log, const Outcome& rest) {
    Unaided u;
    LevelSession& session = fresh();
    if (!session.load(_level)) return u;
    session.setTaps(log.taps);
    int lost = -1;
    while (session.frame() < rest.frame + kLongWaitFrames + kFlightFrames) {
      session.step();
      Level_Controller* level = session.controller();
      if (!level) return u;
      if (lost < 0) lost = level->eggsLost();
      if (level->eggsLost() != lost) {
        u.lostAt = session.frame();
        return u;
      }
      if (session.won()) {
        u.wonAt = session.frame();
        return u;
      }
    }
    return u;
  }

  // As verify plays it: in a fresh session, then reloaded in the same one, winning alike.
  bool replaysAlike(const InputLog& log) {
    LevelSession& session = fresh();
    const ReplayResult a = replay(session, _level, log.taps, log.wonAtFrame + 120);
    const ReplayResult b = replay(session, _level, log.taps, log.wonAtFrame + 120);
    return a.won && b.won && a.wonAtFrame == log.wonAtFrame && b.wonAtFrame == a.wonAtFrame &&
           a.eggsLost == b.eggsLost;
  }

  std::optional<InputLog> stage(const InputLog& log, const std::set<std::string>& visited,
                                const Outcome& rest, int number) {
    if (number == kMaxStages) {
      engine::log::error("zorvik-level : \n{}: no win within {} launches", _level, kMaxStages);
      return std::nullopt;
    }
    // A bowl that carries the egg into the end needs no more input.
    const Unaided left = unaided(log, rest);
    if (left.wonAt) {
      std::printf("%s: the egg reaches the end from %s without another tap\n", _level.c_str(),
                  rest.bowl.c_str());
      InputLog done = log;
      done.wonAtFrame = left.wonAt;
      return done;
    }
    // An input must be over before the egg, left alone, is lost: after that it acts on
    // another egg.
    auto inTime = [&](const Attempt& a) { return !left.lostAt || a.tap(rest.frame).up < left.lostAt; };
    // What each kind can operate where the egg rests.
    std::vector<std::vector<std::string>> targets;
    {
      LevelSession& probe = fresh();
      probe.load(_level);
      probe.setTaps(log.taps);
      while (probe.frame() < rest.frame) probe.step();
      for (const InputKind& kind : _kinds) targets.push_back(kind.find(probe));
    }
    // The first input that advances, in the order of waits, kinds, targets and holds.
    std::optional<std::pair<std::size_t, Attempt>> found;
    Outcome first;
    for (int wait = 1; wait <= kLongWaitFrames && !found; ++wait) {
      for (std::size_t k = 0; k < _kinds.size() && !found; ++k) {
        if ((wait - 1) % std::max(1, _kinds[k].waitStep) != 0) continue;
        for (const std::string& target : targets[k]) {
          for (int hold : _kinds[k].holds) {
            const Attempt a{target, wait, hold};
            if (!inTime(a)) continue;
            first = play(log, rest, visited, a);
            if (advances(first)) {
              found = {k, a};
              break;
            }
          }
          if (found) break;
        }
      }
    }
    if (!found) {
      engine::log::error("zorvik-level : \n{}: no input from {} reaches another bowl or the end", _level,
                         rest.bowl);
      return std::nullopt;
    }
    // Its window: the waits (or, for an input held to aim, the holds) from the first one
    // that take the same step. The middle of the widest run is kept: an input on the edge
    // of its window is a rim bounce that the smallest change breaks.
    const InputKind& kind = _kinds[found->first];
    const Attempt at = found->second;
    const bool byHold = kind.holds.size() > 1;
    WindowScan window;
    TapWindow recorded;  // its kind, step and range
    if (byHold) {
      for (auto it = std::find(kind.holds.begin(), kind.holds.end(), at.hold); it != kind.holds.end(); ++it)
        if (inTime({at.target, at.wait, *it})) window.values.push_back(*it);
      recorded.of = TapWindow::Of::Hold;
      recorded.step = kind.holds[1] - kind.holds[0];
      recorded.range = kind.holds.back() - kind.holds.front() + recorded.step;
    } else {
      recorded.step = std::max(1, kind.waitStep);
      // The rest of the first waits, or the same span from a long wait.
      const int last = at.wait <= kMaxWaitFrames ? kMaxWaitFrames : at.wait + kMaxWaitFrames - 1;
      for (int w = at.wait; w <= last; w += recorded.step)
        if (inTime({at.target, w, at.hold})) window.values.push_back(w);
      recorded.range = kMaxWaitFrames;
    }
    std::vector<Outcome> outcomes;
    window.scan(
        first,
        [&](int value) {
          Attempt a = at;
          (byHold ? a.hold : a.wait) = value;
          return play(log, rest, visited, a);
        },
        outcomes);
    auto windowOf = [&](int start, int length) {
      TapWindow w = recorded;
      w.from = window.values[start] + (byHold ? 0 : rest.frame);
      w.to = window.values[start + length - 1] + (byHold ? 0 : rest.frame);
      return w;
    };
    auto attemptAt = [&](int index) {
      Attempt a = at;
      (byHold ? a.hold : a.wait) = window.values[index];
      return a;
    };
    // The middle of the widest run first; should the level not be won from there, the
    // middle of the run the search met first, and then that first input itself.
    struct Choice {
      Attempt attempt;
      Outcome outcome;
      TapWindow window;
    };
    std::vector<Choice> choices;
    choices.push_back(
        {attemptAt(window.middle()), outcomes[window.middle()], windowOf(window.best, window.bestLength)});
    if (window.best != 0)
      choices.push_back(
          {attemptAt(window.firstMiddle()), outcomes[window.firstMiddle()], windowOf(0, window.firstLength)});
    if (choices.back().attempt.wait != at.wait || choices.back().attempt.hold != at.hold)
      choices.push_back({at, first, windowOf(0, window.firstLength)});
    for (std::size_t c = 0; c < choices.size(); ++c) {
      const Attempt& chosen = choices[c].attempt;
      const Outcome& o = choices[c].outcome;
      const TapWindow& chosenWindow = choices[c].window;
      if (c > 0) {
        if (_fallbacks == kMaxFallbacks) break;
        ++_fallbacks;
        std::printf("%s: no win after tap %zu at frame %d; trying frame %d\n", _level.c_str(),
                    log.taps.size() + 1, choices[c - 1].attempt.tap(rest.frame).down,
                    chosen.tap(rest.frame).down);
      }
      InputLog next = log;
      const LevelTap tap = chosen.tap(rest.frame);
      next.taps.push_back(tap);
      next.windows.push_back(chosenWindow);
      std::printf("%s: %s %zu at frame %d (held %d%s%s) %s %s; window: %s %d to %d (%d frames)\n",
                  _level.c_str(), kind.name, next.taps.size(), tap.down, chosen.hold,
                  tap.target.empty() ? "" : ", on ", tap.target.c_str(),
                  o.kind == Outcome::Kind::Won      ? "wins in"
                  : o.kind == Outcome::Kind::Landed ? "lands the egg in"
                                                    : "carries the egg on in",
                  o.bowl.c_str(), byHold ? "held" : "pressed at frames", chosenWindow.from, chosenWindow.to,
                  chosenWindow.width());
      std::fflush(stdout);
      if (o.kind == Outcome::Kind::Won) {
        next.wonAtFrame = o.frame;
        if (replaysAlike(next)) return next;
        std::printf("%s: that win comes in another frame when the level is loaded again; not kept\n",
                    _level.c_str());
        continue;
      }
      std::set<std::string> seen = visited;
      seen.insert(o.bowl);
      if (auto won = stage(next, seen, o, number + 1)) return won;
    }
    return std::nullopt;
  }

  // Every candidate is played in a session of its own, as verify's first replay is: a level
  // reloaded in a session that has played it does not always play the same to the frame.
  // (One session at a time: the level's controller and the manager are process-wide.)
  LevelSession& fresh() {
    _session.reset();
    return _session.emplace(sessionOptions(_setup));
  }

  LevelRunSetup _setup;
  std::string _level;
  const std::vector<InputKind>& _kinds;
  std::optional<LevelSession> _session;
  int _fallbacks = 0;
};

}  // namespace

std::optional<InputLog> solveLevel(const LevelRunSetup& setup, const std::string& level,
                                   const std::vector<InputKind>& kinds) {
  return Search(setup, level, kinds).run();
}

namespace {

constexpr int kMaxRandomInputs = 2 * kMaxStages;

// Fixed to the generator's own output, so every standard library draws the same.
int draw(std::mt19937& random, int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); }

bool randomRunWins(LevelSession& session, const std::string& level, const std::vector<InputKind>& kinds,
                   std::mt19937& random) {
  if (!session.load(level)) return false;
  std::vector<LevelTap> taps;
  int settled = 0;
  int deadline = kFirstRestLimit;
  std::string launchBowl, reachedBowl;
  while (session.frame() < deadline) {
    session.step();
    if (session.won()) return true;
    Level_Controller* controller = session.controller();
    if (!controller || controller->eggsLost() > 0) return false;
    if (!taps.empty() && session.frame() <= taps.back().up) continue;
    // A new bowl may carry the egg off on a ride before it lets it rest.
    const std::string bowl = session.activeBowlName();
    if (!taps.empty() && bowl != launchBowl && bowl != reachedBowl) {
      reachedBowl = bowl;
      deadline = std::max(deadline, session.frame() + kRideFrames);
    }
    if (!resting(session)) {
      settled = 0;
      continue;
    }
    if (++settled < kSettleFrames) continue;
    if (static_cast<int>(taps.size()) == kMaxRandomInputs) return false;
    std::vector<std::pair<std::size_t, std::string>> inputs;
    for (std::size_t k = 0; k < kinds.size(); ++k)
      for (const std::string& target : kinds[k].find(session)) inputs.emplace_back(k, target);
    if (inputs.empty()) return false;
    const auto& [kind, target] = inputs[draw(random, static_cast<int>(inputs.size()))];
    const std::vector<int>& holds = kinds[kind].holds;
    const int hold = holds[draw(random, static_cast<int>(holds.size()))];
    const int down = session.frame() + 1 + draw(random, kMaxWaitFrames);
    taps.push_back({down, down + hold, target});
    session.setTaps(taps);
    launchBowl = reachedBowl = session.activeBowlName();
    settled = 0;
    deadline = down + hold + kFlightFrames;
  }
  return false;
}

}  // namespace

RandomRuns playRandomRuns(const LevelRunSetup& setup, const std::string& level, int runs,
                          std::uint32_t drawSeed, const std::vector<InputKind>& kinds) {
  LevelSession session(sessionOptions(setup));
  std::mt19937 random(drawSeed);
  RandomRuns result;
  for (int i = 0; i < runs; ++i) {
    ++result.runs;
    if (randomRunWins(session, level, kinds, random)) ++result.wins;
  }
  return result;
}

LevelDifficulty difficultyOf(const std::vector<TapWindow>& windows, RandomRuns random) {
  auto hundredths = [](double x) { return std::round(x * 100) / 100; };
  LevelDifficulty d;
  double bits = 0;
  for (const TapWindow& w : windows) {
    const int width = std::clamp(w.width(), 1, w.range);
    bits += std::log2(static_cast<double>(w.range) / width);
    d.narrowestWindow = d.narrowestWindow == 0 ? width : std::min(d.narrowestWindow, width);
  }
  d.timingBits = hundredths(bits);
  d.randomRuns = random.runs;
  d.randomWins = random.wins;
  d.difficulty = hundredths(bits + std::log2((random.runs + 1.0) / (random.wins + 1.0)));
  return d;
}
