#pragma once
// How a web request ended. InProgress until it is done.
namespace engine {

enum class WebResult {
  InProgress,
  Success,
  // No answer to work with: refused, unreachable, name not found, TLS failure, missing
  // file, unsupported scheme, or aborted by the caller.
  ConnectionError,
  // The server answered with an error status (400 and above) or redirected too often.
  ProtocolError,
  // The answer arrived but could not be kept: larger than the size limit, or the
  // download file could not be written.
  DataProcessingError,
  // The request's own time limit ran out.
  Timeout,
};

const char* webResultName(WebResult result);

}  // namespace engine
