#pragma once
// Shared by the bundle and content tests: the built content folder, small file helpers,
// and archives made by hand (with entries the bundle writer would never produce).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundles/BundleExpectation.h"

namespace zorvik_test {

// The build's content folder, made by scripts/build-content before the tests run.
std::string builtContentDir();

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// Copies the files of one folder (not its subfolders) into another, made if missing.
void copyFiles(const std::string& from, const std::string& to);

// What a catalogue would record for these archive bytes.
engine::BundleExpectation expectationOf(const std::string& name, const std::string& archiveBytes,
                                        int version = 1);

struct RawEntry {
  std::string name;
  std::string bytes;
  std::uint32_t unixMode = 0100644;
};
// A zip archive holding exactly these entries, as given.
std::string rawZip(const std::vector<RawEntry>& entries);

// A manifest naming `bundle` that lists each entry as a scene called after its file.
std::string manifestListingScenes(const std::string& bundle, const std::vector<RawEntry>& scenes);

}  // namespace zorvik_test
