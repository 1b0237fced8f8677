#pragma once
// One web request: GET or HEAD of an http(s):// or file:// address. Created from a
// WebRequestDef, then either sent through the WebRequests system, which advances it once
// per frame (the caller polls isDone(), or a routine does `co_await waitForRequest(r)`,
// see WaitForRequest.h), or run to its end at once with WebRequests::fetchNow.
// Requests are shared: the system keeps its own reference while the transfer runs, so
// the caller may drop its handle.
//
// Everything is read and written on the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/ResponseHeaders.h"
#include "engine/net/WebRequestDef.h"
#include "engine/net/WebResult.h"

namespace engine {

class WebRequest {
 public:
  explicit WebRequest(WebRequestDef def);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  static std::shared_ptr<WebRequest> create(WebRequestDef def);
  static std::shared_ptr<WebRequest> get(std::string url, double timeoutSeconds = 0);
  static std::shared_ptr<WebRequest> head(std::string url, double timeoutSeconds = 0);

  const WebRequestDef& def() const { return def_; }
  const std::string& url() const { return def_.url; }
  WebMethod method() const { return def_.method; }
  // "GET" or "HEAD".
  const char* methodName() const;

  bool isSent() const { return sent_; }
  bool isDone() const { return done_; }
  // Share of the body received, 0..1: grows while the size is known, and is 1 once the
  // request has succeeded (also when the size was never announced).
  float progress() const { return progress_; }
  WebResult result() const { return result_; }
  bool succeeded() const { return result_ == WebResult::Success; }
  // The HTTP status of the final response; 0 for file:// and when no answer came.
  long responseCode() const { return responseCode_; }
  const ResponseHeaders& responseHeaders() const { return headers_; }
  std::optional<std::string> responseHeader(std::string_view name) const { return headers_.get(name); }
  // The body as received (bytes, not necessarily text). Kept for Success and for
  // ProtocolError (an error page); emptied on the other failures so a partial body is
  // never mistaken for a whole one. Empty for downloads to a file.
  const std::string& body() const { return body_; }
  std::string_view text() const { return body_; }
  // Body bytes received, also for downloads to a file.
  std::int64_t bytesReceived() const { return bytesReceived_; }
  // Why the request failed; "" on success.
  const std::string& error() const { return error_; }

  // Ends the request now: it is done with ConnectionError and the error "Request
  // aborted"; the system drops the transfer at its next poll and a download's temporary
  // file is removed. Does nothing once the request is done.
  void abort();
  bool aborted() const { return aborted_; }

 private:
  friend class CurlTransfer;
  friend class WebRequests;

  // Marks the request done and logs a failure, once.
  void complete(WebResult result, std::string error);

  WebRequestDef def_;
  bool sent_ = false;
  bool done_ = false;
  bool aborted_ = false;
  float progress_ = 0;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  ResponseHeaders headers_;
  std::string body_;
  std::int64_t bytesReceived_ = 0;
  std::string error_;
};

}  // namespace engine
