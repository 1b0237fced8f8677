#pragma once
// The content build: the start bundle (the shared templates and any start scenes) and one
// bundle per chapter of the level scenes, written with their catalogue. The titles,
// file names and versions come from the source catalogue; the build fills in each
// bundle's size and SHA-256 and the base address of the folder it wrote.
#include <string>
#include <vector>

struct ContentBuildOptions {
  std::string levelsDir;                     // Level_<n>.json, n from 1 to 50
  std::string templatesDir;                  // shared templates, into the start bundle
  std::vector<std::string> startScenesDirs;  // scenes every run needs, into the start bundle
  std::string catalogue;                     // the source catalogue
  std::string outDir;
  std::string baseUrl;  // "" means the file:// address of outDir
};

// Writes everything or reports why not (on stderr); 0 on success.
int buildContent(const ContentBuildOptions& options);

// The chapter (1 to 5) a level belongs to, 0 outside 1..50.
int chapterOfLevel(int level);
