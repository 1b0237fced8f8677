#pragma once
// libcurl, opened the first time a transfer needs it. A level makes no web requests, and
// curl with its TLS, Kerberos and LDAP libraries costs about 4.5 MB of resident memory
// from the moment it is loaded; linked into the binary it would be loaded at start.
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  // The process's one copy, opened and set up (curl_global_init) on the first call;
  // nullptr when libcurl cannot be loaded (logged once, with the reason in `loadError`).
  static const CurlLibrary* get();
  static std::string loadError();

  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  CURLcode (*easy_perform)(CURL*);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multi_cleanup)(CURLM*);
  const char* (*multi_strerror)(CURLMcode);
};

}  // namespace engine
