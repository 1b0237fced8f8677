#include "engine/bundles/ZipLibrary.h"

#include "engine/log/Log.h"
#include "engine/net/SharedLibrary.h"

namespace engine {
namespace {

// The soname of the libzip 4 ABI the headers describe.
constexpr const char* kSoname = "libzip.so.4";

struct Loaded {
  ZipLibrary api{};
  bool ok = false;
  std::string error;
};

Loaded load() {
  Loaded l;
  // Never closed: archives may be read at any time until the process ends.
  SharedLibrary lib(kSoname);
  bool all = lib.isOpen();
#define ZK_ZIP_BIND(name) all = lib.bind(#name, l.api.name) && all;
  ZK_ZIP_FUNCTIONS(ZK_ZIP_BIND)
#undef ZK_ZIP_BIND
  l.ok = all;
  l.error = lib.error();
  return l;
}

const Loaded& loaded() {
  // Thread-safe once: bundles may be opened on a loader thread.
  static const Loaded l = [] {
    Loaded r = load();
    if (!r.ok) log::error("BundleArchive : \nno archives can be read or written: {}", r.error);
    return r;
  }();
  return l;
}

}  // namespace

const ZipLibrary* ZipLibrary::get() { return loaded().ok ? &loaded().api : nullptr; }

std::string ZipLibrary::loadError() { return loaded().error; }

}  // namespace engine
