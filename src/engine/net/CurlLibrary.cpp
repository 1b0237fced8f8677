/*
 * Opens libcurl at run time and fills a table of function pointers from it. The first call to get
 * or loadError runs load through a function-local static, and later calls read the stored result.
 * A failure is stored too, so it is logged once and not tried again.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/log/Log.h"
#include "engine/net/SharedLibrary.h"

namespace engine {
namespace {

// The soname of the libcurl 4 ABI the headers describe.
constexpr const char* kSoname = "libcurl.so.4";

struct Loaded {
  CurlLibrary api{};
  bool ok = false;
  std::string error;
};

Loaded load() {
  Loaded l;
  // Never closed: curl's global state lives until the process ends.
  SharedLibrary lib(kSoname);
  if (!lib.isOpen()) {
    l.error = lib.error();
    return l;
  }
  CurlLibrary& a = l.api;
  CURLcode (*globalInit)(long) = nullptr;
  // The single & evaluates every bind even after one has failed, where && would stop at the first.
  const bool all =
      lib.bind("curl_global_init", globalInit) & lib.bind("curl_easy_init", a.easy_init) &
      lib.bind("curl_easy_setopt", a.easy_setopt) & lib.bind("curl_easy_getinfo", a.easy_getinfo) &
      lib.bind("curl_easy_perform", a.easy_perform) & lib.bind("curl_easy_cleanup", a.easy_cleanup) &
      lib.bind("curl_easy_strerror", a.easy_strerror) & lib.bind("curl_slist_append", a.slist_append) &
      lib.bind("curl_slist_free_all", a.slist_free_all) & lib.bind("curl_multi_init", a.multi_init) &
      lib.bind("curl_multi_add_handle", a.multi_add_handle) &
      lib.bind("curl_multi_remove_handle", a.multi_remove_handle) &
      lib.bind("curl_multi_perform", a.multi_perform) & lib.bind("curl_multi_info_read", a.multi_info_read) &
      lib.bind("curl_multi_poll", a.multi_poll) & lib.bind("curl_multi_cleanup", a.multi_cleanup) &
      lib.bind("curl_multi_strerror", a.multi_strerror);
  if (!all) {
    l.error = lib.error();
    return l;
  }
  // Runs only once all the pointers are bound, so easy_strerror can be called for the message, and
  // before the table is given out, as curl wants its global setup done first.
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

// The pointer refers into the static, so it stays valid until the process shuts down.
const CurlLibrary* CurlLibrary::get() { return loaded().ok ? &loaded().api : nullptr; }

std::string CurlLibrary::loadError() { return loaded().error; }

}  // namespace engine
