#include "engine/bundles/ZipLibrary.h"

#include <dlfcn.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The soname of the libzip 4 ABI the headers describe.
constexpr const char* kSoname = "libzip.so.4";

struct Loaded {
  ZipLibrary api{};
  bool ok = false;
  std::string error;
};

template <typename F>
bool bind(void* handle, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && error.empty()) error = std::string(kSoname) + " has no " + name;
  return out != nullptr;
}

Loaded load() {
  Loaded l;
  // Never closed: archives may be read at any time until the process ends.
  void* h = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* why = dlerror();
    l.error = why ? why : std::string("cannot open ") + kSoname;
    return l;
  }
  bool all = true;
#define ZK_ZIP_BIND(name) all &= bind(h, #name, l.api.name, l.error);
  ZK_ZIP_FUNCTIONS(ZK_ZIP_BIND)
#undef ZK_ZIP_BIND
  l.ok = all;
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
