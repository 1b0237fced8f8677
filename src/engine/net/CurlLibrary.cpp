#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The soname of the libcurl 4 ABI the headers describe.
constexpr const char* kSoname = "libcurl.so.4";

struct Loaded {
  CurlLibrary api{};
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
  // Never closed: curl's global state lives until the process ends.
  void* h = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* why = dlerror();
    l.error = why ? why : std::string("cannot open ") + kSoname;
    return l;
  }
  CurlLibrary& a = l.api;
  std::string& e = l.error;
  CURLcode (*globalInit)(long) = nullptr;
  const bool all =
      bind(h, "curl_global_init", globalInit, e) & bind(h, "curl_easy_init", a.easy_init, e) &
      bind(h, "curl_easy_setopt", a.easy_setopt, e) & bind(h, "curl_easy_getinfo", a.easy_getinfo, e) &
      bind(h, "curl_easy_perform", a.easy_perform, e) & bind(h, "curl_easy_cleanup", a.easy_cleanup, e) &
      bind(h, "curl_easy_strerror", a.easy_strerror, e) & bind(h, "curl_slist_append", a.slist_append, e) &
      bind(h, "curl_slist_free_all", a.slist_free_all, e) & bind(h, "curl_multi_init", a.multi_init, e) &
      bind(h, "curl_multi_add_handle", a.multi_add_handle, e) &
      bind(h, "curl_multi_remove_handle", a.multi_remove_handle, e) &
      bind(h, "curl_multi_perform", a.multi_perform, e) &
      bind(h, "curl_multi_info_read", a.multi_info_read, e) & bind(h, "curl_multi_poll", a.multi_poll, e) &
      bind(h, "curl_multi_cleanup", a.multi_cleanup, e) & bind(h, "curl_multi_strerror", a.multi_strerror, e);
  if (!all) return l;
  const CURLcode init = globalInit(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) {
    l.error = std::string("curl_global_init failed: ") + a.easy_strerror(init);
    return l;
  }
  l.ok = true;
  return l;
}

const Loaded& loaded() {
  // Thread-safe once: fetchNow may run on a loader thread.
  static const Loaded l = [] {
    Loaded r = load();
    if (!r.ok) log::error("WebRequests : \nno web requests: {}", r.error);
    return r;
  }();
  return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() { return loaded().ok ? &loaded().api : nullptr; }

std::string CurlLibrary::loadError() { return loaded().error; }

}  // namespace engine
