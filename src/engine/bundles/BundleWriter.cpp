/*
 * Collects scenes, templates and plain files in memory and writes them out as one zip archive
 * whose bytes depend on the contents alone. The public add methods funnel into a single private
 * one, which checks the path, records size and digest in the manifest and keeps the bytes. Nothing
 * touches the disk until the archive is written: sorted copies go through libzip into a temporary
 * file, which is then renamed into place. A failing step leaves its reason in the caller's error
 * string and removes the temporary file if one was made.
 */
#include "engine/bundles/BundleWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/bundles/BundlePaths.h"
#include "engine/bundles/Sha256.h"
#include "engine/bundles/ZipLibrary.h"

namespace engine {
namespace {

// 1 January 2000, 00:00, in the archive's DOS date and time form.
constexpr zip_uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// The Unix mode of a regular file, rw-r--r--. In the external attributes it sits in the upper 16
// bits, hence the shift by 16 where it is used.
constexpr zip_uint32_t kRegularFileMode = 0100644;

bool addEntry(const ZipLibrary& zip, zip_t* archive, const std::string& path, const std::string& bytes,
              std::string& error) {
  // The last argument, 0, leaves the bytes with the caller: libzip neither copies nor frees them.
  zip_source_t* source = zip.zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  if (!source) {
    error = zip.zip_strerror(archive);
    return false;
  }
  const zip_int64_t index = zip.zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
  // A successful zip_file_add takes over the source, so it is freed by hand only when the call
  // fails.
  if (index < 0) {
    zip.zip_source_free(source);
    error = zip.zip_strerror(archive);
    return false;
  }
  const auto i = static_cast<zip_uint64_t>(index);
  if (zip.zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9) != 0 ||
      zip.zip_file_set_dostime(archive, i, kDosTime, kDosDate, 0) != 0 ||
      zip.zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, kRegularFileMode << 16) != 0) {
    error = zip.zip_strerror(archive);
    return false;
  }
  return true;
}

}  // namespace

bool BundleWriter::add(std::vector<BundleManifestEntry>& list, std::string name, std::string path,
                       std::string bytes, std::string& error) {
  // The manifest's own path is reserved because write() adds that entry itself.
  if (!bundle_paths::isConfinedEntryPath(path) || path == BundleManifest::kEntryPath) {
    error = fmt::format("the path \"{}\" is not allowed in a bundle", path);
    return false;
  }
  // contents_ holds the entries of all three lists, so a clash between kinds is found too: after
  // addScene("a", ...), addFile("scenes/a.json", ...) is refused.
  for (const auto& [p, b] : contents_)
    if (p == path) {
      error = fmt::format("the path \"{}\" is added twice", path);
      return false;
    }
  // The size and digest must be taken here, while `bytes` is still whole; it is moved into
  // contents_ two lines down.
  BundleManifestEntry e{std::move(name), path, static_cast<std::int64_t>(bytes.size()), sha256::hex(bytes)};
  list.push_back(std::move(e));
  contents_.emplace_back(std::move(path), std::move(bytes));
  return true;
}

bool BundleWriter::addScene(const std::string& name, std::string bytes, std::string& error) {
  if (!bundle_paths::isPlainName(name)) {
    error = fmt::format("the scene name \"{}\" is not a plain name", name);
    return false;
  }
  return add(manifest_.scenes, name, "scenes/" + name + ".json", std::move(bytes), error);
}

bool BundleWriter::addTemplate(const std::string& name, std::string bytes, std::string& error) {
  if (!bundle_paths::isPlainName(name)) {
    error = fmt::format("the template name \"{}\" is not a plain name", name);
    return false;
  }
  return add(manifest_.templates, name, "templates/" + name + ".json", std::move(bytes), error);
}

bool BundleWriter::addFile(const std::string& path, std::string bytes, std::string& error) {
  return add(manifest_.files, "", path, std::move(bytes), error);
}

bool BundleWriter::write(const std::string& path, std::string& error) const {
  // Sorting works on copies, so the writer keeps the order of adding and write() can stay const.
  BundleManifest sorted = manifest_;
  const auto byPath = [](const BundleManifestEntry& a, const BundleManifestEntry& b) {
    return a.path < b.path;
  };
  for (auto* list : {&sorted.scenes, &sorted.templates, &sorted.files})
    std::sort(list->begin(), list->end(), byPath);
  const std::string manifestText = sorted.toJson();
  auto contents = contents_;
  // Pairs compare by path first, and add() keeps paths unique, so the bytes never decide the
  // order.
  std::sort(contents.begin(), contents.end());

  const ZipLibrary* library = ZipLibrary::get();
  if (!library) {
    error = "archives cannot be written here: " + ZipLibrary::loadError();
    return false;
  }
  const ZipLibrary& zip = *library;
  // The temporary file sits beside the target, so the final rename stays within one folder. A
  // leftover of the same name is removed first, since ZIP_EXCL refuses an existing file.
  const std::string temporary = path + ".writing";
  std::error_code ec;
  std::filesystem::remove(temporary, ec);
  int zipError = 0;
  zip_t* archive = zip.zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &zipError);
  if (!archive) {
    zip_error_t e;
    zip.zip_error_init_with_code(&e, zipError);
    error = fmt::format("cannot create {}: {}", temporary, zip.zip_error_strerror(&e));
    zip.zip_error_fini(&e);
    return false;
  }
  bool ok = addEntry(zip, archive, BundleManifest::kEntryPath, manifestText, error);
  // Once one entry fails, the short-circuit skips the rest, and `error` keeps the first reason.
  for (const auto& [entryPath, bytes] : contents) ok = ok && addEntry(zip, archive, entryPath, bytes, error);
  if (!ok) {
    zip.zip_discard(archive);
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // The buffers must live until the archive is closed: libzip reads them then.
  if (zip.zip_close(archive) != 0) {
    // The message is read before the discard, which frees the archive that holds it. A failed
    // close leaves the archive open, so it still has to be discarded.
    error = fmt::format("cannot write {}: {}", temporary, zip.zip_strerror(archive));
    zip.zip_discard(archive);
    std::filesystem::remove(temporary, ec);
    return false;
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // The message must be built before the cleanup, which overwrites `ec`.
    error = fmt::format("cannot move {} into place: {}", temporary, ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine
