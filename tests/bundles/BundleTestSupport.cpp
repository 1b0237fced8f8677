/*
 * Helpers that move whole files in and out of memory and build archives and manifests for the
 * bundle tests. Expectations and manifest entries take their sizes and digests from the bytes
 * passed in, so they match by construction, and a test creates a mismatch by changing one side
 * afterwards. Raw archives go through a temporary file that is read back and deleted.
 */
#include "bundles/BundleTestSupport.h"

#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/Sha256.h"

namespace zorvik_test {

std::string builtContentDir() { return ZORVIK_CONTENT_DIR; }

// A file that cannot be opened gives an empty string, not an error.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void copyFiles(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from))
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), std::filesystem::path(to) / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
}

engine::BundleExpectation expectationOf(const std::string& name, const std::string& archiveBytes,
                                        int version) {
  return {name, version, engine::sha256::hex(archiveBytes), static_cast<std::int64_t>(archiveBytes.size())};
}

std::string rawZip(const std::vector<RawEntry>& entries) {
  static int counter = 0;
  const std::string path =
      (std::filesystem::temp_directory_path() /
       ("zorvik-raw-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".zip"))
          .string();
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("cannot create " + path);
  for (const RawEntry& e : entries) {
    // libzip does not copy this buffer, and the data is read when zip_close() writes the archive,
    // so the entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_RAW);
    if (index < 0) throw std::runtime_error("cannot add " + e.name);
    // The Unix mode belongs in the upper 16 bits of the external attributes; this is how an entry
    // can be made a link.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     e.unixMode << 16);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path);
  std::string bytes = readBytes(path);
  std::filesystem::remove(path);
  return bytes;
}

std::string manifestListingScenes(const std::string& bundle, const std::vector<RawEntry>& scenes) {
  engine::BundleManifest manifest;
  manifest.name = bundle;
  for (const RawEntry& e : scenes)
    manifest.scenes.push_back({std::filesystem::path(e.name).stem().string(), e.name,
                               static_cast<std::int64_t>(e.bytes.size()), engine::sha256::hex(e.bytes)});
  return manifest.toJson();
}

}  // namespace zorvik_test
