/*
 * Runs one lookup batch. It collects the unanswered items and picks a server at random from 1 to
 * kLookupServerCount unless the setting overrides it. It then POSTs the body with the protocol
 * headers inside a deadline scope, and checks status, size and checksum before writing any answer.
 * Anything thrown during the exchange becomes code 3, could not connect. An oversized or
 * unverifiable reply becomes code 3, interrupted, and an HTTP status failure keeps
 * lookupStatusResult's code 1. Items change only in the last step.
 */
#include "verify/lookup_service.h"

#include <windows.h>

#include <mutex>
#include <random>
#include <string>

#include "base/text_convert.h"
#include "net/exchange_deadline.h"
#include "net/http_request.h"
#include "shell/settings_store.h"
#include "verify/lookup_protocol.h"

namespace {
// The process's random generator for the choice of server, behind its lock.
int randomServerNumber() {
  // The statics are initialised once, and the lock keeps concurrent callers from drawing from the
  // generator at the same time.
  static std::mutex lock;
  static std::mt19937 generator{std::random_device{}()};
  std::lock_guard<std::mutex> guard(lock);
  return std::uniform_int_distribution<int>(1, kLookupServerCount)(generator);
}


// Unlike verifiedLookupLines, a trailing CRLF adds no empty line here, and empty text gives no
// lines. Empty lines in the middle are kept.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct lookupReply {
  int status = 0;
  std::vector<std::string> headerLines;
  std::string body;
};

lookupReply exchange(const std::string& url, const std::string& body) {
  Kx::httpRequest request;
  // HTTP error statuses come back as a status code, so lookupStatusResult can word them.
  request.noThrowOnHttpError = true;
  request.connection().setTimeout(kLookupTimeoutSeconds);
  request.addHeader(std::string("user-agent: ") + kLookupAgent);
  request.addRawHeaders(wide_to_ansi(utf8_to_wide(lookupHeaderBlock(body))));
  request.setBody(body + "\r\n", std::string());
  request.perform(url, "POST");
  lookupReply reply;
  reply.status = request.statusCode();
  reply.headerLines = splitLines(request.responseHeaderText());
  // One byte past the cap tells an oversized reply from one that fits.
  reply.body = request.readAll(static_cast<std::int64_t>(kMaxLookupReply) + 1);
  return reply;
}
}  // namespace

TDLookupResult lookupDiscIds(std::vector<TDLookupItem>& items, double deadlineSeconds) {
  const pendingLookup pending = collectPendingLookup(items);
  if (pending.positions.empty()) return {};
  // A body that converts to nothing, such as a batch with one empty key, is refused before any
  // connection.
  const std::string body = wide_to_ansi(pending.body);
  if (body.empty()) return {1, lookup_message::kEmptyBody};

  const std::string url = lookupServerUrl(read_setting_string(setting::kLookupServer), randomServerNumber());
  lookupReply reply;
  try {
    // The scope spans connecting, sending and reading the body, and any throw inside it ends in
    // the catch below.
    const Kx::deadlineScope deadline(deadlineSeconds);
    reply = exchange(url, body);
  } catch (...) {
    return {3, lookup_message::kCouldNotConnect};
  }
  TDLookupResult result = lookupStatusResult(reply.status, body.size());
  if (result.failed()) return result;
  // readAll was asked for one byte over the cap, so a longer body means the server sent more than
  // is accepted.
  if (reply.body.size() > kMaxLookupReply) return {3, lookup_message::kInterrupted};
  const auto lines = verifiedLookupLines(reply.headerLines, reply.body);
  if (!lines) return {3, lookup_message::kInterrupted};
  applyLookupAnswers(items, pending.positions, *lines);
  return {};
}
