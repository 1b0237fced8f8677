/*
 * Carries one WebRequest through a curl easy handle. prepare checks the request and sets the
 * handle up, the static callbacks then receive headers, body and progress while curl runs, and
 * finish turns curl's code into the request's result. curl gets `this` as callback data, so the
 * object must stay at the same address until the handle is cleaned up. A callback that has its own
 * reason to stop records it with fail, and finish prefers that reason to curl's.
 */
#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequest.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;

// A callback that takes fewer bytes than offered shows up as CURLE_WRITE_ERROR, hence its place
// among the data errors. Codes not listed, such as a failed name lookup or TLS handshake, count as
// connection errors.
WebResult classify(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return WebResult::Timeout;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_OUT_OF_MEMORY:
      return WebResult::DataProcessingError;
    case CURLE_TOO_MANY_REDIRECTS:
      return WebResult::ProtocolError;
    default:
      return WebResult::ConnectionError;
  }
}

// For messages: control characters shown as %XX so a bad value cannot break log lines.
std::string printable(std::string_view text) {
  std::string out;
  for (char ch : text) {
    // Where char is signed, the bytes of UTF-8 text are negative and would pass the < 0x20 test;
    // as unsigned they are copied unchanged. A line feed comes out as %0A.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      out += fmt::format("%{:02X}", c);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string sizeLimitText(std::int64_t limit) {
  return fmt::format("Response body is larger than the limit of {} bytes", limit);
}

}  // namespace

CurlTransfer::CurlTransfer(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}

// curl keeps only a pointer to the header list, so the handle that uses it goes first. Both stay
// null when prepare stopped early, and a set easy_ implies that curl_ is set.
CurlTransfer::~CurlTransfer() {
  if (easy_) curl_->easy_cleanup(easy_);
  if (requestHeaders_) curl_->slist_free_all(requestHeaders_);
}

// On false the request has already been completed with an error and there is nothing to run; on
// true the handle is ready and finish must complete the request later.
bool CurlTransfer::prepare() {
  WebRequest& r = *request_;
  const WebRequestDef& def = r.def();
  // curl would guess a scheme for a bare name and go looking for that host; only the
  // three allowed schemes, spelled out, are taken.
  const std::string scheme = web_address::scheme(def.url);
  if (scheme != "file" && scheme != "http" && scheme != "https") {
    r.complete(WebResult::ConnectionError,
               "Unsupported address: only file://, http:// and https:// are allowed");
    return false;
  }
  for (const auto& [name, value] : def.headers) {
    // A line break in a header would let the value add header lines of its own.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
      r.complete(WebResult::ConnectionError, fmt::format("Invalid request header \"{}\"", printable(name)));
      return false;
    }
  }
  // Fetched only after the address and headers have passed, so a request refused for those does
  // not load libcurl.
  curl_ = CurlLibrary::get();
  if (!curl_) {
    r.complete(WebResult::ConnectionError, "Web requests are not available: " + CurlLibrary::loadError());
    return false;
  }
  easy_ = curl_->easy_init();
  if (!easy_) {
    r.complete(WebResult::ConnectionError, "Cannot create a transfer handle");
    return false;
  }
  // Opening the file before the transfer reports an unusable path without any network traffic.
  // Other methods leave file_ null even if a path is given.
  if (def.method == WebMethod::Get && !def.downloadPath.empty()) {
    file_ = std::make_unique<DownloadFile>(def.downloadPath);
    std::string error;
    if (!file_->open(error)) {
      r.complete(WebResult::DataProcessingError, error);
      return false;
    }
  }

  curl_->easy_setopt(easy_, CURLOPT_URL, def.url.c_str());
  // curl writes into this member during the transfer, so it has to outlive the handle's use.
  curl_->easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  // Keeps curl from using signals for timeouts, which would disturb a program with several
  // threads.
  curl_->easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // Only what the game reads: local files and the web. A redirect may never lead to a
  // local file, or a server could make the game read files of its choosing.
  curl_->easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "file,http,https");
  curl_->easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_->easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_->easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_->easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_->easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (def.method == WebMethod::Head) curl_->easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  if (def.timeoutSeconds > 0) {
    // curl reads 0 ms as no timeout, so rounding up matters: 0.0004 s becomes 1 ms. The cap of
    // 1.0e6 s gives 1.0e9 ms, which fits even a 32-bit long.
    const double ms = std::ceil(std::min(def.timeoutSeconds, 1.0e6) * 1000.0);
    curl_->easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
  }
  if (def.maxBodyBytes > 0 && def.method == WebMethod::Get) {
    // Refuses at once when the announced size is too large; onBody catches the rest.
    curl_->easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(def.maxBodyBytes));
  }
  for (const auto& [name, value] : def.headers) {
    const std::string line = name + ": " + value;
    // curl copies the line, so the local string may go. A null result means the append failed and
    // the old list is still valid; assigning it directly would lose that list.
    if (curl_slist* grown = curl_->slist_append(requestHeaders_, line.c_str())) requestHeaders_ = grown;
  }
  if (requestHeaders_) curl_->easy_setopt(easy_, CURLOPT_HTTPHEADER, requestHeaders_);

  curl_->easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
  curl_->easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_->easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
  curl_->easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_->easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
  curl_->easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
  // curl calls the progress function only with this switched off, and onProgress is where an abort
  // is noticed while no data arrives.
  curl_->easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
  return true;
}

