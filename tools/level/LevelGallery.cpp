/*
 * Builds a Markdown page of levels with a picture and facts for each one. writeGallery finds the
 * level files, then uses one rendering session for all of them: it reads the recorded input, sets
 * the seed, loads the level, collects its contraptions and runs up to the picture frame, in that
 * order. The finished rows go to galleryPage, which only formats text. A level that fails to load,
 * or has no log or picture, keeps its row with the gaps marked.
 */
#include "LevelGallery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/object/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/text/PngWriter.h"
#include "zorvik/data/Data_Vault.h"

namespace fs = std::filesystem;

namespace {

// What a level is made of, in the order the gallery names them: a component type, or the
// name of a trigger the egg reacts to by name.
struct Contraption {
  enum class By { Type, ObjectName } by;
  const char* key;
  const char* name;
};
// Row order is the order of the output. Several keys may share one readable name, which
// contraptionsOf then lists once, at its first matching row: Follow_Path and FollowPath_V2
// together give a single "bowl on a ping-pong path".
const Contraption kContraptions[] = {
    {Contraption::By::Type, "Fire_The_Egg_V2", "tossing bowl"},
    {Contraption::By::Type, "Follow_Path", "bowl on a ping-pong path"},
    {Contraption::By::Type, "FollowPath_V2", "bowl on a ping-pong path"},
    {Contraption::By::Type, "Follow_Path_Circling", "bowl on a circling path"},
    {Contraption::By::Type, "Follow_Path_With_Offset_And_Stepper", "bowl on a direct path"},
    {Contraption::By::Type, "Follow_Cinema_Path", "cinema ride"},
    {Contraption::By::Type, "Destroy_On_Enter", "kill volume"},
    {Contraption::By::Type, "Destroy_On_Exit", "level bounds"},
    {Contraption::By::Type, "Fairy_Controller", "the fairy's help"},
    {Contraption::By::Type, "Cannon_1_Controller", "cannon"},
    {Contraption::By::Type, "Flip_And_Catch_V2", "catching flipper"},
    {Contraption::By::Type, "Flip_And_Catch", "catching flipper"},
    {Contraption::By::Type, "Catch_And_Flip", "catching flipper"},
    {Contraption::By::Type, "Flip_And_Release_V2", "releasing flipper"},
    {Contraption::By::Type, "Flip_And_Release", "releasing flipper"},
    {Contraption::By::Type, "Air_Blower_Functions", "air blower"},
    {Contraption::By::Type, "AddMotion_By_One_Air_Blower", "rail bowl"},
    {Contraption::By::Type, "AddMotion_By_Two_Air_Blowers", "rail bowl"},
    {Contraption::By::Type, "AddMotion_By_TwoSided_Air_Blowers", "rail bowl"},
    {Contraption::By::Type, "AddMotionOnParticlesCollision", "particle stream bowl"},
    {Contraption::By::Type, "RecieveForce_OnParticlesCollision", "particle stream bowl"},
    {Contraption::By::Type, "Add_Force_On_Trigger_Enter", "kick"},
    {Contraption::By::Type, "Bowl_Horizontal_Motion", "sliding bowl"},
    {Contraption::By::ObjectName, "Fire_Collider", "heat zone"},
    {Contraption::By::ObjectName, "Snow_Collider", "cold zone"},
    {Contraption::By::Type, "Ice_Cube_Controller", "ice cube"},
    {Contraption::By::Type, "Crasher_Controller", "crusher"},
    {Contraption::By::Type, "Thunder_Controller", "thunder"},
    {Contraption::By::Type, "Circle_Rotator", "spinner"},
    {Contraption::By::Type, "Circular_Motion_Controller", "swing"},
    {Contraption::By::Type, "Rotate_The_Cylinder", "turning bowl"},
    {Contraption::By::Type, "Motion_Controller", "tween"},
    {Contraption::By::Type, "Box_1_Functions", "locked box"},
    {Contraption::By::Type, "Cube_Functions", "pulsing cube"},
    {Contraption::By::Type, "Scale_Object_2d", "grow block"},
    {Contraption::By::Type, "Tornados_Controller", "tornados"},
    {Contraption::By::Type, "Level_Completed", "the castle's finale"},
};

// The frame the picture shows: just before the first tap, the egg resting in the first bowl.
constexpr int kPictureFrameWithoutTaps = 150;
// A 9:16 upright picture. writeThumbnail scales width and height separately, so a frame of other
// proportions would come out distorted.
constexpr int kThumbnailWidth = 135;
constexpr int kThumbnailHeight = 240;

// Ten levels to a chapter: 10 gives 9 / 10 + 1 = 1 and 11 gives 2. Chapter 5 also takes everything
// above 50.
int chapterOf(int level) { return std::min(5, (level - 1) / 10 + 1); }

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

std::string figure(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

}  // namespace

std::vector<std::string> contraptionsOf(LevelSession& session) {
  std::set<std::string> types, names;
  for (engine::SceneObject* root : session.engine().world().roots()) {
    std::vector<engine::SceneObject*> stack{root};
    while (!stack.empty()) {
      engine::SceneObject* o = stack.back();
      stack.pop_back();
      names.insert(o->name());
      for (const auto& c : o->components()) types.emplace(c->typeName());
      for (engine::SceneObject* child : o->children()) stack.push_back(child);
    }
  }
  std::vector<std::string> found;
  for (const Contraption& c : kContraptions) {
    const bool used = c.by == Contraption::By::Type ? types.count(c.key) > 0 : names.count(c.key) > 0;
    if (used && std::find(found.begin(), found.end(), c.name) == found.end()) found.push_back(c.name);
  }
  return found;
}

bool writeThumbnail(engine::Renderer& renderer, const std::string& path, int width, int height) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  // A frame smaller than the thumbnail is refused, because the averaging below only shrinks and
  // needs at least one source pixel for each target pixel.
  if (!renderer.readPixels(rgba, w, h) || w < width || h < height) return false;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
  // Integer division makes each block end where the next begins, so the frame is covered without
  // gaps or overlap. From 1080 pixels down to 135, x = 1 averages source columns 8 to 15. When the
  // sizes do not divide evenly, the blocks differ in size, so the sum is divided by each block's
  // own area.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The block of source pixels this one stands for.
      const int x0 = x * w / width, x1 = std::max(x0 + 1, (x + 1) * w / width);
      const int y0 = y * h / height, y1 = std::max(y0 + 1, (y + 1) * h / height);
      // The source has four bytes per pixel and the target three; alpha is dropped.
      for (int ch = 0; ch < 3; ++ch) {
        int sum = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx) sum += rgba[static_cast<std::size_t>((sy * w + sx) * 4 + ch)];
        rgb[static_cast<std::size_t>((y * width + x) * 3 + ch)] =
            static_cast<std::uint8_t>(sum / ((x1 - x0) * (y1 - y0)));
      }
    }
  return engine::PngWriter::write(path, width, height, 3, rgb.data());
}

