/*
 * Parses Set-Cookie values into a name, a value and a case-folded attribute map, keeps them in a
 * mutex-guarded vector, and picks the ones that match each request by host, path and the Secure
 * attribute. parseSetCookie seeds Domain and Path from the request, so every stored cookie has
 * both. store appends under the lock until kMaxCookies is reached. select walks the vector in
 * arrival order, so a later cookie with the same name replaces an earlier one, and
 * cookieHeaderValue joins the result into a Cookie header value.
 */
#include "net/http_cookies.h"

#include "net/http_errors.h"
#include "net/http_head.h"

namespace Kx {
namespace {
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Strips bytes 0 through 32 (space and control characters) from both ends; because the comparison
// is unsigned, bytes above 127 are kept.
std::string_view trimControl(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

bool domainMatches(std::string_view domain, std::string_view host) {
  if (!domain.empty() && domain.front() == '.')
    return host.size() >= domain.size() && equalsNoCase(host.substr(host.size() - domain.size()), domain);
  return equalsNoCase(domain, host);
}

// A Domain attribute counts only when it covers the host that set it, and
// a ".domain" only when it names more than a top-level name: otherwise one
// server could plant cookies for another.
bool domainCovers(std::string_view domain, std::string_view host) {
  // ".com" has no second dot after index 0, so it is refused here; ".example.com" goes on to the
  // match.
  if (!domain.empty() && domain.front() == '.' && domain.find('.', 1) == std::string_view::npos) return false;
  return domainMatches(domain, host);
}

bool pathMatches(std::string_view cookiePath, std::string_view path) {
  // A path ending in '/' is a plain prefix. Otherwise the character after the prefix must be '/'
  // or the end: "/a" matches "/a" and "/a/b" but not "/ab".
  if (!cookiePath.empty() && cookiePath.back() == '/') return path.substr(0, cookiePath.size()) == cookiePath;
  if (path.substr(0, cookiePath.size()) != cookiePath) return false;
  return path.size() == cookiePath.size() || path[cookiePath.size()] == '/';
}
}  // namespace

// Compares the folded bytes as unsigned values; when one name is a prefix of the other, the
// shorter sorts first, so "ab" comes before "ABC".
bool lessNoCase::operator()(const std::string& a, const std::string& b) const {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char x = lowerAscii(a[i]);
    const char y = lowerAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

httpCookie parseSetCookie(std::string_view setCookie, const std::string& host, const std::string& path) {
  httpCookie cookie;
  cookie.attributes["Domain"] = host;
  cookie.attributes["Path"] = path;
  bool first = true;
  std::size_t start = 0;
  // Using <= lets an empty input, or one ending in ';', yield an empty last part that is skipped;
  // start then passes the size and the loop ends.
  while (start <= setCookie.size()) {
    std::size_t end = setCookie.find(';', start);
    if (end == std::string_view::npos) end = setCookie.size();
    const std::string_view part = trimControl(setCookie.substr(start, end - start));
    start = end + 1;
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    const std::string key(part.substr(0, equals));
    const std::string value = equals == std::string_view::npos ? std::string() : std::string(part.substr(equals + 1));
    // The first non-empty part is name=value. A part with no '=' becomes the whole name with an
    // empty value.
    if (first) {
      cookie.name = key;
      cookie.value = value;
      first = false;
    } else if (equalsNoCase(key, "Domain") && !domainCovers(value, host)) {
      continue;
    } else {
      // Later attributes overwrite earlier ones whatever their case. A flag such as "Secure" is
      // stored with an empty value.
      cookie.attributes[key] = value;
    }
  }
  return cookie;
}

void httpCookieStore::store(std::string_view setCookie, const std::string& host, const std::string& path) {
  httpCookie cookie = parseSetCookie(setCookie, host, path);
  std::lock_guard<std::mutex> guard(lock_);
  // Parsing happens before the lock, so a store that is already full throws only after the cookie
  // has been built.
  if (cookies_.size() == kMaxCookies) throw list_too_long();
  cookies_.push_back(std::move(cookie));
}

std::map<std::string, std::string, lessNoCase> httpCookieStore::select(std::string_view host, std::string_view path,
                                                                       bool https) const {
  std::map<std::string, std::string, lessNoCase> pairs;
  std::lock_guard<std::mutex> guard(lock_);
  for (const httpCookie& cookie : cookies_) {
    // Secure cookies go only to https requests.
    if (!https && cookie.attributes.count("Secure") != 0) continue;
    const auto domain = cookie.attributes.find("Domain");
    const auto cookiePath = cookie.attributes.find("Path");
    // Domain and Path are always present because parseSetCookie seeds both.
    if (!domainMatches(domain->second, host) || !pathMatches(cookiePath->second, path)) continue;
    // emplace does not overwrite, so the earlier entry is erased first. Under lessNoCase a later
    // "sid" replaces "SID" and its spelling is kept.
    pairs.erase(cookie.name);
    pairs.emplace(cookie.name, cookie.value);
  }
  return pairs;
}

std::string httpCookieStore::cookieHeaderValue(std::string_view host, std::string_view path, bool https) const {
  std::string out;
  // Pairs come out in lessNoCase order, not in arrival order.
  for (const auto& [name, value] : select(host, path, https)) {
    if (!out.empty()) out += "; ";
    out += name + "=" + value;
  }
  return out;
}

std::size_t httpCookieStore::size() const {
  std::lock_guard<std::mutex> guard(lock_);
  return cookies_.size();
}

}  // namespace Kx
