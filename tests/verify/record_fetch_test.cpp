// Fetching records into the local record cache from the rip database
// stand-in that record_fetch_test_driver.py starts: its ports, its record
// folder and its request log arrive in the environment.
#include "verify/record_fetch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/file_ops.h"
#include "base/known_folders.h"
#include "base/xfile.h"
#include "net/loopback_listener.h"
#include "shell/settings_store.h"
#include "support/scratch_settings.h"
#include "support/temp_folder.h"
#include "verify/record_cache.h"

namespace {

constexpr wchar_t kExample[] = L"002-00009c40-0001adb1-0b019002";
constexpr wchar_t kSecond[] = L"003-00012345-00abcdef-12345678";
// The NORMAL server has no record for this identifier.
constexpr wchar_t kUnknown[] = L"001-00000000-00000001-00000002";

std::wstring env(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable yields an empty string.
  const std::string text = value ? value : "";
  // Each byte is widened on its own, so only ASCII text comes through intact.
  return std::wstring(text.begin(), text.end());
}

std::string fileBytes(const std::wstring& path) {
  std::string bytes;
  // "<missing>" lets comparisons tell an absent file from an empty one.
  if (!file_exists(path)) return "<missing>";
  load_whole_file(path, bytes);
  return bytes;
}

class RecordFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cache is placed under a temporary app-data folder, so every test starts with none.
    set_appdata_folder_override(appData_.path());
    ASSERT_FALSE(env("TD_RIPDB_PORT_NORMAL").empty()) << "run through record_fetch_test_driver.py";
  }
  void TearDown() override {
    // An empty path clears the app-data override again.
    set_appdata_folder_override(L"");
  }

  void useServer(const std::wstring& hostAndPort) {
    ASSERT_TRUE(write_setting(hostAndPort.c_str(), static_cast<DWORD>((hostAndPort.size() + 1) * sizeof(wchar_t)),
                              REG_SZ, setting::kDatabaseServer));
  }
  void useStandIn(const char* mode) {
    // The port comes from TD_RIPDB_PORT_<mode>.
    useServer(L"127.0.0.1:" + env((std::string("TD_RIPDB_PORT_") + mode).c_str()));
  }
  void useRefusedPort() { useServer(L"127.0.0.1:" + std::to_wstring(refusedPort())); }

  std::wstring cacheFolder() const { return appData_.path() + L"Tallydisc\\TallydiscCache\\"; }
  // The identifier is used as given, so callers pass it in lower case.
  std::wstring cacheFile(const std::wstring& identifier) const { return cacheFolder() + L"TDbf-" + identifier + L".bin"; }
  static std::string serverRecord(const std::wstring& identifier) {
    // The server's own copy of the record, read from the TD_RIPDB_RECORDS folder.
    return fileBytes(env("TD_RIPDB_RECORDS") + L"\\TDbf-" + identifier + L".bin");
  }
  // Every request the normal stand-in received so far.
  static std::string requestLog() {
    std::string bytes;
    load_whole_file(env("TD_RIPDB_LOG"), bytes);
    return bytes;
  }

  // A cache file with its own content, last written `days` ago.
  void placeCacheFile(const std::wstring& identifier, const std::string& content, int days) {
    // The trailing backslash is dropped before the folder tree is created.
    ASSERT_TRUE(create_directory_tree(cacheFolder().substr(0, cacheFolder().size() - 1)));
    XFile file(cacheFile(identifier));
    // CREATE_ALWAYS replaces any earlier cache file.
    file.open(GENERIC_WRITE, CREATE_ALWAYS, true);
    ASSERT_TRUE(file.is_open());
    ASSERT_TRUE(file.write(content.data(), content.size(), XFile::kFromStart));
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t;
    t.LowPart = now.dwLowDateTime;
    t.HighPart = now.dwHighDateTime;
    // FILETIME counts 100 ns units, 10^7 per second; 6 days is 5,184,000,000,000 units.
    t.QuadPart -= static_cast<ULONGLONG>(days) * 24 * 3600 * 10000000ull;
    const FILETIME then{t.LowPart, t.HighPart};
    // Only the last-write time is set; creation and access times are left alone.
    ASSERT_TRUE(SetFileTime(file.handle, nullptr, nullptr, &then));
  }

  struct Fetched {
    bool available = false;
    bool networkFailure = false;
    std::vector<std::wstring> paths;
  };
  static Fetched fetch(const std::wstring& list) {
    Fetched f;
    // Presetting true shows that fetch_records clears it on success.
    f.networkFailure = true;  // must start false
    f.available = fetch_records(list, f.networkFailure, f.paths);
    return f;
  }

  TempFolder appData_;
  ScratchSettingsKey settings_;
};

