/*
 * Holds the rules for fetching records. They cover the identifier format, splitting a '#'-joined
 * list, the cache file name and server path built from the lower-cased identifier, the HTTP/1.0
 * request text, and parsing and judging a raw reply. parse_record_reply finds the end of the head,
 * the status line, and the Content-Length and Transfer-Encoding headers. judge_record_reply
 * decides from those fields alone whether to store the body, report the record absent, or treat
 * the exchange as failed. record_reply_capacity sets how the receive buffer grows.
 */
#include "verify/record_fetch_rules.h"

#include "base/text_convert.h"

namespace {

constexpr std::size_t kTrackCountDigits = 3;
constexpr std::size_t kGroupDigits = 8;
constexpr std::size_t kGroupCount = 3;
// 3 + 3 * (1 + 8) = 30 characters.
constexpr std::size_t kIdentifierLength = kTrackCountDigits + kGroupCount * (1 + kGroupDigits);

// Positions of the lower-cased identifier that pick the server folders.
constexpr std::size_t kServerFolderPositions[] = {11, 10, 9};

// "HTTP/?.? ": '?' is any byte.
constexpr char kStatusPattern[] = "HTTP/?.? ";
// The array size less its terminator, 9 bytes.
constexpr std::size_t kStatusPatternLength = sizeof kStatusPattern - 1;

constexpr std::string_view kContentLength = "content-length:";
constexpr std::string_view kTransferEncoding = "transfer-encoding:";
// More digits than any sane length; a longer number is ignored.
constexpr std::size_t kMaxLengthDigits = 18;
// Status codes are three digits; anything longer is not a status.
constexpr std::size_t kMaxStatusDigits = 9;

bool is_decimal(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool is_hex(wchar_t c) { return is_decimal(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

char lower_byte(std::uint8_t c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

// Reads nine bytes from at, and the caller keeps them in range.
bool matches_status_pattern(const std::uint8_t* at) {
  for (std::size_t i = 0; i < kStatusPatternLength; ++i) {
    if (kStatusPattern[i] == '?') continue;
    if (lower_byte(at[i]) != lower_byte(static_cast<std::uint8_t>(kStatusPattern[i]))) return false;
  }
  return true;
}

// Bounds-checked: a CR in the last byte is not a CRLF.
bool is_crlf(const std::uint8_t* data, std::size_t length, std::size_t at) {
  return at + 1 < length && data[at] == '\r' && data[at + 1] == '\n';
}

struct HeaderValue {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The value (blanks around it dropped) of the first header line in
// [begin, end) whose name is `name` (lower case, with its colon).
std::optional<HeaderValue> find_header(const std::uint8_t* data, std::size_t begin, std::size_t end,
                                       std::string_view name) {
  // The last line runs to end without a CRLF. Bytes are lower-cased before comparing, so
  // "Content-Length:" matches, and a line shorter than the name cannot match.
  for (std::size_t line = begin; line < end;) {
    std::size_t next = line;
    while (next < end && !is_crlf(data, end, next)) ++next;
    bool named = next - line >= name.size();
    for (std::size_t i = 0; i < name.size() && named; ++i) named = lower_byte(data[line + i]) == name[i];
    if (named) {
      HeaderValue value{line + name.size(), next};
      while (value.begin < value.end && (data[value.begin] == ' ' || data[value.begin] == '\t')) ++value.begin;
      while (value.end > value.begin && (data[value.end - 1] == ' ' || data[value.end - 1] == '\t')) --value.end;
      return value;
    }
    // Skips the CRLF; past the last line this exceeds end and the loop stops.
    line = next + 2;
  }
  return std::nullopt;
}

// A Content-Length value: decimal digits only.
std::optional<std::uint64_t> parse_length(const std::uint8_t* data, HeaderValue value) {
  // At most 18 digits keeps the value below 10^18, inside 64 bits. An empty value or any
  // non-digit, as in "1,000", is rejected.
  if (value.begin == value.end || value.end - value.begin > kMaxLengthDigits) return std::nullopt;
  std::uint64_t length = 0;
  for (std::size_t p = value.begin; p < value.end; ++p) {
    if (data[p] < '0' || data[p] > '9') return std::nullopt;
    length = length * 10 + (data[p] - '0');
  }
  return length;
}

}  // namespace

bool is_valid_disc_identifier(std::wstring_view identifier) {
  if (identifier.size() != kIdentifierLength) return false;
  for (std::size_t i = 0; i < kTrackCountDigits; ++i)
    if (!is_decimal(identifier[i])) return false;
  std::size_t at = kTrackCountDigits;
  for (std::size_t group = 0; group < kGroupCount; ++group) {
    if (identifier[at++] != L'-') return false;
    for (std::size_t i = 0; i < kGroupDigits; ++i)
      if (!is_hex(identifier[at++])) return false;
  }
  return true;
}

// An empty list gives no parts, but empty pieces are kept: "a##b" gives "a", "", "b", and "a#"
// gives "a" and "".
std::vector<std::wstring> split_identifier_list(std::wstring_view list) {
  std::vector<std::wstring> parts;
  if (list.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t hash = list.find(L'#', start);
    parts.emplace_back(list.substr(start, hash == std::wstring_view::npos ? std::wstring_view::npos : hash - start));
    if (hash == std::wstring_view::npos) return parts;
    start = hash + 1;
  }
}

// Lower-casing makes identifiers that differ only in hex case share one cache file.
std::wstring record_cache_file_name(std::wstring_view identifier) {
  return L"TDbf-" + ascii_lowercase(identifier) + L".bin";
}

// For a valid identifier, positions 11, 10 and 9 are the last three hex digits of the first group,
// taken in reverse: a first group ending "2b3" gives "/tallydisc/3/b/2/". A position past a short
// identifier puts a null character.
std::wstring record_server_path(std::wstring_view identifier) {
  const std::wstring lower = ascii_lowercase(identifier);
  std::wstring path = L"/tallydisc/";
  for (std::size_t position : kServerFolderPositions) {
    path += position < lower.size() ? lower[position] : L'\0';
    path += L'/';
  }
  return path + L"TDbf-" + lower + L".bin";
}

std::wstring record_request(std::wstring_view server_path, std::wstring_view host, std::uint32_t port) {
  std::wstring request = L"GET ";
  request += server_path;
  request += L" HTTP/1.0\r\nUser-Agent: ";
  request += kRecordAgentName;
  request += L"\r\nHost: ";
  request += host;
  // The Host line names a port only when it is not the default record port.
  if (port != kRecordServerPort) request += L":" + std::to_wstring(port);
  request += L"\r\n\r\n";
  return request;
}

// The head ends at the first CRLF CRLF. Without one, header_end stays at length, has_header_end is
// false and the body fields keep their defaults.
RecordReply parse_record_reply(const std::uint8_t* data, std::size_t length) {
  RecordReply reply;
  std::size_t header_end = length;
  for (std::size_t p = 0; p + 3 < length; ++p) {
    if (data[p] == '\r' && data[p + 1] == '\n' && data[p + 2] == '\r' && data[p + 3] == '\n') {
      reply.has_header_end = true;
      header_end = p;
      reply.body_offset = p + 4;
      reply.body_length = length - p - 4;
      break;
    }
  }
  // The status line may begin anywhere before the head's end, and only the first match is used.
  for (std::size_t i = 0; i < header_end && i + kStatusPatternLength <= length; ++i) {
    if (!matches_status_pattern(data + i)) continue;
    std::size_t p = i + kStatusPatternLength;
    std::size_t line_end = p;
    while (line_end < length && data[line_end] != 0 && !is_crlf(data, length, line_end)) ++line_end;
    for (std::size_t k = p; k < line_end; ++k) reply.status_text += static_cast<wchar_t>(data[k]);
    int status = 0;
    // At most nine digits are read, so the int cannot overflow. A line with no digits leaves
    // status 0, which the judge treats as a broken exchange.
    for (std::size_t digits = 0; p < line_end && data[p] >= '0' && data[p] <= '9' && digits < kMaxStatusDigits;
         ++p, ++digits)
      status = status * 10 + (data[p] - '0');
    reply.status = status;
    if (reply.has_header_end) {
      // The header search starts after the status line, so that line is never taken for a header.
      if (const auto length = find_header(data, line_end, header_end, kContentLength)) {
        reply.content_length = parse_length(data, *length);
        // A Content-Length that is present but unparsable is flagged apart from an absent one.
        reply.malformed_content_length = !reply.content_length;
      }
      reply.has_transfer_encoding = find_header(data, line_end, header_end, kTransferEncoding).has_value();
    }
    break;
  }
  return reply;
}

RecordReplyVerdict judge_record_reply(const RecordReply& reply) {
  // Without a status line, or with a head that never ended, the exchange
  // broke off: that says nothing about the database.
  if (reply.status == 0 || !reply.has_header_end) return RecordReplyVerdict::kNetworkFailure;
  // Every status other than 200 counts as the record not being present.
  if (reply.status != 200) return RecordReplyVerdict::kNotPresent;
  // The request is HTTP/1.0: the body is the record as it stands, ended by
  // the close and, when given, exactly as long as Content-Length says. A
  // transfer coding (chunk framing) or any other length is no record.
  if (reply.has_transfer_encoding || reply.malformed_content_length) return RecordReplyVerdict::kNetworkFailure;
  // For example, Content-Length 100 with 98 body bytes received is a cut-off reply.
  if (reply.content_length && reply.body_length != *reply.content_length) return RecordReplyVerdict::kNetworkFailure;
  return RecordReplyVerdict::kStore;
}

// Grows only when fewer than piece bytes are free past position, to the needed size plus about a
// third. Capacity 20000 at position 19500 with piece 1024 needs 20524, adds (19500 + 2048) / 3 =
// 7182, and gives 27706.
std::size_t record_reply_capacity(std::size_t capacity, std::size_t position, std::size_t piece) {
  if (capacity >= position + piece) return capacity;
  return (position + piece) + (position + 2 * piece) / 3;
}
