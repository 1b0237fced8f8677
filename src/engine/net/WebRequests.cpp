/*
 * Drives requests through libcurl, either many at once on a shared multi handle or one at a time
 * to its end. Sending claims the request, prepares a transfer and adds its handle to the set; the
 * poll in each frame steps the set and turns curl's completion messages into results. A transfer
 * is listed while its handle is in the set, so the two are removed together. The blocking fetch
 * uses neither the set nor the list.
 */
#include "engine/net/WebRequests.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/WebAddress.h"

namespace engine {
namespace {

bool claim(WebRequest& request) {
  // The done check also turns away a request that was aborted before it was sent.
  if (request.isSent() || request.isDone()) {
    log::error("WebRequests : \n{} {} was already sent; a request runs once", request.methodName(),
               web_address::forLog(request.url()));
    return false;
  }
  return true;
}

}  // namespace

// libcurl and the transfer set wait for the first request.
WebRequests::WebRequests(Engine& engine) { engine.world().provide<WebRequests>(this); }

WebRequests::~WebRequests() {
  // Aborting marks the requests done for callers that still hold them. Each handle leaves the set
  // before its transfer is destroyed, and the set itself is freed last.
  for (auto& t : inFlight_) {
    t->request().abort();
    curl_->multi_remove_handle(multi_, t->handle());
  }
  inFlight_.clear();
  if (multi_) curl_->multi_cleanup(multi_);
}

std::shared_ptr<WebRequest> WebRequests::send(std::shared_ptr<WebRequest> request) {
  if (!request || !claim(*request)) return request;
  request->sent_ = true;
  auto transfer = std::make_unique<CurlTransfer>(request);
  // On failure the request already carries its reason, so it goes back without joining the set.
  if (!transfer->prepare()) return request;
  // A failed creation is remembered, so it is tried and logged once, and later requests fail just
  // below.
  if (!multi_ && !multiFailed_) {
    curl_ = CurlLibrary::get();  // loaded by prepare
    multi_ = curl_->multi_init();
    multiFailed_ = !multi_;
    if (multiFailed_) log::error("WebRequests : \ncannot create the transfer set; requests will fail");
  }
  if (!multi_) {
    request->complete(WebResult::ConnectionError, "Web requests are not available");
    return request;
  }
  const CURLMcode added = curl_->multi_add_handle(multi_, transfer->handle());
  if (added != CURLM_OK) {
    request->complete(WebResult::ConnectionError, curl_->multi_strerror(added));
    return request;
  }
  // Listed only after curl accepted the handle; on the earlier returns the transfer is destroyed
  // with its local pointer.
  inFlight_.push_back(std::move(transfer));
  return request;
}

std::shared_ptr<WebRequest> WebRequests::send(WebRequestDef def) {
  return send(WebRequest::create(std::move(def)));
}

void WebRequests::beginFrame(Engine& /*engine*/) { poll(); }

void WebRequests::poll() {
  // Requests aborted since the last poll leave first, so curl does no more work for them.
  for (std::size_t i = inFlight_.size(); i-- > 0;) {
    // Going from the back means an erase doesn't shift an index still to be visited.
    if (inFlight_[i]->request().aborted()) remove(i);
  }
  if (inFlight_.empty() || !multi_) return;

  int running = 0;
  const CURLMcode performed = curl_->multi_perform(multi_, &running);
  if (performed != CURLM_OK) {
    log::error("WebRequests : \ntransfer step failed: {}", curl_->multi_strerror(performed));
  }
  int left = 0;
  while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    const auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                                 [&](const auto& t) { return t->handle() == msg->easy_handle; });
    if (it == inFlight_.end()) continue;
    (*it)->finish(msg->data.result);
    // Must follow finish: removing the handle invalidates the message that holds the result.
    remove(static_cast<std::size_t>(it - inFlight_.begin()));
  }
}

void WebRequests::remove(std::size_t index) {
  curl_->multi_remove_handle(multi_, inFlight_[index]->handle());
  inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(index));
}

void WebRequests::waitForActivity(double maxSeconds) {
  if (inFlight_.empty() || !multi_ || maxSeconds <= 0) return;
  // Rounds up so that a tiny wait doesn't turn into zero: 0.0004 s gives 1 ms. The cap of 60 s
  // keeps the product well inside an int.
  const int ms = static_cast<int>(std::ceil(std::min(maxSeconds, 60.0) * 1000.0));
  int ready = 0;
  curl_->multi_poll(multi_, nullptr, 0, ms, &ready);
}

std::shared_ptr<WebRequest> WebRequests::fetchNow(std::shared_ptr<WebRequest> request) {
  if (!request || !claim(*request)) return request;
  request->sent_ = true;
  CurlTransfer transfer(request);
  if (transfer.prepare()) transfer.finish(CurlLibrary::get()->easy_perform(transfer.handle()));
  return request;
}

std::shared_ptr<WebRequest> WebRequests::fetchNow(WebRequestDef def) {
  return fetchNow(WebRequest::create(std::move(def)));
}

}  // namespace engine
