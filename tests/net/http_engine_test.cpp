// The request engine against real peers on loopback: the scripted server
// for odd replies, apache2 for authentication, redirects, status pages,
// cookies and chunked replies, squid as proxy (absolute form, CONNECT
// tunnel, proxy authentication) and openssl s_server for TLS.
#include "net/http_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "net/peer_env.h"

using namespace Kx;

namespace {
// "ok:" + body, or the kind of error and its text.
std::string outcome(const std::function<std::string()>& run) {
  try {
    return "ok:" + run();
  } catch (const file_not_found& e) {
    return std::string("file_not_found:") + e.what();
  } catch (const denied& e) {
    return std::string("denied:") + e.what();
  } catch (const httpAuthError& e) {
    return std::string("auth_error:") + e.what();
  } catch (const httpBadRequest& e) {
    return std::string("bad_request:") + e.what();
  } catch (const httpMethodNotAllowed& e) {
    return std::string("method_not_allowed:") + e.what();
  } catch (const httpInvalidReply& e) {
    return std::string("invalid_reply:") + e.what();
  } catch (const httpBadUrl& e) {
    return std::string("bad_url:") + e.what();
  } catch (const httpError& e) {
    return std::string("error:") + e.what();
  } catch (const invalid_proxy_url& e) {
    return std::string("invalid_proxy_url:") + e.what();
  } catch (const invalid_input& e) {
    return std::string("invalid_input:") + e.what();
  } catch (const Kx::overflow& e) {
    return std::string("overflow:") + e.what();
  } catch (const std::exception& e) {
    return std::string("other:") + e.what();
  }
}

std::string fetch(httpRequest& request, const std::string& url, const std::string& method = "GET") {
  request.perform(url, method);
  return request.readAll();
}

std::string fetch(const std::string& url, const std::string& method = "GET") {
  httpRequest request;
  return fetch(request, url, method);
}

std::string scripted(const std::string& path, const std::string& userInfo = "") {
  return "http://" + userInfo + "127.0.0.1:" + peerSetting("TD_TEST_SCRIPTED_PORT") + path;
}

// The request the scripted server received last for a case.
std::string scriptedRequest(const std::string& name) {
  return hostFileBytes(peerSetting("TD_TEST_SCRIPTED_LOG") + "/" + name + ".req");
}

std::string apache(const std::string& path, const std::string& userInfo = "") {
  return "http://" + userInfo + "127.0.0.1:" + peerSetting("TD_TEST_APACHE_PORT") + path;
}
}  // namespace