TEST_F(RecordFetch, UpperCaseIdentifierIsFetchedAndCachedUnderLowerCase) {
  useStandIn("NORMAL");
  const std::string logBefore = requestLog();
  const Fetched f = fetch(L"002-00009C40-0001ADB1-0B019002");
  EXPECT_TRUE(f.available);
  EXPECT_FALSE(f.networkFailure);
  EXPECT_EQ(f.paths, std::vector<std::wstring>{cacheFile(kExample)});
  // record_cache_path lower-cases as well.
  EXPECT_EQ(record_cache_path(L"002-00009C40-0001ADB1-0B019002"), cacheFile(kExample));
  EXPECT_EQ(fileBytes(cacheFile(kExample)), serverRecord(kExample));
  const std::string request = requestLog().substr(logBefore.size());
  // The request bytes match the rules test, with the test port in Host.
  EXPECT_EQ(request, "GET /tallydisc/0/4/c/TDbf-002-00009c40-0001adb1-0b019002.bin HTTP/1.0\r\n"
                     "User-Agent: Auralith\r\nHost: 127.0.0.1:" +
                         std::string(std::getenv("TD_RIPDB_PORT_NORMAL")) + "\r\n\r\n");
}

TEST_F(RecordFetch, FreshCopyIsUsedWithoutTraffic) {
  useStandIn("NORMAL");
  // A copy 4 days old counts as fresh, so there is no request and its content stays.
  placeCacheFile(kExample, "cached", 4);
  const std::string logBefore = requestLog();
  const Fetched f = fetch(kExample);
  EXPECT_TRUE(f.available);
  EXPECT_FALSE(f.networkFailure);
  EXPECT_EQ(fileBytes(cacheFile(kExample)), "cached");
  EXPECT_EQ(requestLog(), logBefore);
}

TEST_F(RecordFetch, StaleCopyIsFetchedAgain) {
  useStandIn("NORMAL");
  // A copy 6 days old is replaced by the server's record.
  placeCacheFile(kExample, "cached", 6);
  const Fetched f = fetch(kExample);
  EXPECT_TRUE(f.available);
  EXPECT_EQ(fileBytes(cacheFile(kExample)), serverRecord(kExample));
}

TEST_F(RecordFetch, StaleCopyStaysWhenTheFetchFails) {
  useRefusedPort();
  placeCacheFile(kExample, "cached", 6);
  const Fetched f = fetch(kExample);
  EXPECT_FALSE(f.available);
  EXPECT_TRUE(f.networkFailure);
  // Even when the fetch fails, the path is listed and the stale content is kept.
  EXPECT_EQ(f.paths, std::vector<std::wstring>{cacheFile(kExample)});
  EXPECT_EQ(fileBytes(cacheFile(kExample)), "cached");
}

TEST_F(RecordFetch, RecordThatCannotBeStoredIsAFailedFetch) {
  useStandIn("NORMAL");
  placeCacheFile(kExample, "cached", 6);
  // The open reader keeps the new copy from replacing the old one.
  XFile reader(cacheFile(kExample));  // held open: the new copy cannot take its place
  reader.open(GENERIC_READ, OPEN_EXISTING, true);
  ASSERT_TRUE(reader.is_open());
  const Fetched f = fetch(kExample);
  // The reader is closed only after the fetch has returned.
  reader.close();
  EXPECT_FALSE(f.available);
  EXPECT_TRUE(f.networkFailure);
  EXPECT_EQ(fileBytes(cacheFile(kExample)), "cached");
}

TEST_F(RecordFetch, NotFoundWritesNothingAndIsNoNetworkFailure) {
  useStandIn("NORMAL");
  const Fetched f = fetch(kUnknown);
  EXPECT_FALSE(f.available);
  // A record the server does not have is not a network failure: its path is listed but no file is
  // written.
  EXPECT_FALSE(f.networkFailure);
  EXPECT_EQ(f.paths, std::vector<std::wstring>{cacheFile(kUnknown)});
  EXPECT_FALSE(file_exists(cacheFile(kUnknown)));
}

TEST_F(RecordFetch, OneFreshIdentifierMakesTheAlbumAvailable) {
  useStandIn("NORMAL");
  placeCacheFile(kSecond, "cached", 1);
  // One path per valid identifier, in list order; the fresh second one is enough to make the album
  // available.
  const Fetched f = fetch(std::wstring(kUnknown) + L"#" + kSecond);
  EXPECT_TRUE(f.available);
  EXPECT_FALSE(f.networkFailure);
  EXPECT_EQ(f.paths, (std::vector<std::wstring>{cacheFile(kUnknown), cacheFile(kSecond)}));
}

