// The cloud copy's JSON text: any input is refused with a reason or read; what reads
// writes a text that reads back to the same text.
#include "zorvik/data/PlayerDataJson.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  auto parsed = PlayerDataJson::fromJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.record) {
    if (parsed.reason.empty()) std::abort();
    return 0;
  }
  std::string text = PlayerDataJson::toJson(*parsed.record);
  auto again = PlayerDataJson::fromJson(text);
  if (!again.record || PlayerDataJson::toJson(*again.record) != text) {
    std::fprintf(stderr, "text did not survive a read and write: %s\n", again.reason.c_str());
    std::abort();
  }
  return 0;
}
