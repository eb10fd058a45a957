/*
 * Builds and reads the lookup service's wire format. collectPendingLookup joins the keys of
 * unanswered items into a CRLF-separated body and records their positions, and lookupHeaderBlock
 * adds headers carrying that body's CRC32. After the POST, lookupStatusResult maps the HTTP status
 * to a result. verifiedLookupLines then checks the reply against CONTENT-LENGTH and CRCList and
 * splits it into lines, and applyLookupAnswers puts line j into the item at position j. Answers
 * are matched to items by order alone, through the positions vector.
 */
#include "verify/lookup_protocol.h"

#include <cstdio>
#include <limits>

#include "base/text_convert.h"
#include "net/server_address.h"
#include "verify/crc32.h"

namespace {
constexpr std::string_view kCrLf = "\r\n";
constexpr int kStatusOk = 200;
constexpr int kStatusTooOld = 601;
constexpr int kStatusUpdating = 611;
// A CONTENT-LENGTH below this carries no answer line.
constexpr std::int64_t kMinAnsweredLength = 3;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lowerAscii(text[i]) != lowerAscii(prefix[i])) return false;
  return true;
}
}  // namespace

// Answered items are skipped. With answers empty, set and empty, the body is "k0\r\nk2" and the
// positions are {0, 2}.
pendingLookup collectPendingLookup(const std::vector<TDLookupItem>& items) {
  pendingLookup pending;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].answer.empty()) continue;
    if (!pending.positions.empty()) pending.body += L"\r\n";
    pending.body += items[i].key;
    pending.positions.push_back(i);
  }
  return pending;
}

// The CRC covers the body exactly as passed; the exchange appends its trailing CRLF after this
// block is built.
std::string lookupHeaderBlock(std::string_view body) {
  return std::string("ALACTION:") + kLookupAction +
         "\r\nCLIENT-VERSION:100.0.0.0"
         "\r\nMultiTDIDAware:1"
         "\r\nContent-CRC:" +
         crc32Hex(crc32(body)) +
         // The process-wide token is always 0 in this system.
         "\r\nToken:" + crc32Hex(0);
}

// 200 gives the default, non-failed result. 601 and 611 have fixed messages, and any other code
// gets a formatted message naming code, action and body size, all with result code 1.
TDLookupResult lookupStatusResult(int statusCode, std::size_t bodyLength) {
  if (statusCode == kStatusOk) return {};
  if (statusCode == kStatusTooOld) return {1, lookup_message::kTooOld};
  if (statusCode == kStatusUpdating) return {1, lookup_message::kUpdating};
  char text[200];
  std::snprintf(text, sizeof text,
                "Unexpected failure, please try again later [code: %d, method: %s, content: %u bytes].", statusCode,
                kLookupAction, static_cast<unsigned>(bodyLength));
  return {1, utf8_to_wide(text)};
}

// Leading blanks and one sign are accepted, and reading stops at the first non-digit. So "12ab" is
// 12, and an empty or missing value is 0.
std::int64_t parseLookupNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // A number beyond 64 bits stays at the largest one; it can match nothing.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

// Names match without regard to ASCII case, and the colon must follow the name directly. The first
// matching line wins, and its value keeps any blanks after the colon.
std::optional<std::string> lookupHeader(const std::vector<std::string>& headerLines, std::string_view name) {
  for (const std::string& line : headerLines) {
    if (startsWithNoCase(line, name) && line.size() > name.size() && line[name.size()] == ':')
      return line.substr(name.size() + 1);
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> verifiedLookupLines(const std::vector<std::string>& headerLines,
                                                            std::string_view body) {
  // A missing CONTENT-LENGTH parses as 0, which like any value under 3 yields an empty list of
  // answers rather than a failure.
  const std::int64_t length = parseLookupNumber(lookupHeader(headerLines, "CONTENT-LENGTH").value_or(""));
  if (length < kMinAnsweredLength) return std::vector<std::string>();
  // A length beyond the received body means the reply was cut short.
  if (static_cast<std::uint64_t>(length) > body.size()) return std::nullopt;
  // The last two counted bytes are the closing CRLF. For example, length 8 over "abc\r\nd\r\n"
  // verifies and splits "abc\r\nd".
  const std::string_view verified = body.substr(0, static_cast<std::size_t>(length) - kCrLf.size());
  const std::int64_t listed = parseLookupNumber(lookupHeader(headerLines, "CRCList").value_or(""));
  // CRCList is read as a 32-bit value.
  if (static_cast<std::uint32_t>(listed) != crc32(verified)) return std::nullopt;

  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty lines are kept so positions stay aligned: "a\r\n\r\nb" gives three lines.
  while (true) {
    const std::size_t end = verified.find(kCrLf, start);
    lines.emplace_back(verified.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + kCrLf.size();
  }
  return lines;
}

void applyLookupAnswers(std::vector<TDLookupItem>& items, const std::vector<std::size_t>& positions,
                        const std::vector<std::string>& lines) {
  // Surplus lines or positions are ignored. A line "no" leaves its item unanswered, so it is
  // collected again by the next collectPendingLookup.
  for (std::size_t j = 0; j < positions.size() && j < lines.size(); ++j) {
    if (lines[j] == "no") continue;
    items[positions[j]].answer = utf8_to_wide(lines[j]);
  }
}

// The built-in host is kLookupServerPattern with the server number filled in.
// server_address_or_default chooses between it, with kLookupPort, and the override.
std::string lookupServerUrl(std::wstring_view overrideServer, int serverNumber) {
  char builtIn[100];
  std::snprintf(builtIn, sizeof builtIn, kLookupServerPattern, serverNumber);
  const ServerAddress server = server_address_or_default(overrideServer, utf8_to_wide(builtIn), kLookupPort);
  return "http://" + wide_to_utf8(server.host) + ":" + std::to_string(server.port);
}