TEST_F(RecordFetch, UnusualButWholeRepliesAreStored) {
  for (const char* mode : {"LOWER", "SLOW"}) {
    useStandIn(mode);
    for (const wchar_t* identifier : {kExample, kSecond}) {
      // Deleting the file first makes every fetch go to the server.
      delete_file(cacheFile(identifier));
      const Fetched f = fetch(identifier);
      EXPECT_TRUE(f.available) << mode;
      EXPECT_FALSE(f.networkFailure) << mode;
      EXPECT_EQ(fileBytes(cacheFile(identifier)), serverRecord(identifier)) << mode;
    }
  }
}

// Anything but a whole, well-formed reply: a body cut short, oversized or
// longer than its length, a head cut short, chunk framing, a close or reset
// before any status line.
TEST_F(RecordFetch, BrokenRepliesAreNetworkFailuresThatWriteNothing) {
  // Each mode runs twice: with no cache file nothing is written, and with a stale one it is kept.
  for (const char* mode : {"EARLY", "BIG", "CUTHEAD", "CHUNKED", "OVERLONG", "SILENT", "RESET"}) {
    useStandIn(mode);
    delete_file(cacheFile(kExample));
    Fetched f = fetch(kExample);
    EXPECT_FALSE(f.available) << mode;
    EXPECT_TRUE(f.networkFailure) << mode;
    EXPECT_FALSE(file_exists(cacheFile(kExample))) << mode;
    placeCacheFile(kExample, "cached", 6);
    f = fetch(kExample);
    EXPECT_TRUE(f.networkFailure) << mode;
    EXPECT_EQ(fileBytes(cacheFile(kExample)), "cached") << mode;
  }
}

TEST_F(RecordFetch, AServerThatTricklesIsCutOffAtTheDeadline) {
  // A byte per 100 ms: every receive is quick, only the whole is late.
  useStandIn("TRICKLE");
  placeCacheFile(kExample, "cached", 6);
  // The one-second deadline bounds the whole exchange; the result holds one item per identifier.
  const std::vector<RecordFetchItem> items = fetch_record_items(kExample, nullptr, 1.0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].outcome, RecordFetchOutcome::kFailed);
  EXPECT_EQ(fileBytes(cacheFile(kExample)), "cached");
}

TEST_F(RecordFetch, InvalidIdentifiersTouchNeitherDiskNorNetwork) {
  useStandIn("NORMAL");
  const std::string logBefore = requestLog();
  // Path-like text, a missing group, a non-hex digit, an empty part, attached lengths and a server
  // path are all rejected.
  const Fetched f = fetch(L"..\\..\\x#002-00009c40-0001adb1#002-00009c40-0001adb1-0b01900g##"
                          L"002-00009c40-0001adb1-0b019002;10000;20000#/tallydisc/../../x");
  EXPECT_FALSE(f.available);
  EXPECT_FALSE(f.networkFailure);
  EXPECT_TRUE(f.paths.empty());
  EXPECT_EQ(requestLog(), logBefore);
  // Not even the Tallydisc folder is created.
  EXPECT_FALSE(file_exists(appData_.path() + L"Tallydisc"));
}

TEST_F(RecordFetch, FetchAndReadFillsTheTracks) {
  useStandIn("NORMAL");
  // Two tracks, filled from the record chunks.
  std::vector<TDTrackCheck> tracks(2);
  bool networkFailure = true;
  // kUnknown is path 0 and kExample is path 1.
  ASSERT_TRUE(fetch_and_read_records(std::wstring(kUnknown) + L"#" + kExample, tracks, networkFailure));
  EXPECT_FALSE(networkFailure);
  // The example record has two chunks; the pair seen twice keeps the higher
  // confidence and the index of the path that brought it (the second).
  EXPECT_EQ(tracks[0].entries, (std::vector<TDTrackEntry>{{7, 0x11111111, 0xaaaaaaaa, 1}}));
  // Its second field is 0x22222222 and its third is 0; the entry again comes from path 1.
  EXPECT_EQ(tracks[1].entries, (std::vector<TDTrackEntry>{{4, 0x22222222, 0, 1}}));

  std::vector<TDTrackCheck> none(2);
  // With only the unknown identifier nothing is read, and the track entries stay empty.
  EXPECT_FALSE(fetch_and_read_records(kUnknown, none, networkFailure));
  EXPECT_TRUE(none[0].entries.empty());
}

}  // namespace