// Heads are read a byte at a time, which under wine costs about 0.2 ms a
// byte; the line and head size limits are therefore proven by the native
// parser tests.
TEST(ScriptedPeer, RepliesAndTheirOutcomes) {
  struct Case {
    std::string url;
    std::string method;
    std::string expected;
  };
  const Case cases[] = {
      {scripted("/case/plain"), "GET", "ok:hello"},
      {scripted("/case/no-reason"), "GET", "ok:ok"},
      {scripted("/case/chunked"), "GET", "ok:hello world"},
      {scripted("/case/until-close"), "GET", "ok:read until the server closes"},
      {scripted("/case/redirect-relative"), "GET", "ok:hello"},
      {scripted("/case/redirect-relative"), "HEAD", "ok:"},
      {scripted("/case/basic-auth", "user:secret@"), "GET", "ok:welcome"},
      {scripted("/case/chunk-extension"), "GET", "invalid_input:invalid input"},
      {scripted("/case/chunk-bad-size"), "GET", "invalid_input:invalid input"},
      {scripted("/case/chunk-huge-size"), "GET", "overflow:overflow"},
      {scripted("/case/chunk-cut"), "GET", "invalid_reply:invalid server response"},
      {scripted("/case/bad-status"), "GET", "invalid_reply:invalid server response"},
      {scripted("/case/bad-length"), "GET", "invalid_reply:invalid server response"},
      {scripted("/case/redirect-loop"), "GET", "invalid_reply:invalid server response"},
      {scripted("/case/redirect-no-location"), "GET", "invalid_reply:invalid server response"},
      {scripted("/case/redirect-relative"), "POST", "invalid_reply:invalid server response"},
      {scripted("/case/not-found"), "GET", "file_not_found:file not found"},
      {scripted("/case/forbidden-ni"), "GET", "denied:ni"},
      {scripted("/case/forbidden"), "GET", "denied:Forbidden (403)"},
      {scripted("/case/teapot"), "GET", "error:I'm a teapot (418)"},
      {scripted("/case/bad-request"), "GET", "bad_request:Bad Request (400)"},
      {scripted("/case/always-401"), "GET", "auth_error:Unauthorized (401)"},
      {scripted("/case/always-401", "user:secret@"), "GET", "auth_error:Unauthorized (401)"},
      {scripted("/case/no-challenge-401", "user:secret@"), "GET", "error:Unauthorized (401)"},
      {scripted("/case/basic-auth", "user:wrong@"), "GET", "auth_error:Unauthorized (401)"},
      {"ftp://127.0.0.1/x", "GET", "bad_url:invalid URL"},
      {"http://", "GET", "bad_url:invalid URL"},
      {"://x", "GET", "bad_url:invalid URL"},
      {"127.0.0.1/x", "GET", "bad_url:invalid URL"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome([&] { return fetch(c.url, c.method); }), c.expected) << c.url;
}

TEST(ScriptedPeer, TenRedirectsAreFollowedAndNoEleventh) {
  EXPECT_EQ(outcome([] { return fetch(scripted("/case/hop?n=0&until=10")); }), "ok:arrived at 10");
  EXPECT_EQ(outcome([] { return fetch(scripted("/case/hop?n=0&until=11")); }), "invalid_reply:invalid server response");
  httpRequest none;
  none.redirectLimit = 0;
  EXPECT_EQ(outcome([&] { return fetch(none, scripted("/case/redirect-relative")); }),
            "invalid_reply:invalid server response");
}

TEST(ScriptedPeer, RequestHeadOnTheWire) {
  httpRequest request;
  request.addHeader("X-Extra: 1");
  request.addHeader("connection: keep-alive");
  request.perform(scripted("/case/echo?q=a b"), "GET", 0, 99);
  EXPECT_EQ(request.readAll(), "echo");
  const std::string port = peerSetting("TD_TEST_SCRIPTED_PORT");
  EXPECT_EQ(scriptedRequest("echo"),
            "GET /case/echo?q=a%20b HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                "\r\nRange: bytes=0-99\r\nConnection: close\r\nAccept: */*\r\nX-Extra: 1\r\n\r\n");

  // A bare host asks for "/".
  httpRequest bare;
  bare.noThrowOnHttpError = true;
  bare.perform("http://127.0.0.1:" + port, "GET");
  EXPECT_EQ(bare.statusCode(), 404);
  EXPECT_EQ(scriptedRequest(""), "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nConnection: close\r\nAccept: */*\r\n\r\n");

  httpRequest open;
  open.addHeader("Accept: text/plain");
  open.perform(scripted("/case/echo"), "GET", 5, -1);
  EXPECT_EQ(scriptedRequest("echo"), "GET /case/echo HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                                         "\r\nRange: bytes=5-\r\nConnection: close\r\nAccept: text/plain\r\n\r\n");
}

TEST(ScriptedPeer, CallerHeaderRules) {
  httpRequest request;
  EXPECT_THROW(request.addHeader("X-Bad: a\r\nInjected: b"), std::invalid_argument);
  request.addHeader("Range: bytes=1-2");
  EXPECT_EQ(outcome([&] { return fetch(request, scripted("/case/plain")); }), "invalid_input:invalid input");
}

TEST(ScriptedPeer, BodiesOfPostRequests) {
  httpRequest raw;
  raw.setBody("a=1\r\nb", "text/plain");
  raw.perform(scripted("/case/echo"), "POST");
  EXPECT_EQ(scriptedRequest("echo").substr(scriptedRequest("echo").find("Connection:")),
            "Connection: close\r\nAccept: */*\r\nContent-Length: 6\r\nContent-Type: text/plain\r\n\r\na=1\r\nb");

  httpRequest form;
  form.formParts = {{"name", "", "", "x y&z"}, {"n2", "", "", "~ok"}};
  form.perform(scripted("/case/echo"), "POST");
  const std::string sent = scriptedRequest("echo");
  EXPECT_NE(sent.find("Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 19\r\n\r\n"
                      "name=x+y%26z&n2=~ok"),
            std::string::npos)
      << sent;

  httpRequest multipart;
  multipart.formParts = {{"file", "a.txt", "text/plain", "contents"}};
  multipart.perform(scripted("/case/echo"), "POST");
  const std::string parts = scriptedRequest("echo");
  const std::size_t boundaryAt = parts.find("boundary=");
  ASSERT_NE(boundaryAt, std::string::npos);
  const std::string boundary = parts.substr(boundaryAt + 9, 32);
  EXPECT_NE(parts.find("\r\n\r\n--" + boundary +
                       "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.txt\"\r\nContent-Length: 8\r\n"
                       "Content-Type: text/plain\r\n\r\ncontents\r\n--" + boundary + "--\r\n"),
            std::string::npos)
      << parts;
}

TEST(ScriptedPeer, LaterCookieOfTheSameNameIsSent) {
  httpRequest request;
  fetch(request, scripted("/case/cookies"));
  fetch(request, scripted("/case/echo"));
  EXPECT_NE(scriptedRequest("echo").find("\r\nCookie: A=second\r\n"), std::string::npos) << scriptedRequest("echo");
}

TEST(ScriptedPeer, HttpsSendsBasicCredentialsWithoutBeingAsked) {
  httpRequest request;
  request.connection().setCertificateDecision([](const std::string&) { return true; });
  EXPECT_EQ(fetch(request, "https://user:secret@127.0.0.1:" + peerSetting("TD_TEST_SCRIPTED_TLS_PORT") + "/case/echo"),
            "echo");
  EXPECT_NE(scriptedRequest("echo").find("\r\nAuthorization: Basic dXNlcjpzZWNyZXQ=\r\n"), std::string::npos)
      << scriptedRequest("echo");
}

TEST(ScriptedPeer, NoThrowReturnsErrorStatuses) {
  httpRequest request;
  request.noThrowOnHttpError = true;
  request.perform(scripted("/case/not-found"), "GET");
  EXPECT_EQ(request.statusCode(), 404);
  EXPECT_EQ(request.statusLine(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(request.responseHeader("content-type"), "text/plain");
  EXPECT_EQ(request.readAll(), "missing");
  // Protocol errors still throw.
  EXPECT_EQ(outcome([&] { return fetch(request, scripted("/case/bad-status")); }),
            "invalid_reply:invalid server response");
}

TEST(Apache, StatusesRedirectsAndAuthentication) {
  struct Case {
    std::string url;
    std::string method;
    std::string expected;
  };
  const Case cases[] = {
      {apache("/target.txt"), "GET", "ok:target\n"},
      {apache("/r301"), "GET", "ok:target\n"},
      {apache("/r302"), "GET", "ok:target\n"},
      {apache("/r303"), "GET", "ok:target\n"},
      {apache("/r307"), "GET", "ok:target\n"},
      {apache("/r308"), "GET", "ok:target\n"},
      {apache("/chain1"), "GET", "ok:target\n"},
      {apache("/relative.cgi"), "GET", "ok:target\n"},
      {apache("/basic/secret.txt", "user:secret@"), "GET", "ok:basic secret\n"},
      {apache("/digest/secret.txt", "user:secret@"), "GET", "ok:digest secret\n"},
      {apache("/basic/secret.txt", "user:wrong@"), "GET", "auth_error:Unauthorized (401)"},
      {apache("/digest/secret.txt", "user:wrong@"), "GET", "auth_error:Unauthorized (401)"},
      {apache("/digest/secret.txt"), "GET", "auth_error:Unauthorized (401)"},
      {apache("/missing.txt"), "GET", "file_not_found:file not found"},
      {apache("/forbidden/x.txt"), "GET", "denied:Forbidden (403)"},
      {apache("/static.txt"), "DELETE", "method_not_allowed:Method Not Allowed (405)"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome([&] { return fetch(c.url, c.method); }), c.expected) << c.url;
}

TEST(Apache, RedirectKeepsCredentialsForTheSameServer) {
  // /tobasic sends an absolute Location without user; the credentials of
  // the first URL still open the protected target.
  EXPECT_EQ(outcome([] { return fetch(apache("/tobasic", "user:secret@")); }), "ok:basic secret\n");
  EXPECT_EQ(outcome([] { return fetch(apache("/tobasic")); }), "auth_error:Unauthorized (401)");
}

TEST(Apache, CookiesSetByAReplyGoBack) {
  httpRequest request;
  fetch(request, apache("/cookie/set.txt"));
  EXPECT_EQ(fetch(request, apache("/cookie/echo.cgi")), "cookie=session=abc123; theme=dark");
  EXPECT_EQ(fetch(request, apache("/relative.cgi")), "target\n");
}

TEST(Apache, ChunkedReplyOverAKeptConnection) {
  httpRequest request;
  request.keepAlive = true;
  request.perform(apache("/stream.cgi"), "GET");
  EXPECT_EQ(request.responseHeader("Transfer-Encoding"), "chunked");
  const std::string body = request.readAll();
  EXPECT_EQ(body.size(), 2000u * 32u);
  EXPECT_EQ(body.substr(0, 32), "line 0000 of the streamed reply\n");
  const socketHandleValue first = *request.connection().socketHandle();

  EXPECT_EQ(fetch(request, apache("/target.txt")), "target\n");
  EXPECT_EQ(*request.connection().socketHandle(), first);

  // A body left unread makes the next request open a new connection.
  request.perform(apache("/stream.cgi"), "GET");
  char part[10];
  request.read(part, sizeof part);
  EXPECT_EQ(fetch(request, apache("/target.txt")), "target\n");
}

TEST(Squid, ProxyInAbsoluteForm) {
  httpRequest request;
  request.proxyUrl = peerUrl("TD_TEST_SQUID_PORT");
  EXPECT_EQ(fetch(request, scripted("/case/echo")), "echo");
  EXPECT_NE(scriptedRequest("echo").find("\r\nVia: "), std::string::npos) << scriptedRequest("echo");
  EXPECT_EQ(fetch(request, apache("/r302")), "target\n");
}

TEST(Squid, ProxyAuthentication) {
  const std::string port = peerSetting("TD_TEST_SQUID_AUTH_PORT");
  struct Case {
    std::string proxy;
    std::string expected;
  };
  const Case cases[] = {
      {"puser:psecret@127.0.0.1:" + port, "ok:target\n"},
      {"http://puser:wrong@127.0.0.1:" + port, "error:Proxy Authentication Required (407)"},
      {"127.0.0.1:" + port, "error:Proxy Authentication Required (407)"},
      {"ftp://127.0.0.1:" + port, "invalid_proxy_url:invalid proxy URL"},
  };
  for (const Case& c : cases) {
    httpRequest request;
    request.proxyUrl = c.proxy;
    EXPECT_EQ(outcome([&] { return fetch(request, apache("/target.txt")); }), c.expected) << c.proxy;
  }
}

TEST(Tls, DirectAndThroughACONNECTTunnel) {
  const std::string url = peerUrl("TD_TEST_TLS_PORT", "https") + "/";
  const std::string authPort = peerSetting("TD_TEST_SQUID_AUTH_PORT");
  struct Case {
    std::string proxy;
    bool tunnelAlways;
    std::string url;
  };
  const Case cases[] = {
      {"", false, url},
      {peerUrl("TD_TEST_SQUID_PORT"), false, url},
      {"http://puser:psecret@127.0.0.1:" + authPort, false, url},
      {peerUrl("TD_TEST_SQUID_PORT"), true, apache("/target.txt")},
  };
  for (const Case& c : cases) {
    httpRequest request;
    request.proxyUrl = c.proxy;
    request.tunnelAlways = c.tunnelAlways;
    request.connection().setCertificateDecision([](const std::string&) { return true; });
    const std::string result = outcome([&] { return fetch(request, c.url); });
    if (c.url == url) {
      EXPECT_EQ(result.substr(0, 9), "ok:<HTML>") << c.proxy;
    } else {
      EXPECT_EQ(result, "ok:target\n") << c.proxy;
    }
  }
  httpRequest refused;
  refused.proxyUrl = "http://puser:wrong@127.0.0.1:" + authPort;
  refused.connection().setCertificateDecision([](const std::string&) { return true; });
  EXPECT_EQ(outcome([&] { return fetch(refused, url); }), "error:Proxy Authentication Required (407)");
}
