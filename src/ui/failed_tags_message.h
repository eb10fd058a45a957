// What the user is told after tag writing when some files kept their old
// tags: one message box naming the files and the tag engine's reasons,
// short enough to fit on the screen however many files failed.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "library/tag_job.h"

inline constexpr wchar_t kFailedTagsCaption[] = L"Tallydisc";
// Files named; the rest are only counted. The box must stay within a
// screen 1024 pixels high at 144 DPI, where the toolkit's box wraps its
// text at 630 pixels.
inline constexpr std::size_t kFailedTagsFilesShown = 4;
// Reasons shown per file (the first is the most specific), and the
// characters kept of each.
inline constexpr std::size_t kFailedTagsReasonsShown = 1;
inline constexpr std::size_t kFailedTagsReasonLength = 100;
// A longer path keeps its first 30 characters and its end (the album's
// folder and the file's name), joined by "...".
inline constexpr std::size_t kFailedTagsPathLength = 90;
inline constexpr std::size_t kFailedTagsPathHead = 30;

// Empty when nothing failed. Otherwise "Tags could not be written to 1
// file:" (or "N files:"), then per file an empty line, its path and its
// reason indented, and "... and N more files." when more failed than are
// shown. A file that failed in several jobs is named once.
std::wstring failed_tags_message(const std::vector<FailedTagJob>& jobs);
