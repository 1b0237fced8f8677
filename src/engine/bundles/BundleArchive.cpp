/*
 * Turns the bytes of a zip archive into an in-memory Bundle, or into a refusal with a reason.
 * openFile reads the file and hands it to openBytes, where each step rests on the one before: the
 * digest covers the whole archive, the entry table is indexed by path, the manifest is found
 * through that index, and each listed entry is unpacked and hashed. The first failed check ends
 * the work, and the Bundle is made only after the last one, so a caller gets no partly checked
 * contents.
 */
#include "engine/bundles/BundleArchive.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/bundles/BundlePaths.h"
#include "engine/bundles/Sha256.h"
#include "engine/bundles/ZipLibrary.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

// Discards the archive on every way out of openBytes once it is open, so the early returns need no
// cleanup of their own.
struct ZipArchive {
  const ZipLibrary& zip;
  zip_t* archive = nullptr;
  ~ZipArchive() {
    if (archive) zip.zip_discard(archive);
  }
};

BundleOpenResult refuse(std::string error) { return {nullptr, std::move(error)}; }

// Reads one entry whole; false with `error` set when it cannot be read or is longer
// than recorded.
bool readEntry(const ZipLibrary& zip, zip_t* archive, zip_uint64_t index, std::int64_t expectedSize,
               std::string& out, std::string& error) {
  zip_file_t* file = zip.zip_fopen_index(archive, index, 0);
  if (!file) {
    error = zip.zip_strerror(archive);
    return false;
  }
  // The whole recorded size is allocated before the first read, so callers limit expectedSize
  // beforehand. A size of 0 skips the loop and leaves only the check for a byte too many.
  out.assign(static_cast<std::size_t>(expectedSize), '\0');
  std::int64_t got = 0;
  while (got < expectedSize) {
    const zip_int64_t n =
        zip.zip_fread(file, out.data() + got, static_cast<zip_uint64_t>(expectedSize - got));
    if (n < 0) {
      error = zip.zip_file_strerror(file);
      zip.zip_fclose(file);
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  // Asking for one more byte shows an entry longer than recorded. With 812 recorded, an entry of
  // 800 bytes leaves got at 800, and one of 900 fills the buffer and then sets more to 1; both
  // fail, as does a negative result from this read.
  char extra = 0;
  const zip_int64_t more = zip.zip_fread(file, &extra, 1);
  zip.zip_fclose(file);
  if (got != expectedSize || more != 0) {
    error = "its unpacked size differs from the manifest";
    return false;
  }
  return true;
}

}  // namespace

BundleOpenResult BundleArchive::openFile(const std::string& path, const BundleExpectation& expected) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return refuse(fmt::format("cannot read {}: {}", path, ec.message()));
  if (static_cast<std::int64_t>(size) > kMaxArchiveBytes)
    return refuse(fmt::format("the archive is {} bytes, more than the {} allowed", size, kMaxArchiveBytes));
  const auto bytes = atomic_file::read(path);
  if (!bytes) return refuse(fmt::format("cannot read {}", path));
  return openBytes(*bytes, expected);
}

