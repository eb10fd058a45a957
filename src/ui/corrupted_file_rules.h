// The rules of the corrupted-file actions apart from the platform: the
// texts the user sees when deleting, the choice between the recycle bin and
// a permanent delete, and the lines the details view shows.
#pragma once
#include <string>
#include <vector>

inline constexpr wchar_t kDeleteCaptionProduct[] = L"Auralith";
inline constexpr wchar_t kDeleteCaptionProgram[] = L"Tallydisc";
inline constexpr wchar_t kReadOnlyQuestion[] = L"This file is read only, delete?";
inline constexpr wchar_t kPermanentQuestion[] = L"Permanently Delete File?";
inline constexpr wchar_t kRecycleQuestion[] = L"Recycle File?   (subject to drive support)";
// Shown in place of the row's buttons once its file is deleted.
inline constexpr wchar_t kDeletedRowText[] = L"[Deleted]";
inline constexpr wchar_t kDeleteFailedText[] =
    L"This file cannot be deleted, check your user account has deletion permissions (click the folder icon to "
    L"locate the exact file and try a manual deletion)";

// "Auralith Tallydisc": the caption of every box of a deletion.
std::wstring delete_caption();

// Permanent when the user chose so, and always for a path that begins with
// "\" (network shares and long-prefixed paths have no recycle bin).
bool deletes_permanently(const std::wstring& path, bool no_recycle_setting);

// The decode-error lines, or the request's error text alone when there
// are none.
std::vector<std::wstring> details_lines(const std::vector<std::wstring>& log_lines, const std::wstring& error_text);
