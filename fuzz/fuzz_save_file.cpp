// Any input must be refused with a reason or read as a record; a record that reads must
// write and read back unchanged.
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/PlayerFileWriter.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto decoded = PlayerFileReader::decode(input);
  if (!decoded.record) {
    if (decoded.reason.empty()) {
      std::fprintf(stderr, "refused without a reason\n");
      std::abort();
    }
    return 0;
  }
  auto again = PlayerFileReader::decode(PlayerFileWriter::encode(*decoded.record));
  if (!again.record || !(*again.record == *decoded.record)) {
    std::fprintf(stderr, "record did not survive a write and read: %s\n", again.reason.c_str());
    std::abort();
  }
  return 0;
}
