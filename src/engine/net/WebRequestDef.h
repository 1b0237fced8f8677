#pragma once
// What to fetch and under which limits; filled in, then passed to WebRequest::create.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class WebMethod { Get, Head };

struct WebRequestDef {
  // "http://", "https://" or "file://" (see web_address::fromFilePath).
  std::string url;
  WebMethod method = WebMethod::Get;
  // Extra request headers, sent as given (e.g. {"user-Agent", "..."}).
  std::vector<std::pair<std::string, std::string>> headers;
  // Wall-clock limit for the whole transfer, redirects included; 0 means none. curl keeps
  // this clock itself, so the limit holds even when the frame clock is virtual.
  double timeoutSeconds = 0;
  // When set, a GET writes its body to this file instead of memory. The file is replaced
  // only when the request succeeds; until then the bytes go to a temporary file next to
  // it, so a failed or aborted download leaves an existing file as it was.
  std::string downloadPath;
  // A body larger than this fails with DataProcessingError; 0 means no limit.
  std::int64_t maxBodyBytes = 0;
};

}  // namespace engine
