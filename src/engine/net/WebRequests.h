#pragma once
// The engine system that runs web requests: every request in flight shares one curl
// multi handle, which is advanced once per frame in beginFrame without waiting (no
// threads, the frame is never blocked). A request finished in a frame's beginFrame is
// seen as done by that frame's starts, updates and routines.
//
//   auto r = engine.world().service<WebRequests>()->send(WebRequest::head(url, 5));
//   co_await waitForRequest(r);
//   if (r->succeeded()) size = r->responseHeader("Content-Length");
//
// Limits (timeouts, body size) are measured by curl itself, so they hold on a virtual
// clock. Each failed request is logged once, its address cut down to scheme, host and
// path.
#include <curl/curl.h>

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

class CurlTransfer;
struct CurlLibrary;

class WebRequests : public EngineSystem {
 public:
  // Provides itself to the engine's world as the WebRequests service.
  explicit WebRequests(Engine& engine);
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Starts the transfer, which advances from the next beginFrame on, and hands the request
  // back. A request that cannot start is done at once with the reason; one that was sent
  // before is left as it is (logged).
  std::shared_ptr<WebRequest> send(std::shared_ptr<WebRequest> request);
  std::shared_ptr<WebRequest> send(WebRequestDef def);

  void beginFrame(Engine& engine) override;
  // Advances every transfer without waiting and completes the finished ones.
  void poll();

  int inFlightCount() const { return static_cast<int>(inFlight_.size()); }

  // Waits up to `maxSeconds` until a transfer has something to do (or one of curl's own
  // timers is due). For headless tools and tests whose loop has nothing else to do
  // between frames; the game's own frame never calls it.
  void waitForActivity(double maxSeconds);

  // Runs a request to its end on the calling thread, under the same limits. For tools and
  // the boot-time reads of shipped files. A request sent before is left as it is (logged).
  static std::shared_ptr<WebRequest> fetchNow(std::shared_ptr<WebRequest> request);
  static std::shared_ptr<WebRequest> fetchNow(WebRequestDef def);

 private:
  void remove(std::size_t index);

  const CurlLibrary* curl_ = nullptr;  // with multi_, at the first request
  CURLM* multi_ = nullptr;
  bool multiFailed_ = false;
  std::vector<std::unique_ptr<CurlTransfer>> inFlight_;
};

}  // namespace engine