std::string galleryPage(const std::vector<GalleryRow>& rows) {
  std::string page =
      "# The levels\n\n"
      "Written by `zorvik-level gallery docs` (`make gallery`) from the levels in `levels/`: each\n"
      "picture is the game's own screenshot as the level's recorded solution starts. The time\n"
      "limit is a new player's; the difficulty is the figure `zorvik-level solve` records (see\n"
      "\"Difficulty\" in [adding-a-level.md](adding-a-level.md)).\n\n"
      "| Level | Picture | Contraptions | Time limit | Difficulty |\n"
      "|---|---|---|---|---|\n";
  for (const GalleryRow& r : rows) {
    std::string difficulty = "—";
    if (r.difficulty)
      difficulty = figure(r.difficulty->difficulty) + " (windows " + figure(r.difficulty->timingBits) +
                   " bits, narrowest " + std::to_string(r.difficulty->narrowestWindow) + " frames; " +
                   std::to_string(r.difficulty->randomWins) + " of " +
                   std::to_string(r.difficulty->randomRuns) + " random runs win)";
    // A note follows the dash after a space, or real figures after a semicolon, as in "— no
    // solution".
    if (!r.note.empty()) difficulty += (difficulty == "—" ? " " : "; ") + r.note;
    page += "| " + std::to_string(r.number) + " | " +
            (r.picture.empty() ? std::string("—") : "![" + r.name + "](" + r.picture + ")") + " | " +
            (r.contraptions.empty() ? std::string("—") : joined(r.contraptions)) + " | " +
            (r.timeLimit.empty() ? std::string("—") : r.timeLimit + " min") + " | " + difficulty + " |\n";
  }
  // Each chapter's levels by difficulty: within a chapter it should rise with the number.
  std::map<int, std::vector<const GalleryRow*>> chapters;
  // Levels without a difficulty are left out of this table. The map holds pointers into `rows`,
  // which must not change while they are in use.
  for (const GalleryRow& r : rows)
    if (r.difficulty) chapters[chapterOf(r.number)].push_back(&r);
  if (!chapters.empty())
    page +=
        "\n## By difficulty\n\n| Chapter | Levels, easiest first | Rises with the number |\n|---|---|---|\n";
  for (auto& [chapter, levels] : chapters) {
    std::vector<const GalleryRow*> sorted = levels;
    // A stable sort keeps levels of equal difficulty in the order of the rows. writeGallery passes
    // those by rising number, so a tie does not count against the chapter.
    std::stable_sort(sorted.begin(), sorted.end(), [](const GalleryRow* a, const GalleryRow* b) {
      return a->difficulty->difficulty < b->difficulty->difficulty;
    });
    std::vector<std::string> names;
    bool rises = true;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      names.push_back(std::to_string(sorted[i]->number) + " (" + figure(sorted[i]->difficulty->difficulty) +
                      ")");
      // If level 2 has 3.50 and level 3 has 3.00, the sorted order is 3, 2; the number falls, so
      // the chapter gets "no".
      if (i > 0 && sorted[i]->number < sorted[i - 1]->number) rises = false;
    }
    page += "| " + std::to_string(chapter) + " | " + joined(names) + " | " + (rises ? "yes" : "no") + " |\n";
  }
  return page;
}