BundleOpenResult BundleArchive::openBytes(std::string_view bytes, const BundleExpectation& expected) {
  // 1. The archive as a whole, against the catalogue.
  if (!sha256::isDigest(expected.sha256))
    return refuse("the catalogue records no SHA-256 for it, so it cannot be checked");
  const auto size = static_cast<std::int64_t>(bytes.size());
  if (expected.size >= 0 && size != expected.size)
    return refuse(fmt::format("its size is {} bytes, the catalogue says {}", size, expected.size));
  // Checked here as well as in openFile because bytes can also be handed in directly.
  if (size > kMaxArchiveBytes)
    return refuse(fmt::format("the archive is {} bytes, more than the {} allowed", size, kMaxArchiveBytes));
  const std::string digest = sha256::hex(bytes);
  if (!sha256::same(digest, expected.sha256))
    return refuse(fmt::format("its SHA-256 is {}, the catalogue says {}", digest, expected.sha256));

  // 2. The archive's own table of entries.
  const ZipLibrary* library = ZipLibrary::get();
  if (!library) return refuse("archives cannot be read here: " + ZipLibrary::loadError());
  const ZipLibrary& zip = *library;
  zip_error_t zipError;
  zip.zip_error_init(&zipError);
  // The 0 tells libzip not to free the buffer. It reads from these bytes in place, so they must
  // outlive the opened archive.
  zip_source_t* source = zip.zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  if (!source) {
    std::string why = zip.zip_error_strerror(&zipError);
    zip.zip_error_fini(&zipError);
    return refuse("cannot read the archive: " + why);
  }
  ZipArchive opened{zip};
  // A successful open takes over the source and releases it with the archive; after a failed one
  // it is still ours and is freed below.
  opened.archive = zip.zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (!opened.archive) {
    zip.zip_source_free(source);
    std::string why = zip.zip_error_strerror(&zipError);
    zip.zip_error_fini(&zipError);
    return refuse("not a valid zip archive: " + why);
  }
  zip.zip_error_fini(&zipError);

  const zip_int64_t count = zip.zip_get_num_entries(opened.archive, 0);
  if (count < 0 || count > kMaxEntries) return refuse(fmt::format("the archive has {} entries", count));
  std::map<std::string, zip_uint64_t> indexOf;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* rawName = zip.zip_get_name(opened.archive, index, ZIP_FL_ENC_RAW);
    if (!rawName) return refuse("an entry has no name");
    const std::string name = rawName;
    // A folder entry such as "scenes/" is refused here too, since its last segment is empty.
    if (!bundle_paths::isConfinedEntryPath(name))
      return refuse(fmt::format("the entry path \"{}\" leaves the bundle or is not allowed", name));
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip.zip_file_get_external_attributes(opened.archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      // Unix archives keep the file mode in the upper 16 bits. A symbolic link of mode 0120777 is
      // refused and a regular file of mode 0100644 passes, as does a mode that records no file
      // type.
      const mode_t mode = static_cast<mode_t>(attributes >> 16);
      if ((mode & S_IFMT) != 0 && !S_ISREG(mode))
        return refuse(fmt::format("the entry \"{}\" is a link or another special file", name));
    }
    // emplace does not replace, so a repeated path shows as a failed insert instead of hiding one
    // of the two entries.
    if (!indexOf.emplace(name, index).second)
      return refuse(fmt::format("the entry path \"{}\" appears twice", name));
  }

  // 3. The manifest, then every entry it lists.
  auto manifestAt = indexOf.find(BundleManifest::kEntryPath);
  if (manifestAt == indexOf.end()) return refuse("the archive has no manifest");
  zip_stat_t stat;
  // Nothing outside the archive records the manifest's size, so the archive's own figure is used,
  // capped at 1 MiB before readEntry allocates it.
  if (zip.zip_stat_index(opened.archive, manifestAt->second, 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE) || stat.size > (1u << 20))
    return refuse("the manifest is missing or too large");
  std::string manifestText, error;
  if (!readEntry(zip, opened.archive, manifestAt->second, static_cast<std::int64_t>(stat.size), manifestText,
                 error))
    return refuse("cannot read the manifest: " + error);
  auto manifest = BundleManifest::parse(manifestText, error);
  if (!manifest) return refuse("its manifest is refused: " + error);

  // 4. It is the bundle that was asked for.
  if (manifest->name != expected.name)
    return refuse(fmt::format("its manifest names the bundle \"{}\"", manifest->name));

  // parse refuses a manifest that lists its own path, so that path is put in by hand; otherwise
  // the last loop would report it as unlisted.
  std::set<std::string> listed{BundleManifest::kEntryPath};
  std::int64_t unpacked = 0;
  std::map<std::string, std::string> contents;
  for (const BundleManifestEntry* e : manifest->allEntries()) {
    listed.insert(e->path);
    auto at = indexOf.find(e->path);
    if (at == indexOf.end()) return refuse(fmt::format("the listed entry \"{}\" is missing", e->path));
    // Counted before the read because readEntry allocates the size up front. With 400 MiB already
    // counted, an entry of 200 MiB makes 600 and is refused against the limit of 512.
    unpacked += e->size;
    if (unpacked > kMaxUnpackedBytes)
      return refuse(fmt::format("it unpacks to more than the {} bytes allowed", kMaxUnpackedBytes));
    std::string data;
    if (!readEntry(zip, opened.archive, at->second, e->size, data, error))
      return refuse(fmt::format("the entry \"{}\" cannot be read: {}", e->path, error));
    if (!sha256::same(sha256::hex(data), e->sha256))
      return refuse(fmt::format("the entry \"{}\" does not match its SHA-256 in the manifest", e->path));
    contents.emplace(e->path, std::move(data));
  }
  for (const auto& [name, index] : indexOf)
    if (!listed.count(name))
      return refuse(fmt::format("the entry \"{}\" is not listed in the manifest", name));

  // The manifest carries no version, so the Bundle takes the one that was asked for.
  return {std::make_shared<const Bundle>(std::move(*manifest), std::move(contents), expected.version), {}};
}

}  // namespace engine
