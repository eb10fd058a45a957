#include "ui/failed_tags_message.h"

#include <algorithm>
#include <unordered_map>

namespace {
const wchar_t* files_word(std::size_t n) { return n == 1 ? L"file" : L"files"; }

// One line of the box: line breaks of a plug-in's text become spaces, and
// a long text is cut.
std::wstring reason_line(const std::wstring& text) {
  std::wstring line = text;
  if (line.size() > kFailedTagsReasonLength) line = line.substr(0, kFailedTagsReasonLength - 3) + L"...";
  for (wchar_t& c : line)
    if (c == L'\r' || c == L'\n') c = L' ';
  return line;
}

std::wstring path_line(const std::wstring& path) {
  if (path.size() <= kFailedTagsPathLength) return path;
  const std::size_t tail = kFailedTagsPathLength - kFailedTagsPathHead - 3;
  return path.substr(0, kFailedTagsPathHead) + L"..." + path.substr(path.size() - tail);
}

// A file's jobs together (an album's tags reach each file in two jobs),
// files in the order they first failed, each reason once.
std::vector<FailedTagJob> by_file(const std::vector<FailedTagJob>& jobs) {
  std::vector<FailedTagJob> files;
  std::unordered_map<std::wstring, std::size_t> position;
  for (const FailedTagJob& job : jobs) {
    const auto [at, added] = position.emplace(job.path, files.size());
    if (added) files.push_back({job.path, {}});
    std::vector<std::wstring>& reasons = files[at->second].messages;
    for (const std::wstring& reason : job.messages)
      if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(reason);
  }
  return files;
}
}  // namespace

std::wstring failed_tags_message(const std::vector<FailedTagJob>& jobs) {
  if (jobs.empty()) return {};
  const std::vector<FailedTagJob> failed = by_file(jobs);
  std::wstring text = L"Tags could not be written to " + std::to_wstring(failed.size()) + L" " +
                      files_word(failed.size()) + L":";
  const std::size_t shown = failed.size() < kFailedTagsFilesShown ? failed.size() : kFailedTagsFilesShown;
  for (std::size_t i = 0; i < shown; ++i) {
    text += L"\n\n" + path_line(failed[i].path);
    const std::vector<std::wstring>& reasons = failed[i].messages;
    for (std::size_t r = 0; r < reasons.size() && r < kFailedTagsReasonsShown; ++r)
      text += L"\n    " + reason_line(reasons[r]);
  }
  const std::size_t rest = failed.size() - shown;
  if (rest > 0) text += L"\n\n... and " + std::to_wstring(rest) + L" more " + files_word(rest) + L".";
  return text;
}