bool writeGallery(const LevelRunSetup& setup, const std::string& docsDir) {
  std::vector<std::pair<int, std::string>> levels;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(setup.levelsDir, ec)) {
    const std::string stem = entry.path().stem().string();
    int n = 0;
    char tail[2] = {};
    // The extra %1s catches anything after the number: "Level_3.solution" from a recorded log
    // fills `tail`, sscanf returns 2 and the file is skipped. Comparing with the rebuilt name also
    // drops spellings such as "Level_03", which would not match the name loaded later.
    if (entry.path().extension() == ".json" && std::sscanf(stem.c_str(), "Level_%d%1s", &n, tail) == 1 &&
        n > 0 && stem == "Level_" + std::to_string(n))
      levels.emplace_back(n, entry.path().string());
  }
  // Pairs sort by number first, so level 10 follows 9 and not 1.
  std::sort(levels.begin(), levels.end());
  const fs::path pictures = fs::path(docsDir) / "levels";
  fs::create_directories(pictures, ec);
  LevelSession::Options options = sessionOptions(setup);
  options.render = true;
  LevelSession session(options);
  if (!session.renderer() || !session.renderer()->drawing()) {
    std::fprintf(stderr, "zorvik-level: no offscreen rendering here; no gallery\n");
    return false;
  }
  std::vector<GalleryRow> rows;
  for (const auto& [number, file] : levels) {
    GalleryRow row;
    row.number = number;
    row.name = "Level_" + std::to_string(number);
    std::string error;
    const auto log = InputLog::read(InputLog::pathFor(file), error);
    if (log) {
      row.difficulty = log->difficulty;
      if (!log->difficulty) row.note = "solved before difficulty figures (solve it again)";
    } else {
      row.note = "no solution";
    }
    // The taps were recorded with the log's seed, so a replay needs the same random draws; the
    // setup's seed serves only levels without a log.
    session.setSeed(log ? log->seed : setup.seed);
    if (!session.load(row.name)) {
      // Replaces an earlier note such as "no solution", since failing to load is the fault to mend
      // first.
      row.note = "does not load";
      rows.push_back(row);
      continue;
    }
    row.contraptions = contraptionsOf(session);
    const auto& details = Data_Vault::playerData.levelDetails;
    if (number <= static_cast<int>(details.size()))
      row.timeLimit = details[number - 1].matchTime.value_or("");
    if (log) session.setTaps(log->taps);
    const int pictureFrame =
        log && !log->taps.empty() ? log->taps.front().down - 1 : kPictureFrameWithoutTaps;
    // A first tap at frame 90 gives a run of 89 frames. InputLog::read admits a press at frame 1,
    // which would give 0, so at least one frame is run before the picture is taken.
    session.run(std::max(1, pictureFrame));
    const std::string picture = "levels/" + row.name + ".png";
    // The same relative path serves as the file's place under docsDir and as the link in the page.
    // If writing fails, the row keeps no picture and the gallery goes on.
    if (writeThumbnail(*session.renderer(), (fs::path(docsDir) / picture).string(), kThumbnailWidth,
                       kThumbnailHeight))
      row.picture = picture;
    std::printf("%s: %s\n", row.name.c_str(), joined(row.contraptions).c_str());
    rows.push_back(row);
  }
  const std::string page = galleryPage(rows);
  const std::string path = (fs::path(docsDir) / "levels.md").string();
  if (!engine::atomic_file::write(path, page)) {
    std::fprintf(stderr, "zorvik-level: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s with %zu level(s)\n", path.c_str(), rows.size());
  return true;
}
