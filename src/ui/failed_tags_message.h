// What the user is told after tag writing when some files kept their old
// tags: one message box naming the files and the tag engine's reasons,
// short enough to fit on the screen however many files failed.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "library/tag_job.h"

inline constexpr wchar_t kFailedTagsCaption[] = L"Tallydisc";
// Files named in full; the rest are only counted.
inline constexpr std::size_t kFailedTagsFilesShown = 8;
// Reasons shown per file, and the characters kept of each.
inline constexpr std::size_t kFailedTagsReasonsShown = 2;
inline constexpr std::size_t kFailedTagsReasonLength = 160;

// Empty when nothing failed. Otherwise "Tags could not be written to 1
// file:" (or "N files:"), then per file its path and its reasons indented,
// and "... and N more files." when more failed than are shown. A file that
// failed in several jobs is named once, with each reason once.
std::wstring failed_tags_message(const std::vector<FailedTagJob>& jobs);
