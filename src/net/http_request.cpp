/*
 * Runs an HTTP/1.1 exchange over a netStreamSecure, either directly, through a proxy in absolute
 * form, or through a CONNECT tunnel opened by openProxyTunnel, and then serves the reply body as a
 * stream. perform loops: it builds the head with authorization, range, cookie and extra headers,
 * opens or reuses the connection, sends any body, and reads the reply head through reply_. It then
 * stores Set-Cookie values, sets up chunked or length framing, and either returns or retries after
 * a redirect or a 401/407 challenge. readSome, read and readAll consume the body from reply_,
 * bounded by chunks_ or remaining_. connectionReusable lets the next perform reuse the socket only
 * after that body has been fully read.
 */
#include "net/http_request.h"

#include <objbase.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "net/abort_signal.h"
#include "net/challenge_cache.h"
#include "net/http_auth.h"
#include "net/http_head.h"
#include "net/http_url.h"
#include "net/url_escape.h"

namespace Kx {
namespace {
constexpr double kConnectionTimeoutSeconds = 60.0;
// Form data of at least this many bytes goes as multipart.
constexpr std::size_t kMultipartThreshold = 16384;
// The first buffer of readAll, doubled as the body grows.
constexpr std::size_t kReadAllStart = 1024;
constexpr std::string_view kCrLf = "\r\n";

// One receive of a stream for the head and chunk parsers.
std::size_t receiveSome(streamIn& stream, void* buffer, std::size_t length) {
  // A negative count means failure and throws network_error; zero passes through as end of data.
  const std::ptrdiff_t n = stream.readSome(buffer, length);
  if (n < 0) throw network_error();
  return static_cast<std::size_t>(n);
}

// A stream as a byte source, a byte per receive where nothing may be read
// ahead (the proxy's reply to CONNECT, after which the tunnel begins).
class streamSource : public byteSource {
 public:
  explicit streamSource(streamIn& stream) : stream_(stream) {}
  std::size_t readSome(void* buffer, std::size_t length) override { return receiveSome(stream_, buffer, length); }

