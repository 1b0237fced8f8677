/*
 * Gives each result a fixed name for messages; the literals live as long as the program, so
 * callers needn't copy or free them.
 */
#include "engine/net/WebResult.h"

namespace engine {

const char* webResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress:
      return "InProgress";
    case WebResult::Success:
      return "Success";
    case WebResult::ConnectionError:
      return "ConnectionError";
    case WebResult::ProtocolError:
      return "ProtocolError";
    case WebResult::DataProcessingError:
      return "DataProcessingError";
    case WebResult::Timeout:
      return "Timeout";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

}  // namespace engine
