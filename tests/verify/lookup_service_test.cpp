// The lookup client against the stand-in lookup service on loopback (one
// instance per behaviour, started by run_with_peers.py).
#include "verify/lookup_service.h"

#include <gtest/gtest.h>

#include "base/text_convert.h"
#include "net/peer_env.h"
#include "shell/settings_store.h"
#include "support/scratch_settings.h"
#include "verify/crc32.h"

namespace {
// Each test points TD-LookupServer, in a key of its own, at one stand-in.
class LookupService : public ::testing::Test {
 protected:
  // The size in bytes counts the terminating null: (size + 1) x sizeof(wchar_t).
  void useServer(const std::string& hostAndPort) {
    const std::wstring value = utf8_to_wide(hostAndPort);
    write_setting(value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)), REG_SZ,
                  setting::kLookupServer);
  }
  // Points at the stand-in of `variant` and returns its request log.
  std::string useVariant(const std::string& variant) {
    // The port and the log path come from the per-variant settings TD_TEST_LOOKUP_<variant>_PORT
    // and _LOG.
    useServer("127.0.0.1:" + peerSetting(("TD_TEST_LOOKUP_" + variant + "_PORT").c_str()));
    return peerSetting(("TD_TEST_LOOKUP_" + variant + "_LOG").c_str());
  }
  ScratchSettingsKey settings_;
};

// Indexes are given in order from 0, in the order of the pairs.
std::vector<TDLookupItem> batch(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> keysAndAnswers) {
  std::vector<TDLookupItem> items;
  std::uint32_t index = 0;
  for (const auto& [key, answer] : keysAndAnswers) items.push_back({index++, key, answer, false});
  return items;
}

std::vector<std::wstring> answers(const std::vector<TDLookupItem>& items) {
  std::vector<std::wstring> out;
  for (const TDLookupItem& item : items) out.push_back(item.answer);
  return out;
}
}  // namespace

TEST_F(LookupService, AnswersKnownKeysAndSendsTheProtocolHead) {
  const std::string log = useVariant("OK");
  // The log is shared with other tests, so only the bytes appended after this point are compared.
  const std::string before = hostFileBytes(log);
  // The item that already has an answer is not sent and keeps it; 0000000F;99 ends with an empty
  // answer.
  auto items = batch({{L"0000000A;1000", L""}, {L"0000000C;1", L"cached answer"}, {L"0000000F;99", L""},
                      {L"0000000B;2000;3000", L""}});
  const TDLookupResult result = lookupDiscIds(items);
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.message, L"");
  EXPECT_EQ(answers(items), (std::vector<std::wstring>{
                                L"001-0000000a-00000b01-00000c02", L"cached answer", L"",
                                L"002-0000000b-00000b02-00000c03#002-0000000b-00000b02-00000c04"}));

  // Only the three unanswered keys, in batch order, joined by CR LF.
  const std::string body = "0000000A;1000\r\n0000000F;99\r\n0000000B;2000;3000";
  const std::string port = peerSetting("TD_TEST_LOOKUP_OK_PORT");
  // Content-CRC covers the 46-byte body alone, while Content-Length adds 2 for the CR LF that
  // follows it, giving 48.
  EXPECT_EQ(hostFileBytes(log).substr(before.size()),
            "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                "\r\nConnection: close\r\nAccept: */*\r\nuser-agent: AL Client\r\nALACTION:TDLookupTOC\r\n"
                "CLIENT-VERSION:100.0.0.0\r\nMultiTDIDAware:1\r\nContent-CRC:" + crc32Hex(crc32(body)) +
                "\r\nToken:00000000\r\nContent-Length: " + std::to_string(body.size() + 2) + "\r\n\r\n" + body +
                "\r\n\n=====\n");
}

TEST_F(LookupService, ABatchWithEveryAnswerSendsNothing) {
  const std::string log = useVariant("OK");
  const std::string before = hostFileBytes(log);
  auto items = batch({{L"0000000A;1000", L"known"}, {L"0000000B;2000;3000", L"also known"}});
  EXPECT_EQ(lookupDiscIds(items).code, 0);
  EXPECT_EQ(answers(items), (std::vector<std::wstring>{L"known", L"also known"}));
  // With nothing left to ask, no request reaches the server at all.
  EXPECT_EQ(hostFileBytes(log), before);
}

TEST_F(LookupService, FailuresChangeNoItem) {
  struct Case {
    std::string variant;
    int code;
    std::wstring message;
    // Only TRICKLE shortens the deadline, to 1 second.
    double deadlineSeconds = kLookupTimeoutSeconds;
  };
  // 33 bytes: the two keys and one CR LF, without the trailing CR LF, which is the figure the 500
  // message reports.
  const std::size_t bodyLength = std::string("0000000A;1000\r\n0000000B;2000;3000").size();
  const Case cases[] = {
      {"601", 1, L"Software too old, please update."},
      {"611", 1, L"Server Updating: Try again later"},
      {"500", 1,
       L"Unexpected failure, please try again later [code: 500, method: TDLookupTOC, content: " +
           std::to_wstring(bodyLength) + L" bytes]."},
      {"WRONGCRC", 3, L"Connection interrupted"},
      {"CUT", 3, L"Connection interrupted"},
      // A byte per 100 ms: every read is quick, only the whole exchange is late.
      {"TRICKLE", 3, L"Could not connect", 1.0},
  };
  for (const Case& c : cases) {
    useVariant(c.variant);
    auto items = batch({{L"0000000A;1000", L""}, {L"0000000B;2000;3000", L""}});
    const TDLookupResult result = lookupDiscIds(items, c.deadlineSeconds);
    // Code 1 comes from the server's refusals (601, 611, 500); code 3 comes from a bad CRC, a cut
    // connection or a missed deadline.
    EXPECT_EQ(result.code, c.code) << c.variant;
    EXPECT_EQ(result.message, c.message) << c.variant;
    EXPECT_EQ(answers(items), (std::vector<std::wstring>{L"", L""})) << c.variant;
  }
}

// A refused connection also gives code 3 and leaves the answer empty.
TEST_F(LookupService, UnreachableServerCannotConnect) {
  // The scripted peers never listen on port 1.
  useServer("127.0.0.1:1");
  auto items = batch({{L"0000000A;1000", L""}});
  const TDLookupResult result = lookupDiscIds(items);
  EXPECT_EQ(result.code, 3);
  EXPECT_EQ(result.message, L"Could not connect");
  EXPECT_EQ(items[0].answer, L"");
}
