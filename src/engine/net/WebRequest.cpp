/*
 * Builds requests and moves them to their final state. A request ends through either abort or
 * complete, and whichever comes first wins, because both return early once the done flag is set.
 * Both settle the result, the error text and the body together, and log addresses only in their
 * shortened form.
 */
#include "engine/net/WebRequest.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/net/WebAddress.h"

namespace engine {

WebRequest::WebRequest(WebRequestDef def) : def_(std::move(def)) {}

std::shared_ptr<WebRequest> WebRequest::create(WebRequestDef def) {
  return std::make_shared<WebRequest>(std::move(def));
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url, double timeoutSeconds) {
  WebRequestDef def;
  def.url = std::move(url);
  def.timeoutSeconds = timeoutSeconds;
  return create(std::move(def));
}

std::shared_ptr<WebRequest> WebRequest::head(std::string url, double timeoutSeconds) {
  WebRequestDef def;
  def.url = std::move(url);
  def.method = WebMethod::Head;
  def.timeoutSeconds = timeoutSeconds;
  return create(std::move(def));
}

const char* WebRequest::methodName() const { return def_.method == WebMethod::Head ? "HEAD" : "GET"; }

void WebRequest::abort() {
  if (done_) return;
  // With the done flag set here, a late completion from the transfer can't overwrite the abort.
  aborted_ = true;
  done_ = true;
  result_ = WebResult::ConnectionError;
  error_ = "Request aborted";
  body_.clear();
  log::info("WebRequest : \n{} {} aborted", methodName(), web_address::forLog(def_.url));
}

void WebRequest::complete(WebResult result, std::string error) {
  if (done_) return;
  done_ = true;
  result_ = result;
  error_ = std::move(error);
  if (result == WebResult::Success) {
    // Set outright because a body of unannounced size gives no share to compute.
    progress_ = 1;
    error_.clear();
    return;
  }
  if (result != WebResult::ProtocolError) body_.clear();
  // Zero means no status was received, so the message leaves the code out.
  if (responseCode_ != 0) {
    log::error("WebRequest : \n{} {} failed ({}, response code {}): {}", methodName(),
               web_address::forLog(def_.url), webResultName(result), responseCode_, error_);
  } else {
    log::error("WebRequest : \n{} {} failed ({}): {}", methodName(), web_address::forLog(def_.url),
               webResultName(result), error_);
  }
}

}  // namespace engine
