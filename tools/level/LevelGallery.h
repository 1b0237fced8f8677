#pragma once
// The level gallery (docs/levels.md): for every level in a folder, a small picture of the
// level as its solution starts, the contraptions it uses, its time limit and its difficulty.
#include <optional>
#include <string>
#include <vector>

#include "LevelSolver.h"
#include "zorvik/level/InputLog.h"

namespace engine {
class Renderer;
}

struct GalleryRow {
  int number = 0;
  std::string name;                       // "Level_3"
  std::string picture;                    // relative to the gallery page; "" without one
  std::vector<std::string> contraptions;  // readable names, in the table's order
  std::string timeLimit;                  // minutes, from a new player's record
  std::optional<LevelDifficulty> difficulty;
  std::string note;  // what is missing (no solution, not loadable)
};

// The readable names of what the loaded level uses, each once, in the order of the table
// of contraptions (component types and a few trigger names mapped to names).
std::vector<std::string> contraptionsOf(LevelSession& session);
// The last drawn frame scaled down by averaging blocks of pixels, written as PNG.
bool writeThumbnail(engine::Renderer& renderer, const std::string& path, int width, int height);
// The page: one row per level, then each chapter's levels in order of difficulty.
std::string galleryPage(const std::vector<GalleryRow>& rows);
// Builds the rows for every Level_<N>.json in `levelsDir` (pictures into
// `docsDir`/levels/) and writes `docsDir`/levels.md. False (said on stderr) on a failure
// that leaves no page.
bool writeGallery(const LevelRunSetup& setup, const std::string& docsDir);
