/*
 * Tests temporary-file creation with TMP pointed at a private folder, and tests delayed deletion.
 * Names take the form prefix-identifier-counter plus an extension. parts_of splits a made path
 * back into those parts, so a test can pre-occupy the following counters and check they are
 * skipped. A TempFolderVariable must outlive every call that relies on its folder, because its
 * destructor restores TMP.
 */
#include "base/temp_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

#include "base/deferred_delete.h"
#include "base/file_ops.h"
#include "base/text_convert.h"
#include "support/temp_folder.h"

namespace {
// Points the platform's temporary folder (TMP) somewhere else for one test.
class TempFolderVariable {
 public:
  // Remembers whether TMP was set and to what, so the destructor can put it back or remove it.
  explicit TempFolderVariable(const std::wstring& folder) {
    wchar_t old[MAX_PATH + 1] = {};
    // A zero return is taken as "unset"; in that case the destructor deletes TMP rather than
    // setting it to an empty value.
    had_ = GetEnvironmentVariableW(L"TMP", old, MAX_PATH + 1) != 0;
    old_ = old;
    SetEnvironmentVariableW(L"TMP", folder.c_str());
  }
  // Passing nullptr removes the variable again when it did not exist before the test.
  ~TempFolderVariable() { SetEnvironmentVariableW(L"TMP", had_ ? old_.c_str() : nullptr); }

 private:
  bool had_;
  std::wstring old_;
};

struct NameParts {
  std::wstring identifier;
  unsigned long long counter;
};

// Strips the folder prefix and matches the rest against "_TD", a 32-digit upper-case hex
// identifier, a decimal counter and ".txt". On no match it records a test failure and returns an
// empty identifier with counter 0.
NameParts parts_of(const std::wstring& folder, const std::wstring& path) {
  const std::string name = wide_to_utf8(path.substr(folder.size()));
  std::smatch m;
  EXPECT_TRUE(std::regex_match(name, m, std::regex("_TD-([0-9A-F]{32})-([0-9]+)\\.txt"))) << name;
  // A failed regex_match leaves m empty, so m[1] and m[2] must not be read.
  if (m.empty()) return {};
  return {utf8_to_wide(m[1].str()), std::stoull(m[2].str())};
}
}  // namespace

TEST(MakeTempFile, ReservesFreshNamesAndNeverReusesAnExistingOne) {
  TempFolder tmp;
  TempFolderVariable variable(tmp.path());
  // temp_folder() has to follow TMP; otherwise the files below would land outside the private
  // folder.
  ASSERT_EQ(temp_folder(), tmp.path());

  const TempFileName first = make_temp_file(L"_TD", L".txt");
  ASSERT_TRUE(first.ok()) << wide_to_utf8(first.failure_text());
  // The name is reserved by creating an empty file, so its content reads back as "".
  EXPECT_EQ(read_file_bytes(first.path), "");
  const NameParts a = parts_of(tmp.path(), first.path);

  // Someone else holds the next three names: they are skipped, untouched.
  for (unsigned long long n = a.counter + 1; n <= a.counter + 3; ++n)
    tmp.write(L"_TD-" + a.identifier + L"-" + std::to_wstring(n) + L".txt", "theirs");
  // With counters a+1 to a+3 already taken, the call lands on a+4. For example, a first counter of
  // 5 gives 9. Both calls share one identifier.
  const TempFileName next = make_temp_file(L"_TD", L".txt");
  ASSERT_TRUE(next.ok());
  const NameParts b = parts_of(tmp.path(), next.path);
  EXPECT_EQ(b.identifier, a.identifier);
  EXPECT_EQ(b.counter, a.counter + 4);
  // The skipped files must keep their own contents: reserving a name never overwrites an existing
  // file.
  for (unsigned long long n = a.counter + 1; n <= a.counter + 3; ++n)
    EXPECT_EQ(read_file_bytes(tmp.file(L"_TD-" + a.identifier + L"-" + std::to_wstring(n) + L".txt")), "theirs");

  // Without an extension argument, the name ends right after the counter.
  const TempFileName bare = make_temp_file(L"eRR");
  ASSERT_TRUE(bare.ok());
  EXPECT_TRUE(std::regex_match(wide_to_utf8(bare.path.substr(tmp.path().size())),
                               std::regex("eRR-[0-9A-F]{32}-[0-9]+")));
}

TEST(MakeTempFile, CreatesAMissingFolderAndFailsClearlyInAnUnusableOne) {
  TempFolder tmp;
  {
    // The trailing backslash keeps the form temp_folder() returned above. Three folder levels are
    // missing and must all be created.
    TempFolderVariable variable(tmp.path() + L"not\\yet\\there\\");
    const TempFileName made = make_temp_file(L"_TD", L".txt");
    ASSERT_TRUE(made.ok()) << wide_to_utf8(made.failure_text());
    EXPECT_TRUE(file_exists(made.path));
  }
  // A folder below a plain file can never exist.
  const std::wstring blocker = tmp.write(L"plain-file", "x");
  // A path through a plain file can never become a folder, so the call below has to fail.
  TempFolderVariable variable(blocker + L"\\sub\\");
  const TempFileName failed = make_temp_file(L"_TD", L".txt");
  EXPECT_FALSE(failed.ok());
  // error holds the nonzero Windows code. The failure text begins with the folder exactly as given
  // and then "(Windows error ".
  EXPECT_NE(failed.error, 0u);
  EXPECT_EQ(failed.failure_text().rfind(L"Cannot create a temporary file in " + blocker + L"\\sub\\ (Windows error ", 0),
            0u)
      << wide_to_utf8(failed.failure_text());
}

TEST(DeleteFileLater, TheFileStaysForTheDelayAndThenGoes) {
  TempFolder tmp;
  const std::wstring path = tmp.write(L"details.txt", "x");
  delete_file_later(path, 1500);
  // Right after the call the file must still be there; removal only happens after the delay.
  EXPECT_TRUE(file_exists(path));
  // Generous bound: the machine may be loaded; the file must go eventually.
  for (int i = 0; i < 300 && file_exists(path); ++i) Sleep(100);
  // Up to 300 polls of 100 ms, about 30 seconds, give the delayed deletion time to happen.
  EXPECT_FALSE(file_exists(path));
}
