// Fuzz target of the fingerprinter's result file, which another process
// writes. A file is taken exactly when it is longer than 548 bytes, its
// magic is right and its three blocks are whole (worked out here on the
// bytes, not by the parser's own code), and what is taken writes back to
// the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "audio/fingerprinter_protocol.h"

namespace {
void require(bool condition) {
  if (!condition) std::abort();
}

std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto result = parse_fingerprint_result(bytes);

  bool valid = size > 548 && le32(data + 449) == 0x37367739;
  std::uint64_t end = 549;
  if (valid) {
    for (int i = 0; i < 3; ++i) end += le32(data + 453 + 4 * i);
    valid = end <= size;
  }
  require(result.has_value() == valid);
  if (!result) return 0;
  require(result->record1.size() == 449 && result->record2.size() == 68);
  const std::string written = fingerprint_result_bytes(*result);
  require(written.size() == end && bytes.substr(0, end) == written);
  return 0;
}