 private:
  streamIn& stream_;
};

// Only these three methods send a body; any other method sends none, even after setBody.
bool sendsBody(const std::string& method) { return method == "POST" || method == "NOTIFY" || method == "PUT"; }

bool isRedirect(int code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

// With no password only the user goes out, otherwise "user:password".
std::string credentialsOf(const parsedUrl& url) {
  return url.password.empty() ? url.user : url.user + ":" + url.password;
}

// The query is cut off for cookie matching: "/a/b?x=1" becomes "/a/b".
std::string pathWithoutQuery(const std::string& path) { return path.substr(0, path.find('?')); }

// Drops every line of `headers` that starts with "Connection:" (any case).
std::string withoutConnectionLines(const std::string& headers) {
  std::string kept;
  std::size_t start = 0;
  // Each kept line keeps its own CRLF. A last line with no CRLF is judged and kept as it stands.
  while (start < headers.size()) {
    std::size_t end = headers.find(kCrLf, start);
    end = end == std::string::npos ? headers.size() : end + kCrLf.size();
    const std::string_view line = std::string_view(headers).substr(start, end - start);
    if (!startsWithNoCase(line, "Connection:")) kept += line;
    start = end;
  }
  return kept;
}

bool hasHeader(const std::string& headers, std::string_view name) {
  return !headerValues(headers, name).empty();
}

void writeAll(netStreamBase& stream, std::string_view bytes) { stream.write(bytes.data(), bytes.size()); }

bool writeUntilReplyAll(netStreamBase& stream, std::string_view bytes) {
  // True only when writeUntilReply reports that it accepted every byte.
  return stream.writeUntilReply(bytes.data(), bytes.size()) == bytes.size();
}
}  // namespace

// Hex-encodes the GUID's 16 bytes in memory order, high nibble first, giving 32 digits.
std::string freshGuidHex() {
  GUID guid;
  if (FAILED(CoCreateGuid(&guid))) throw std::runtime_error("CoCreateGuid failure");
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto* bytes = reinterpret_cast<const unsigned char*>(&guid);
  std::string hex;
  for (std::size_t i = 0; i < sizeof guid; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

httpRequest::httpRequest()
    : reply_([this](void* buffer, std::size_t length) { return receiveSome(connection_, buffer, length); }) {
  connection_.setTimeout(kConnectionTimeoutSeconds);
}

httpRequest::~httpRequest() {
  try {
    // close may throw, and the exception is swallowed.
    reset();
  } catch (...) {
    // Nothing can be reported from a destructor.
  }
}

void httpRequest::addHeader(const std::string& line) {
  // Refusing CR and LF keeps one call from adding more than one header line.
  if (line.find_first_of("\r\n") != std::string::npos) throw std::invalid_argument("invalid HTTP header");
  extraHeaders_ += line;
  extraHeaders_ += kCrLf;
}

void httpRequest::addRawHeaders(const std::string& text) {
  if (text.empty()) return;
  extraHeaders_ += text;
  // "X: 1" becomes "X: 1\r\n"; text that already ends in CRLF is left as is.
  if (text.size() < 2 || text.compare(text.size() - 2, 2, kCrLf) != 0) extraHeaders_ += kCrLf;
}

void httpRequest::setBody(std::string bytes, std::string contentType) {
  body_ = std::move(bytes);
  bodyType_ = std::move(contentType);
}

std::string httpRequest::responseHeader(const std::string& name) const { return headerValue(replyHeaders_, name); }

std::vector<std::string> httpRequest::responseHeaders(const std::string& name) const {
  return headerValues(replyHeaders_, name);
}

void httpRequest::reset() {
  // Forgetting the target makes the next openConnection connect anew, even when reuse is asked
  // for.
  connected_ = false;
  reusable_ = false;
  connectedHost_.clear();
  connectedPort_.clear();
  connectedProxy_.clear();
  connection_.close();
  reply_.clear();
}

bool httpRequest::connectionReusable() {
  if (!connected_ || !reusable_ || !connection_.isOpen()) return false;
  // The previous body must be fully read: chunked until the last chunk, otherwise until remaining_
  // reaches 0. A body of unknown length (-1) never qualifies.
  const bool bodyDone = chunked_ ? chunks_.lastChunkSeen() : remaining_ == 0;
  if (!bodyDone) return false;
  try {
    // A pending stream error makes the connection unusable.
    connection_.checkError();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void httpRequest::clearReply() {
  chunked_ = false;
  // A fresh chunk reader keeps framing state from the last reply out of the next one.
  chunks_ = chunkedReader();
  replyHeaders_.clear();
  statusLine_.clear();
  statusCode_ = 0;
  // -1 means the length is unknown, and the body is read until the connection yields no more.
  remaining_ = -1;
}

void httpRequest::openConnection(const std::string& host, const std::string& port, bool tls, bool reuse) {
  // The same host, port, TLS setting and proxy with reuse allowed keeps the open socket.
  if (reuse && host == connectedHost_ && port == connectedPort_ && tls == connectedTls_ &&
      connection_.proxyUrl() == connectedProxy_)
    return;
  // The proxy URL is captured before reset so that connectedProxy_ records the setting this
  // connection is made with.
  const std::string proxy = connection_.proxyUrl();
  reset();
  connection_.connect(host, port, tls ? kConnectTls : kConnectPlainDirect);
  connected_ = true;
  connectedHost_ = host;
  connectedPort_ = port;
  connectedTls_ = tls;
  connectedProxy_ = proxy;
}

bool httpRequest::sendWithBody(std::string head) {
  // An explicit body takes precedence; with an empty body the formParts are sent instead (an empty
  // form when there are none).
  if (!body_.empty()) {
    head += "Content-Length: " + std::to_string(body_.size()) + std::string(kCrLf);
    if (!bodyType_.empty()) head += "Content-Type: " + bodyType_ + std::string(kCrLf);
    head += kCrLf;
    // Head and body go out in one write.
    return writeUntilReplyAll(connection_, head + body_);
  }
  return sendForm(std::move(head));
}

bool httpRequest::sendForm(std::string head) {
  std::size_t total = 0;
  bool multipart = false;
  // Multipart is used when any part has a file name or a content type, or when the data totals at
  // least 16384 bytes: two 10000-byte plain parts total 20000 and go as multipart.
  for (const formPart& part : formParts) {
    total += part.data.size();
    if (!part.fileName.empty() || !part.contentType.empty()) multipart = true;
  }
  if (total >= kMultipartThreshold) multipart = true;

  std::string body;
  if (!multipart) {
    head += "Content-Type: application/x-www-form-urlencoded\r\n";
    // Names are sent as given and only values are escaped, giving "a=1&b=x".
    for (const formPart& part : formParts) {
      if (!body.empty()) body += '&';
      body += part.name + "=" + escapeFormValue(part.data);
    }
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    writeAll(connection_, head);
    // The head goes through a plain write, while the body and the trailing CRLF go through
    // writeUntilReplyAll; the result is true only when both went out in full.
    const bool bodySent = writeUntilReplyAll(connection_, body);
    // The CRLF after the body is not counted by Content-Length.
    return writeUntilReplyAll(connection_, kCrLf) && bodySent;
  }
  // The 32-digit hex boundary is fresh for each request.
  const std::string boundary = freshGuidHex();
  head += "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n";
  for (const formPart& part : formParts) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + part.name + "\"";
    if (!part.fileName.empty()) body += "; filename=\"" + part.fileName + "\"";
    // Each part carries its own Content-Length as well as its disposition.
    body += "\r\nContent-Length: " + std::to_string(part.data.size()) + "\r\n";
    if (!part.contentType.empty()) body += "Content-Type: " + part.contentType + "\r\n";
    body += "\r\n" + part.data + "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  // The outer Content-Length counts the whole multipart body, including the closing boundary line.
  head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  writeAll(connection_, head);
  return writeUntilReplyAll(connection_, body);
}

void httpRequest::perform(const std::string& requestUrl, const std::string& method, std::int64_t rangeStart,
                          std::int64_t rangeEnd) {
  // The cookie store is shared and created on the first perform when none was given.
  if (!cookies) cookies = std::make_shared<httpCookieStore>();
  challengeCache& cache = challengeCache::instance();
  // With the default of 10, the eleventh redirect in one perform throws invalid_reply.
  std::int32_t redirectsLeft = redirectLimit;
  // Escaping happens once here; later redirect targets pass through canonicalUrl instead.
  std::string url = escapeRequestUrl(requestUrl);
  std::vector<std::string> serverChallenges;
  std::vector<std::string> proxyChallenges;
  bool answered401 = false;

  for (;;) {
    checkAbort();
    const std::size_t separator = url.find("://");
    if (url.size() < 3 || separator == std::string::npos || separator == 0) throw bad_url();
    if (url.find('/', separator + 3) == std::string::npos) url += '/';

    // A resolver may choose a different proxy for each URL, including each redirect target, and it
    // overwrites proxyUrl.
    if (resolveProxy) proxyUrl = resolveProxy(url);
    std::optional<parsedUrl> proxy;
    if (!proxyUrl.empty()) {
      proxy = parseUrl(proxyUrl, "http");
      if (!proxy || (proxy->scheme != "http" && proxy->scheme != "https")) throw invalid_proxy_url();
    }
    // Reuse is decided before clearReply throws away the previous reply's framing state.
    const bool reuse = connectionReusable();
    clearReply();

    const std::optional<parsedUrl> target = parseUrl(url);
    if (!target || (target->scheme != "http" && target->scheme != "https")) throw bad_url();
    const bool https = target->scheme == "https";
    // Absolute form sends the full URL to the proxy itself. It applies unless tunnelAlways is set
    // or the target is https with tunnelHttps on: an http target through a proxy uses it, and an
    // https target with the defaults is tunnelled.
    const bool absoluteForm = proxy && !proxy->host.empty() && !tunnelAlways && (!https || !tunnelHttps);
    // Cached challenges for the proxy allow Proxy-Authorization on the first attempt.
    if (absoluteForm) proxyChallenges = cache.lookup(hostKey(*proxy));

    std::string head = method + " " + (absoluteForm ? url : target->path) + " HTTP/1.1\r\n";
    head += "Host: " + hostKey(*target) + "\r\n";
    if (!target->user.empty()) {
      // Cached server challenges are looked up only while none are known in this perform.
      if (serverChallenges.empty()) serverChallenges = cache.lookup(hostKey(*target));
      // Over plain HTTP the password goes out only once the server asked.
      if (!serverChallenges.empty() || https)
        head += "Authorization: " +
                authorizationValue(method, serverChallenges, credentialsOf(*target), target->path, freshGuidHex) +
                "\r\n";
    }
    // Proxy credentials are added here only in absolute form; for a tunnel, openProxyTunnel adds
    // them to the CONNECT request.
    if (absoluteForm && !proxyChallenges.empty() && !proxy->user.empty())
      head += "Proxy-Authorization: " +
              authorizationValue(method, proxyChallenges, credentialsOf(*proxy), url, freshGuidHex) + "\r\n";

    // Caller Connection lines are dropped so that keepAlive alone decides that header. A caller
    // Range throws, because the range comes from the arguments.
    extraHeaders_ = withoutConnectionLines(extraHeaders_);
    if (hasHeader(extraHeaders_, "Range") || hasHeader(extraHeaders_, "Connection")) throw invalid_input();
    if (rangeStart != -1 || rangeEnd != -1) {
      // An absent start becomes 0: (-1, 99) gives "bytes=0-99" and (100, -1) gives "bytes=100-".
      head += "Range: bytes=" + std::to_string(rangeStart == -1 ? 0 : rangeStart) + "-";
      if (rangeEnd != -1) head += std::to_string(rangeEnd);
      head += "\r\n";
    }
    if (!keepAlive) head += "Connection: close\r\n";
    if (!hasHeader(extraHeaders_, "Accept")) head += "Accept: */*\r\n";
    const std::string cookiePath = pathWithoutQuery(target->path);
    // Cookies are chosen by target host and by the path without its query.
    const std::string cookieValue = cookies->cookieHeaderValue(target->host, cookiePath, https);
    if (!cookieValue.empty()) head += "Cookie: " + cookieValue + "\r\n";
    head += extraHeaders_;

    if (absoluteForm) {
      // In absolute form the stream connects straight to the proxy host, so no tunnel proxy is set
      // on it.
      connection_.setProxy(std::string(), nullptr);
      openConnection(proxy->host, proxy->port, proxy->scheme == "https", reuse);
    } else {
      // Otherwise the stream receives the proxy URL together with openProxyTunnel to tunnel
      // through it.
      if (proxy) connection_.setProxy(proxyUrl, openProxyTunnel);
      else connection_.setProxy(std::string(), nullptr);
      openConnection(target->host, target->port, https, reuse);
    }

    // Bodiless methods leave sent as true; a partly sent body keeps the connection from being
    // reused.
    bool sent = true;
    if (sendsBody(method)) {
      sent = sendWithBody(std::move(head));
    } else {
      head += kCrLf;
      writeAll(connection_, head);
    }

    // The head is read through reply_, so any body bytes read along with it stay buffered for
    // readSome.
    replyHead reply = readReplyHead(reply_);
    const std::optional<statusInfo> status = parseStatusLine(reply.statusLine);
    if (!status) throw invalid_reply();
    statusLine_ = std::move(reply.statusLine);
    replyHeaders_ = std::move(reply.headers);
    statusCode_ = status->code;
    const std::string text = statusText(status->reason, status->code);

    // The connection is reusable only with keepAlive on, the body fully sent and no "Connection:
    // close" from the server.
    reusable_ = keepAlive && sent && !equalsNoCase(firstToken(responseHeader("Connection")), "close");
    // Cookies are stored from every reply, including redirects and 401s, before the status is
    // acted on.
    for (const std::string& setCookie : responseHeaders("Set-Cookie")) cookies->store(setCookie, target->host, cookiePath);

    // A HEAD reply has no body, whatever its framing headers say.
    chunked_ = method != "HEAD" && equalsNoCase(firstToken(responseHeader("transfer-encoding")), "chunked");
    if (method == "HEAD") {
      remaining_ = 0;
    } else if (!chunked_) {
      const std::vector<std::string> lengths = responseHeaders("content-length");
      // With several Content-Length headers the first is used; with none the length stays -1.
      remaining_ = lengths.empty() ? -1 : parseContentLength(lengths.front());
    }

    const int code = status->code;
    if (code >= 200 && code <= 299) return;
    if (isRedirect(code)) {
      // Only GET and HEAD follow redirects; any other method throws.
      if (method != "GET" && method != "HEAD") throw invalid_reply();
      if (redirectsLeft <= 0) throw invalid_reply();
      --redirectsLeft;
      const std::vector<std::string> locations = responseHeaders("location");
      if (locations.empty()) throw invalid_reply();
      const std::string& location = locations.front();
      // An absolute Location is used as is; a relative one is resolved against the current URL.
      const std::string next = location.find("://") != std::string::npos ? location : resolveRelativeUrl(url, location);
      url = canonicalUrl(next, url);
      // A new target may need its own answer to a 401.
      answered401 = false;
      continue;
    }
    switch (code) {
      case 400:
        if (noThrowOnHttpError) return;
        throw bad_request(text);
      case 401:
        // A 401 is answered once per target: a second 401 after credentials were sent is final.
        if (target->user.empty() || answered401) {
          if (noThrowOnHttpError) return;
          throw auth_error(text);
        }
        // Challenges are cached per host, so later performs can send Authorization at once.
        serverChallenges = responseHeaders("WWW-Authenticate");
        if (serverChallenges.empty()) throw error(text);
        cache.store(hostKey(*target), serverChallenges);
        answered401 = true;
        continue;
      case 403: {
        if (noThrowOnHttpError) return;
        std::string message = text;
        // A text body is read, up to kTextLimit bytes, and scanned for a marker string; when the
        // marker is found the message becomes "ni".
        if (startsWithNoCase(responseHeader("content-type"), "text/") &&
            readText().find("notukerror") != std::string::npos)
          message = "ni";
        throw denied(message);
      }
      case 404:
        if (noThrowOnHttpError) return;
        throw file_not_found();
      case 405:
        if (noThrowOnHttpError) return;
        throw method_not_allowed(text);
      case 407:
        // A 407 is answered only when this attempt carried no proxy challenges. The next iteration
        // reloads them from the cache, so a repeated 407 falls through to an error.
        if (absoluteForm && !proxy->user.empty() && proxyChallenges.empty()) {
          std::vector<std::string> challenges = responseHeaders("Proxy-Authenticate");
          if (challenges.empty()) throw error(text);
          cache.store(hostKey(*proxy), std::move(challenges));
          continue;
        }
        if (noThrowOnHttpError) return;
        throw error(text);
      default:
        if (noThrowOnHttpError) return;
        throw error(text);
    }
  }
}

std::ptrdiff_t httpRequest::readSome(void* buffer, std::size_t length) {
  if (chunked_) {
    const std::size_t n = chunks_.read(reply_, buffer, length);
    // After the last chunk, a connection that cannot be reused has its receive side shut.
    if (n == 0 && chunks_.lastChunkSeen() && !reusable_) connection_.shutdown(kShutdownReceive);
    return static_cast<std::ptrdiff_t>(n);
  }
  // A known length of 0 ends the body; -1 reads whatever the connection delivers.
  if (remaining_ == 0) return 0;
  std::size_t wanted = length;
  // Requests are capped to what remains: with 10 bytes left and a length of 4096, only 10 are
  // asked for.
  if (remaining_ > 0) wanted = static_cast<std::size_t>(std::min<std::int64_t>(remaining_, static_cast<std::int64_t>(length)));
  const auto got = static_cast<std::ptrdiff_t>(reply_.readSome(buffer, wanted));
  if (remaining_ > 0) {
    // The source must never return more than it was asked for.
    if (got > remaining_) throw bug_check();
    remaining_ -= got;
    if (remaining_ == 0 && !reusable_) connection_.shutdown(kShutdownReceive);
  }
  return got;
}

std::size_t httpRequest::read(void* buffer, std::size_t length) {
  std::size_t total = 0;
  // Loops until the buffer is full or readSome returns 0, checking for abort before each round.
  while (total < length) {
    checkAbort();
    const std::ptrdiff_t n = readSome(static_cast<char*>(buffer) + total, length - total);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

std::string httpRequest::readAll(std::int64_t limit) {
  // -1 means no limit beyond the largest string size.
  const std::size_t cap = limit < 0 ? std::string().max_size() : static_cast<std::size_t>(limit);
  std::string body;
  std::size_t filled = 0;
  std::size_t size = std::min(kReadAllStart, cap);
  for (;;) {
    body.resize(size);
    const std::size_t n = read(body.data() + filled, size - filled);
    filled += n;
    if (filled < size || size == cap) break;
    // Growth doubles and is capped at the limit: with a limit of 3000 the sizes are 1024, 2048 and
    // then 3000, because 2048 exceeds 1500. The loop stops on a short read or once the buffer at
    // the cap is full.
    size = size > cap / 2 ? cap : size * 2;
  }
  // The string is shrunk to the bytes actually read.
  body.resize(filled);
  return body;
}

std::string httpRequest::readText() { return readAll(static_cast<std::int64_t>(kTextLimit)); }

void openProxyTunnel(netStreamSecure& connection, const std::string& host, const std::string& service) {
  // The longest CONNECT reply head accepted, in lines.
  constexpr int kMaxTunnelReplyLines = 33;
  // The proxy comes from the connection's URL, with http as the default scheme.
  const std::optional<parsedUrl> proxy = parseUrl(connection.proxyUrl(), "http");
  if (!proxy) throw invalid_proxy_url();
  // Challenges are cached under the proxy's "host:port".
  const std::string key = proxy->host + ":" + proxy->port;
  challengeCache& cache = challengeCache::instance();
  std::vector<std::string> challenges = cache.lookup(key);
  const std::string target = host + ":" + service;

  for (;;) {
    // Each attempt opens a new inner stream. For an https proxy, askCertificateDecision may turn
    // certificate checks off.
    std::shared_ptr<netStreamBase> inner;
    unsigned flags = 0;
    if (proxy->scheme == "http") {
      inner = connection.provider().createPlainStream();
    } else if (proxy->scheme == "https") {
      const bool skipChecks = connection.askCertificateDecision(proxy->host);
      inner = connection.provider().createSecureStream(skipChecks ? kTlsSkipCertificateChecks : 0);
      flags = kConnectTls;
    } else {
      throw invalid_proxy_url();
    }
    // A timeout is passed on only when it is positive.
    if (connection.timeout() > 0) inner->setTimeout(connection.timeout());
    inner->connect(proxy->host, proxy->port, flags);

    std::string request = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
    if (!challenges.empty() && !proxy->user.empty())
      request += "Proxy-Authorization: " +
                 authorizationValue("CONNECT", challenges, credentialsOf(*proxy), target, freshGuidHex) + "\r\n";
    request += kCrLf;
    writeAll(*inner, request);

    std::vector<std::string> lines;
    // Reading one byte at a time ensures nothing after the blank line is taken from the tunnel.
    streamSource source(*inner);
    try {
      std::string line;
      while (readHeadLine(source, line) && !line.empty()) {
        // A head longer than 33 lines is rejected as an invalid reply.
        if (static_cast<int>(lines.size()) == kMaxTunnelReplyLines) throw httpInvalidReply();
        lines.push_back(line);
      }
    } catch (const httpInvalidReply&) {
      throw;
    } catch (const std::exception&) {
      throw httpInvalidReply();
    }
    if (lines.empty()) throw httpInvalidReply();
    const std::optional<statusInfo> status = parseStatusLine(lines.front());
    if (!status) throw httpInvalidReply();
    if (status->code == 200) {
      // On 200 the connection takes the inner stream as its tunnel.
      connection.setInnerStream(inner);
      return;
    }
    // A 407 is answered once, and only when credentials exist and no challenges were sent on this
    // attempt.
    if (status->code == 407 && !proxy->user.empty() && challenges.empty()) {
      for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        constexpr std::string_view kName = "Proxy-Authenticate:";
        if (!startsWithNoCase(line, kName)) continue;
        std::size_t value = kName.size();
        while (value < line.size() && (line[value] == ' ' || line[value] == '\t')) ++value;
        challenges.emplace_back(line.substr(value));
      }
      if (challenges.empty()) throw httpInvalidReply();
      // This stream is closed; the next pass connects afresh, carrying the challenges.
      inner->close();
      cache.store(key, challenges);
      continue;
    }
    throw httpError(statusText(status->reason, status->code));
  }
}

}  // namespace Kx
