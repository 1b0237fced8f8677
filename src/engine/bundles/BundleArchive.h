#pragma once
// Opens a bundle archive (zip) and checks it completely before anything in it is used:
//   1. the archive's size and SHA-256 against the catalogue,
//   2. every entry path confined to the bundle, no links or other special entries,
//   3. the manifest, and every entry listed in it present with its recorded size and
//      SHA-256, and nothing in the archive that the manifest does not list,
//   4. the manifest's name is the bundle's name.
// The archive is read into memory once and checked and unpacked from those same bytes,
// so what was checked is what is used.
#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleExpectation.h"

namespace engine {

struct BundleOpenResult {
  std::shared_ptr<const Bundle> bundle;  // null when refused
  std::string error;                     // why it was refused
};

class BundleArchive {
 public:
  // Archives larger than this are refused before they are read.
  static constexpr std::int64_t kMaxArchiveBytes = 256LL << 20;
  // Unpacked, all entries together.
  static constexpr std::int64_t kMaxUnpackedBytes = 512LL << 20;
  static constexpr std::int64_t kMaxEntries = 4096;

  static BundleOpenResult openFile(const std::string& path, const BundleExpectation& expected);
  static BundleOpenResult openBytes(std::string_view bytes, const BundleExpectation& expected);
};

}  // namespace engine
