// Fuzz target of the reply parsers as the engine drives them: a reply head
// (status line and headers) read through the engine's buffered source, the
// lookups the engine makes on it, then a chunked body. The first byte
// chooses how many bytes the connection hands out per receive. Malformed
// input may end only in the engine's own errors; anything else (a standard
// library exception, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/buffered_source.h"
#include "net/chunked_reader.h"
#include "net/http_errors.h"
#include "net/http_head.h"
#include "net/memory_source.h"

namespace {
void require(bool condition) {
  if (!condition) std::abort();
}

void parse(const std::uint8_t* data, std::size_t size) {
  const std::size_t piece = 1 + data[0] % 16;
  memorySource connection(std::string(reinterpret_cast<const char*>(data + 1), size - 1), piece);
  Kx::bufferedSource source([&](void* buffer, std::size_t length) { return connection.readSome(buffer, length); });
  const Kx::replyHead head = Kx::readReplyHead(source);
  require(head.headers.size() <= Kx::kMaxHeadBytes);
  require(head.statusLine.size() <= Kx::kMaxHeadLine);
  if (const auto status = Kx::parseStatusLine(head.statusLine)) require(status->code >= 0 && status->code <= 999);
  require(Kx::headerValues(head.headers, "Set-Cookie").size() <= Kx::kMaxHeaderValues);
  Kx::firstToken(Kx::headerValue(head.headers, "Transfer-Encoding"));
  const std::string length = Kx::headerValue(head.headers, "Content-Length");
  if (!length.empty()) require(Kx::parseContentLength(length) >= 0);
  Kx::chunkedReader reader;
  char buffer[37];
  std::size_t body = 0;
  while (const std::size_t n = reader.read(source, buffer, sizeof buffer)) {
    require(n <= sizeof buffer);
    body += n;
  }
  require(reader.lastChunkSeen());
  require(body <= size);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  try {
    parse(data, size);
  } catch (const Kx::httpError&) {
  } catch (const Kx::invalid_input&) {
  } catch (const Kx::list_too_long&) {
  } catch (const Kx::overflow&) {
  }
  return 0;
}
