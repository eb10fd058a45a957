/*
 * Gets files' tags as read on the host side through a shared bridge folder, then picks values out
 * of them. host_tags writes one UTF-8 path per line to a .part file, renames it to .request, and
 * polls for up to a minute for the .reply beside it. It parses that reply into one entry per path.
 * tag_values and other_tags then filter an entry's NAME=value lines by their upper-cased names.
 */
#include "ui/host_tags.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "base/file_ops.h"
#include "base/text_convert.h"
#include "support/temp_folder.h"

namespace {
constexpr DWORD kReplyLimitMs = 60000;

// Only ASCII letters are raised, so other bytes of UTF-8 names pass unchanged.
std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The text before the first '='; a tag with no '=' is its own name.
std::string name_of(const std::string& tag) { return upper(tag.substr(0, tag.find('='))); }
}  // namespace

std::vector<HostTags> host_tags(const std::wstring& bridge_folder, const std::vector<std::wstring>& paths) {
  // With the process id, this count gives each call its own file names.
  static int requests = 0;
  const std::wstring stem = bridge_folder + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(++requests);
  std::string body;
  for (const std::wstring& path : paths) body += wide_to_utf8(path) + "\n";
  {
    HANDLE file = CreateFileW((stem + L".part").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, body.data(), static_cast<DWORD>(body.size()), &written, nullptr);
    CloseHandle(file);
  }
  // Renamed whole, so that the reader never sees half a request.
  EXPECT_TRUE(MoveFileW((stem + L".part").c_str(), (stem + L".request").c_str()));
  const std::wstring reply = stem + L".reply";
  // An absolute deadline; the loop checks every 20 ms until the reply exists or the minute is up.
  const ULONGLONG end = GetTickCount64() + kReplyLimitMs;
  while (!file_exists(reply) && GetTickCount64() < end) Sleep(20);
  std::vector<HostTags> tags;
  if (!file_exists(reply)) {
    ADD_FAILURE() << "metaflac's reply did not come";
    // Still one empty entry per path, so callers indexing by position stay in range.
    return std::vector<HostTags>(paths.size());
  }
  std::istringstream lines(read_file_bytes(reply));
  delete_file(reply);
  // FILE starts an empty list that later lines fill; MISSING starts an empty optional, and lines
  // after it or before any header are dropped.
  for (std::string line; std::getline(lines, line);) {
    if (line == "MISSING") {
      tags.emplace_back();
    } else if (line == "FILE") {
      tags.emplace_back(std::vector<std::string>{});
    } else if (line != "END" && !tags.empty() && tags.back()) {
      tags.back()->push_back(line);
    }
  }
  EXPECT_EQ(tags.size(), paths.size());
  // After any mismatch is reported, the result is padded or cut to one entry per path.
  tags.resize(paths.size());
  return tags;
}

std::vector<std::string> tag_values(const HostTags& tags, const std::string& name) {
  std::vector<std::string> values;
  if (!tags) return values;
  for (const std::string& tag : *tags)
    if (name_of(tag) == upper(name)) values.push_back(tag.substr(tag.find('=') + 1));
  return values;
}

std::vector<std::string> other_tags(const HostTags& tags) {
  std::vector<std::string> others;
  if (!tags) return others;
  for (const std::string& tag : *tags)
    if (name_of(tag).rfind("TALLYDISC", 0) != 0) others.push_back(tag);
  return others;
}
