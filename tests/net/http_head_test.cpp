/*
 * Tests the HTTP reply parsers on fixed text. The text is fed through a memorySource whose
 * optional second argument caps how many bytes each receive hands out. The parsers covered are
 * status-line splitting, reading a reply head line by line, header lookup by name, Content-Length
 * parsing and chunked body decoding. Reply-level faults must raise httpInvalidReply, bad line or
 * size framing must raise invalid_input, too many values must raise list_too_long and oversized
 * chunk sizes must raise overflow.
 */
#include "net/http_head.h"

#include <gtest/gtest.h>

#include "net/buffered_source.h"
#include "net/chunked_reader.h"
#include "net/http_errors.h"
#include "net/memory_source.h"

using namespace Kx;

TEST(StatusLine, CodeAndReason) {
  struct Case {
    const char* line;
    int code;  // 0: not a status line
    const char* reason;
  };
  // The code is exactly three digits after the first run of blanks, and the first word is never
  // checked ("anything" passes). The reason is the rest after the next run of blanks, with inner
  // spacing kept. A missing or blank reason becomes "Unspecified HTTP Response". Two or four
  // digits, a non-digit, or no code at all reject the line.
  const Case cases[] = {
      {"HTTP/1.1 200 OK", 200, "OK"},
      {"HTTP/1.1 404 Not Found", 404, "Not Found"},
      {"HTTP/1.0   302\t  Moved  Temporarily", 302, "Moved  Temporarily"},
      {"HTTP/1.1 204", 204, "Unspecified HTTP Response"},
      {"HTTP/1.1 204 ", 204, "Unspecified HTTP Response"},
      {"anything 601 x", 601, "x"},
      {"HTTP/1.1 2000 OK", 0, ""},
      {"HTTP/1.1 20 OK", 0, ""},
      {"HTTP/1.1 2x0 OK", 0, ""},
      {"HTTP/1.1", 0, ""},
      {"HTTP/1.1 ", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    const auto status = parseStatusLine(c.line);
    if (c.code == 0) {
      // A rejected line must yield an empty result rather than a code of zero.
      EXPECT_FALSE(status) << c.line;
      continue;
    }
    ASSERT_TRUE(status) << c.line;
    EXPECT_EQ(status->code, c.code) << c.line;
    EXPECT_EQ(status->reason, c.reason) << c.line;
  }
  // statusText appends the code in parentheses after the reason.
  EXPECT_EQ(statusText("Not Found", 404), "Not Found (404)");
}

TEST(ReplyHead, LinesEndAtLfAndDropCr) {
  // With one byte per receive, every line end falls on a read boundary, so splitting must not rely
  // on seeing CR and LF together.
  memorySource source("HTTP/1.1 200 OK\r\nA: 1\nB:2\r\r\n\r\nbody", 1);
  const replyHead head = readReplyHead(source);
  EXPECT_EQ(head.statusLine, "HTTP/1.1 200 OK");
  // A bare LF ends a line, and every trailing CR before it is dropped ("B:2\r\r" becomes "B:2").
  // Kept header lines are rejoined with CRLF, and the ending blank line is not included.
  EXPECT_EQ(head.headers, "A: 1\r\nB:2\r\n");
  // Reading stops right after the blank line, so "body" stays unread in the source.
  EXPECT_EQ(source.consumed(), std::string("HTTP/1.1 200 OK\r\nA: 1\nB:2\r\r\n\r\n").size());
}

TEST(ReplyHead, LimitsAndEmptyStream) {
  memorySource empty("");
  // A stream that ends before any status line is an invalid reply, not an empty head.
  EXPECT_THROW(readReplyHead(empty), httpInvalidReply);

  std::string line;
  // The limit counts the line without its CRLF: exactly kMaxHeadLine bytes pass and one more
  // throws.
  memorySource longest(std::string(kMaxHeadLine, 'x') + "\r\n");
  EXPECT_TRUE(readHeadLine(longest, line));
  EXPECT_EQ(line.size(), kMaxHeadLine);
  memorySource tooLong(std::string(kMaxHeadLine + 1, 'x') + "\r\n");
  EXPECT_THROW(readHeadLine(tooLong, line), invalid_input);

  std::string many = "HTTP/1.1 200 OK\r\n";
  // Each pad line is 7 + 990 + 2 = 999 bytes. kMaxHeadBytes/990 + 1 of them always sum past
  // kMaxHeadBytes, so the head must be refused.
  for (std::size_t i = 0; i < kMaxHeadBytes / 990 + 1; ++i) many += "X-Pad: " + std::string(990, 'p') + "\r\n";
  memorySource oversized(many + "\r\n");
  EXPECT_THROW(readReplyHead(oversized), httpInvalidReply);
}

TEST(ReplyHead, ALargeHeadIsReceivedInBlocksAndWhatFollowsIsKept) {
  std::string head = "HTTP/1.1 200 OK\r\n";
  while (head.size() < kMaxHeadBytes - 1000) head += "X-Pad: " + std::string(990, 'p') + "\r\n";
  // The body spans three buffer blocks plus three bytes, so draining it exercises both read-ahead
  // bytes and reads larger than a block.
  const std::string body = std::string(3 * bufferedSource::kBlock, 'b') + "end";
  // A 1 MiB piece cap means each receive returns as much as bufferedSource asks for, so the
  // receive count reflects its block size.
  memorySource connection(head + "\r\n" + body, 1 << 20);
  std::size_t receives = 0;
  bufferedSource source([&](void* buffer, std::size_t length) {
    ++receives;
    return connection.readSome(buffer, length);
  });
  const replyHead parsed = readReplyHead(source);
  EXPECT_EQ(parsed.headers.size(), head.size() - std::string("HTTP/1.1 200 OK\r\n").size());
  // Reading byte by byte would need one receive per byte. This bound shows the head is taken in
  // whole blocks.
  EXPECT_LE(receives, head.size() / bufferedSource::kBlock + 2);

  // The bytes read ahead come first, then large reads go straight through.
  std::string rest(body.size() + 10, '\0');
  std::size_t got = 0;
  while (const std::size_t n = source.readSome(rest.data() + got, rest.size() - got)) got += n;
  rest.resize(got);
  EXPECT_EQ(rest, body);
  // Once the body is exhausted, readSome reports 0 rather than throwing.
  EXPECT_EQ(source.readSome(rest.data(), 1), 0u);
}

// A name is the text before the first colon, compared ignoring case. The value keeps later colons
// and loses leading blanks ("SET-COOKIE:b=2" gives "b=2"). A line with no colon is skipped, and
// "Set-Cookie-2" does not match "Set-Cookie".
TEST(HeaderLookup, NameBeforeFirstColonCaseIgnored) {
  const std::string headers =
      "Content-Type: text/html\r\nset-cookie: a=1\r\nX-Colon: a:b\r\nSET-COOKIE:b=2\r\nNoColon\r\nSet-Cookie-2: c\r\n";
  EXPECT_EQ(headerValue(headers, "content-type"), "text/html");
  EXPECT_EQ(headerValue(headers, "x-colon"), "a:b");
  EXPECT_EQ(headerValue(headers, "missing"), "");
  EXPECT_EQ(headerValues(headers, "Set-Cookie"), (std::vector<std::string>{"a=1", "b=2"}));

  std::string many;
  // kMaxHeaderValues + 1 matching lines, one over the limit, must throw instead of returning a
  // truncated list.
  for (std::size_t i = 0; i <= kMaxHeaderValues; ++i) many += "V: x\r\n";
  EXPECT_THROW(headerValues(many, "v"), list_too_long);
  // firstToken stops at the comma and keeps the original case.
  EXPECT_EQ(firstToken("Chunked, gzip"), "Chunked");
  EXPECT_EQ(firstToken("close"), "close");
}

TEST(HeaderLookup, ContentLength) {
  EXPECT_EQ(parseContentLength("0"), 0);
  EXPECT_EQ(parseContentLength("1234 "), 1234);
  EXPECT_EQ(parseContentLength("9223372036854775807"), 9223372036854775807LL);
  // Only plain decimal digits are accepted, and a trailing blank is allowed. The largest signed
  // 64-bit value passes, and one more, or any longer number, is an invalid reply rather than a
  // wrapped value.
  for (const char* bad : {"", "-1", "+5", "12a", "0x10", "9223372036854775808", "99999999999999999999"})
    EXPECT_THROW(parseContentLength(bad), httpInvalidReply) << bad;
}

namespace {
// Reads at most `want` bytes per call (7 by default, which must stay within the 64-byte buffer),
// so reads end inside chunks. It also checks that the zero-size chunk was reached before the
// reader reported 0.
std::string readChunked(const std::string& wire, std::size_t piece, std::size_t want = 7) {
  memorySource source(wire, piece);
  chunkedReader reader;
  std::string body;
  char buffer[64];
  while (std::size_t n = reader.read(source, buffer, want)) body.append(buffer, n);
  EXPECT_TRUE(reader.lastChunkSeen());
  return body;
}
}  // namespace

TEST(Chunked, DecodesAcrossEverySplit) {
  // Sizes are hex, so 1A is the 26 letters. "NEXT" after the final blank line belongs to whatever
  // follows and must not appear in the body.
  const std::string wire = "5\r\nhello\r\n1A\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\nNEXT";
  for (std::size_t piece : {1u, 2u, 3u, 64u}) EXPECT_EQ(readChunked(wire, piece), "helloabcdefghijklmnopqrstuvwxyz");
  // A lone zero-size chunk gives an empty body and still counts as the last chunk.
  EXPECT_EQ(readChunked("0\r\n\r\n", 1), "");
}

TEST(Chunked, MalformedFraming) {
  struct Case {
    const char* wire;
    int error;  // 1 invalid_input, 2 httpInvalidReply, 3 overflow
  };
  const Case cases[] = {
      {"5;ext=1\r\nhello\r\n0\r\n\r\n", 1},    // chunk extension
      {"5 \r\nhello\r\n0\r\n\r\n", 1},         // blank after the size
      {"\r\nhello\r\n0\r\n\r\n", 1},           // no size at all
      {"-5\r\nhello\r\n0\r\n\r\n", 1},
      {"5\r\nhelloX\r\n0\r\n\r\n", 2},         // data longer than its size
      {"5\r\nhel", 2},                         // stream ends inside a chunk
      {"5\r\nhello\r\n", 2},                   // stream ends before the next size
      {"0\r\n", 1},                            // no line after the last chunk
      {"0\r\nTrailer: x\r\n\r\n", 2},          // trailers are not accepted
      {"10000000000000000\r\n", 3},            // beyond 64 bits
  };
  for (const Case& c : cases) {
    // Three bytes per receive split both size lines and data, so each error must survive partial
    // reads.
    auto run = [&] { readChunked(c.wire, 3); };
    if (c.error == 1) {
      EXPECT_THROW(run(), invalid_input) << c.wire;
    } else if (c.error == 2) {
      EXPECT_THROW(run(), httpInvalidReply) << c.wire;
    } else {
      EXPECT_THROW(run(), Kx::overflow) << c.wire;
    }
  }
  // Sixteen hex digits fill 64 bits exactly and are accepted; the seventeen-digit case above
  // overflows.
  EXPECT_EQ(parseChunkSize("FFFFFFFFFFFFFFFF"), 0xFFFFFFFFFFFFFFFFull);
}
