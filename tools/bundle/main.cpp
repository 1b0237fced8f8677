// zorvik-bundle: packs content bundles and looks into them.
//   zorvik-bundle build --levels DIR --templates DIR --catalogue FILE --out DIR
//                       [--start-scenes DIR]... [--base-url URL]
//   zorvik-bundle show FILE NAME    checks a bundle archive and lists its manifest
#include <iostream>
#include <string>
#include <vector>

#include "ContentBuild.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/Sha256.h"
#include "engine/storage/AtomicFile.h"

namespace {

int usage() {
  std::cerr << "usage: zorvik-bundle build --levels DIR --templates DIR --catalogue FILE --out DIR\n"
               "                           [--start-scenes DIR]... [--base-url URL]\n"
               "       zorvik-bundle show FILE NAME\n";
  return 2;
}

int show(const std::string& path, const std::string& name) {
  auto bytes = engine::atomic_file::read(path);
  if (!bytes) {
    std::cerr << path << ": cannot be read\n";
    return 1;
  }
  // The file's own digest: this checks the archive's inside, not its catalogue entry.
  engine::BundleExpectation expected{name, 0, engine::sha256::hex(*bytes),
                                     static_cast<std::int64_t>(bytes->size())};
  auto opened = engine::BundleArchive::openBytes(*bytes, expected);
  if (!opened.bundle) {
    std::cerr << path << ": refused: " << opened.error << "\n";
    return 1;
  }
  std::cout << "sha256 " << expected.sha256 << "\nsize " << expected.size << "\n"
            << opened.bundle->manifest().toJson();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "show") return show(args[1], args[2]);
  if (args.empty() || args[0] != "build") return usage();
  ContentBuildOptions options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return usage();
    const std::string& flag = args[i];
    const std::string& value = args[++i];
    if (flag == "--levels")
      options.levelsDir = value;
    else if (flag == "--templates")
      options.templatesDir = value;
    else if (flag == "--start-scenes")
      options.startScenesDirs.push_back(value);
    else if (flag == "--catalogue")
      options.catalogue = value;
    else if (flag == "--out")
      options.outDir = value;
    else if (flag == "--base-url")
      options.baseUrl = value;
    else
      return usage();
  }
  if (options.levelsDir.empty() || options.templatesDir.empty() || options.catalogue.empty() ||
      options.outDir.empty())
    return usage();
  return buildContent(options);
}
