#pragma once
#include <string>

// Outcome of reading one of the shipped data files; `reason` says what went wrong.
struct DataFileResult {
  bool ok = false;
  std::string reason;
};
