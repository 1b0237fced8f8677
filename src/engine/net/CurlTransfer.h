#pragma once
// The curl side of one WebRequest: an easy handle set up from the request's definition
// and the callbacks that fill the request in as bytes arrive. Used both by the per-frame
// multi handle of WebRequests and by the blocking fetchNow.
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/net/CurlLibrary.h"
#include "engine/net/DownloadFile.h"
#include "engine/net/WebResult.h"

namespace engine {

class WebRequest;

class CurlTransfer {
 public:
  explicit CurlTransfer(std::shared_ptr<WebRequest> request);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Creates and configures the easy handle, loading libcurl the first time. False when the
  // request could not even start; it is then already completed with the reason.
  bool prepare();
  CURL* handle() const { return easy_; }
  WebRequest& request() { return *request_; }
  // Turns curl's outcome into the request's result. Nothing happens to an aborted request.
  void finish(CURLcode code);

 private:
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t);

  void fail(WebResult result, std::string error);
  std::string curlError(CURLcode code) const;

  std::shared_ptr<WebRequest> request_;
  const CurlLibrary* curl_ = nullptr;  // set by prepare
  CURL* easy_ = nullptr;
  curl_slist* requestHeaders_ = nullptr;
  std::unique_ptr<DownloadFile> file_;
  // A failure found by the callbacks; it wins over the curl code it provokes.
  std::optional<WebResult> failure_;
  std::string failureText_;
  std::string statusLine_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