// The first reason wins, so a later error that merely follows from it cannot replace it.
void CurlTransfer::fail(WebResult result, std::string error) {
  if (failure_) return;
  failure_ = result;
  failureText_ = std::move(error);
}

std::size_t CurlTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  WebRequest& r = *t->request_;
  const std::size_t n = size * count;
  // Returning a count other than n makes curl end the transfer with a write error.
  if (r.aborted()) return 0;
  const std::int64_t limit = r.def().maxBodyBytes;
  // Tested before the chunk is stored: with a limit of 100 and 90 bytes received, 10 more are
  // accepted and 20 more are refused whole. A limit of 0 or less means none.
  if (limit > 0 && r.bytesReceived_ + static_cast<std::int64_t>(n) > limit) {
    t->fail(WebResult::DataProcessingError, sizeLimitText(limit));
    return 0;
  }
  if (t->file_) {
    std::string error;
    if (!t->file_->write(data, n, error)) {
      t->fail(WebResult::DataProcessingError, error);
      return 0;
    }
  } else {
    r.body_.append(data, n);
  }
  r.bytesReceived_ += static_cast<std::int64_t>(n);
  return n;
}

std::size_t CurlTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  WebRequest& r = *t->request_;
  const std::size_t n = size * count;
  const std::string_view line(data, n);
  // curl passes one complete header line per call, line ending included. The ending is stripped
  // from the status line because finish uses it as an error message.
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or an interim 100): only the last one counts.
    r.headers_.clear();
    t->statusLine_ = std::string(line);
    while (!t->statusLine_.empty() && (t->statusLine_.back() == '\r' || t->statusLine_.back() == '\n'))
      t->statusLine_.pop_back();
  } else {
    r.headers_.addLine(line);
  }
  return n;
}

int CurlTransfer::onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                             curl_off_t) {
  auto* t = static_cast<CurlTransfer*>(self);
  WebRequest& r = *t->request_;
  // A non-zero return tells curl to stop the transfer.
  if (r.aborted()) return 1;
  // The total is 0 while the size is unknown, which would divide by zero. 50 of 200 bytes gives
  // 0.25, and the max keeps progress from falling back when a redirect starts a new count.
  if (downloadTotal > 0) {
    const float share =
        static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(downloadTotal));
    r.progress_ = std::max(r.progress_, std::clamp(share, 0.0f, 1.0f));
  }
  return 0;
}

// Goes from the most specific text to the most general: own wording for unreadable files and the
// size limit, then curl's detail for this transfer, then the fixed text for the code.
std::string CurlTransfer::curlError(CURLcode code) const {
  const WebRequest& r = *request_;
  if (code == CURLE_FILE_COULDNT_READ_FILE && web_address::scheme(r.url()) == "file") {
    return fmt::format("Cannot read file {} (missing or unreadable)", web_address::filePath(r.url()));
  }
  if (code == CURLE_FILESIZE_EXCEEDED) return sizeLimitText(r.def().maxBodyBytes);
  if (errorBuffer_[0] != '\0') return errorBuffer_;
  return curl_->easy_strerror(code);
}

void CurlTransfer::finish(CURLcode code) {
  WebRequest& r = *request_;
  if (r.isDone()) return;
  long status = 0;
  curl_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  r.responseCode_ = status;
  // Comes before the code check because a callback that stopped the transfer also leaves curl with
  // an error code, and the recorded reason says more.
  if (failure_) {
    r.complete(*failure_, failureText_);
    return;
  }
  if (code != CURLE_OK) {
    r.complete(classify(code), curlError(code));
    return;
  }
  if (status >= 400) {
    r.complete(WebResult::ProtocolError,
               statusLine_.empty() ? fmt::format("HTTP error {}", status) : statusLine_);
    return;
  }
  if (file_) {
    std::string error;
    // Committed last, so a failed transfer or an HTTP error page does not get this far; a failed
    // commit still turns the request into an error.
    if (!file_->commit(error)) {
      r.complete(WebResult::DataProcessingError, error);
      return;
    }
  }
  r.complete(WebResult::Success, "");
}

}  // namespace engine
