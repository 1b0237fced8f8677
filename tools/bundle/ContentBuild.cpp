/*
 * Packs JSON scenes and templates into bundle archives and writes a catalogue that describes them.
 * buildContent reads the source catalogue, writes the start bundle, groups the level files by
 * chapter and writes a bundle for each entry whose chapter has levels. The new catalogue comes
 * last because it records the size and digest of the finished archives. Helpers throw Failure at
 * the first problem, and buildContent turns that into a message on stderr and the result 1.
 */
#include "ContentBuild.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Sha256.h"
#include "engine/net/WebAddress.h"
#include "engine/storage/AtomicFile.h"
#include "zorvik/data/DataFileReader.h"

namespace fs = std::filesystem;

namespace {

// Not derived from std::exception; buildContent catches it by this type.
struct Failure {
  std::string message;
};

std::string readOrFail(const fs::path& path) {
  auto text = engine::atomic_file::read(path.string());
  if (!text) throw Failure{path.string() + ": cannot be read"};
  return *text;
}

// A scene or template file must be a JSON object to be worth shipping.
std::string readJsonObject(const fs::path& path) {
  std::string text = readOrFail(path);
  // With exceptions off, bad JSON comes back as a discarded value. The parse is only a check: the
  // text is shipped exactly as it was read.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw Failure{path.string() + ": not a JSON object"};
  return text;
}

std::vector<fs::path> jsonFilesIn(const std::string& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
  if (ec) throw Failure{dir + ": " + ec.message()};
  // Directory order is unspecified, so sorting keeps the packing order the same between runs. It
  // is a path order, not a numeric one: Level_10 comes before Level_2.
  std::sort(out.begin(), out.end());
  return out;
}

// "Level_12.json" → 12; 0 for any other file (solutions, notes).
int levelNumberOf(const fs::path& file) {
  const std::string stem = file.stem().string();
  // "Level_" is six characters long, so a stem of exactly that size has no digits.
  if (stem.rfind("Level_", 0) != 0 || stem.size() == 6) return 0;
  int n = 0;
  for (std::size_t i = 6; i < stem.size(); ++i) {
    // The bound on n is tested before the next digit is added, so n stays below 10010 and cannot
    // overflow. Level_51 still returns 51, which lets the caller refuse it instead of skipping it.
    if (stem[i] < '0' || stem[i] > '9' || n > 1000) return 0;
    n = n * 10 + (stem[i] - '0');
  }
  return n;
}

// Takes the error by reference, so it sees the message that the call in the first argument has
// just put there.
void add(bool ok, const std::string& error) {
  if (!ok) throw Failure{error};
}

nlohmann::ordered_json entryJson(const assetBundleClass& b) {
  nlohmann::ordered_json e;
  e["fileName"] = b.fileName;
  e["title"] = b.title;
  e["version"] = b.version;
  e["size"] = b.size;
  e["sha256"] = b.sha256;
  return e;
}

// Writes the archive and records its size and digest in the catalogue entry.
void writeBundle(const engine::BundleWriter& writer, const fs::path& outDir, assetBundleClass& entry) {
  const fs::path path = outDir / entry.fileName;
  std::string error;
  if (!writer.write(path.string(), error)) throw Failure{error};
  // Reads the archive back, so the size and digest describe the bytes on disk. The catalogue keeps
  // the size as decimal text.
  const std::string bytes = readOrFail(path);
  entry.size = std::to_string(bytes.size());
  entry.sha256 = engine::sha256::hex(bytes);
  std::cout << "zorvik-bundle: " << path.string() << ": " << bytes.size() << " bytes, "
            << writer.manifest().scenes.size() << " scenes, " << writer.manifest().templates.size()
            << " templates\n";
}

}  // namespace

// Ten levels to a chapter: 10 gives 9 / 10 + 1 = 1, and 11 gives 10 / 10 + 1 = 2.
int chapterOfLevel(int level) {
  if (level < 1 || level > 50) return 0;
  return (level - 1) / 10 + 1;
}

