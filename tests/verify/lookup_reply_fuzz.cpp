// Fuzz target of the lookup service's reply as the client checks it. Input:
// byte 0 is the number of keys sent, then the reply's header lines (joined
// by CR LF) up to the first NUL byte, then the reply body. The answers that
// pass the checks must be exactly the lines of the verified body, each for
// the key sent in its place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "verify/crc32.h"
#include "verify/lookup_answer.h"
#include "verify/lookup_protocol.h"

namespace {
void require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t keys = data[0] % 100;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = input.find('\0');
  const std::string_view head = input.substr(0, nul);
  const std::string_view body = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  std::vector<std::string> header_lines;
  for (std::size_t start = 0; start <= head.size();) {
    std::size_t end = head.find("\r\n", start);
    if (end == std::string_view::npos) end = head.size();
    header_lines.emplace_back(head.substr(start, end - start));
    start = end + 2;
  }

  const auto lines = verifiedLookupLines(header_lines, body);
  if (!lines) return 0;
  const std::int64_t length = parseLookupNumber(lookupHeader(header_lines, "CONTENT-LENGTH").value_or(""));
  if (length < 3) {
    require(lines->empty());
  } else {
    // The lines are the first CONTENT-LENGTH - 2 bytes of the body, whose
    // CRC-32 is CRCList.
    std::string joined;
    for (std::size_t j = 0; j < lines->size(); ++j) joined += (j ? "\r\n" : "") + (*lines)[j];
    require(static_cast<std::int64_t>(joined.size()) == length - 2);
    require(body.substr(0, joined.size()) == joined);
    const auto listed = static_cast<std::uint32_t>(parseLookupNumber(lookupHeader(header_lines, "CRCList").value_or("")));
    require(crc32(joined) == listed);
  }

  std::vector<TDLookupItem> items(keys);
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < keys; ++i) {
    items[i].key = L"K" + std::to_wstring(i);
    positions.push_back(i);
  }
  applyLookupAnswers(items, positions, *lines);
  for (std::size_t i = 0; i < keys; ++i) {
    const bool answered = i < lines->size() && (*lines)[i] != "no";
    require(items[i].answer.empty() == (!answered || (*lines)[i].empty()));
    lookup_answer_usable(items[i].answer);
  }
  return 0;
}