int buildContent(const ContentBuildOptions& options) {
  try {
    std::string reason;
    auto source = DataFileReader::parseAssetBundles(readOrFail(options.catalogue), reason);
    if (!source) throw Failure{options.catalogue + ": " + reason};
    if (source->startAssets.size() != 1)
      throw Failure{options.catalogue + ": the start content must be exactly one bundle"};
    std::error_code ec;
    // The error code is tested, not the result, which is also false when the folder already
    // exists.
    fs::create_directories(options.outDir, ec);
    if (ec) throw Failure{options.outDir + ": " + ec.message()};
    // The default base address is built from this path, so it must not depend on the working
    // directory.
    const fs::path outDir = fs::absolute(options.outDir);

    // The start bundle: what every scene shares.
    assetBundleClass start = source->startAssets.front();
    engine::BundleWriter startWriter(start.fileName);
    std::string error;
    for (const auto& file : jsonFilesIn(options.templatesDir))
      add(startWriter.addTemplate(file.stem().string(), readJsonObject(file), error), error);
    for (const auto& dir : options.startScenesDirs)
      for (const auto& file : jsonFilesIn(dir))
        add(startWriter.addScene(file.stem().string(), readJsonObject(file), error), error);
    writeBundle(startWriter, outDir, start);

    // One bundle per chapter that has levels, found by its title as the game finds it.
    std::map<int, std::vector<fs::path>> levelsByChapter;
    for (const auto& file : jsonFilesIn(options.levelsDir)) {
      const int level = levelNumberOf(file);
      if (level == 0) continue;
      const int chapter = chapterOfLevel(level);
      if (chapter == 0) throw Failure{file.string() + ": levels are numbered 1 to 50"};
      levelsByChapter[chapter].push_back(file);
    }
    std::vector<assetBundleClass> chapters;
    for (const assetBundleClass& entry : source->otherAssets) {
      int chapter = 0;
      // Chapters come in ascending order and a later match replaces an earlier one, so a title
      // naming two chapters takes the higher.
      for (const auto& [c, files] : levelsByChapter)
        if (entry.title.find("Chapter " + std::to_string(c)) != std::string::npos) chapter = c;
      if (chapter == 0) {
        std::cout << "zorvik-bundle: " << entry.fileName << " (" << entry.title
                  << "): no levels yet, left out\n";
        continue;
      }
      assetBundleClass built = entry;
      engine::BundleWriter writer(built.fileName);
      for (const auto& file : levelsByChapter[chapter])
        add(writer.addScene(file.stem().string(), readJsonObject(file), error), error);
      writeBundle(writer, outDir, built);
      chapters.push_back(std::move(built));
      // Whatever remains after the loop is a chapter without a catalogue entry. A second entry for
      // the same chapter finds no levels and is left out.
      levelsByChapter.erase(chapter);
    }
    if (!levelsByChapter.empty())
      throw Failure{"chapter " + std::to_string(levelsByChapter.begin()->first) +
                    " has levels but no bundle in the catalogue"};

    // The slash marks the default address as a folder; a given base URL is used unchanged.
    const std::string base =
        options.baseUrl.empty() ? engine::web_address::fromFilePath(outDir.string() + "/") : options.baseUrl;
    nlohmann::ordered_json catalogue;
    catalogue["releaseUrl"] = base;
    catalogue["developmentUrl"] = base;
    catalogue["startAssets"] = nlohmann::ordered_json::array({entryJson(start)});
    catalogue["otherAssets"] = nlohmann::ordered_json::array();
    for (const auto& c : chapters) catalogue["otherAssets"].push_back(entryJson(c));
    const fs::path cataloguePath = outDir / "assetBundles.json";
    if (!engine::atomic_file::write(cataloguePath.string(), catalogue.dump(2) + "\n"))
      throw Failure{cataloguePath.string() + ": cannot be written"};
    std::cout << "zorvik-bundle: " << cataloguePath.string() << ": " << chapters.size() + 1 << " bundles\n";
    return 0;
  } catch (const Failure& f) {
    std::cerr << "zorvik-bundle: " << f.message << "\n";
    return 1;
  }
}
