// Names of the settings read or written by the system, apart from the
// store itself so that pure code (option tables) can name them too.
#pragma once

namespace setting {
inline constexpr wchar_t kDarkMode[] = L"DarkMode";
inline constexpr wchar_t kLeft[] = L"TD-l";
inline constexpr wchar_t kTop[] = L"TD-t";
inline constexpr wchar_t kRight[] = L"TD-r";
inline constexpr wchar_t kBottom[] = L"TD-b";
inline constexpr wchar_t kNotMax[] = L"TD-NotMax";
inline constexpr wchar_t kDecodeAll[] = L"TD-DecodeAll";
inline constexpr wchar_t kReqTwoOrMore[] = L"TD-ReqTwoOrMore";
inline constexpr wchar_t kSkipNonCDQualityReport[] = L"TD-SkipNonCDQualityReport";
inline constexpr wchar_t kNoQuickLookupBasedOnCRCInTag[] = L"TD-NoQuickLookupBasedOnCRCInTag";
inline constexpr wchar_t kNoRecyle[] = L"TD-NoRecyle";
inline constexpr wchar_t kNoConfirmFileDelete[] = L"TD-NoConfirmFileDelete";
inline constexpr wchar_t kDelReadOnlyNoConfirm[] = L"TD-DelReadOnlyNoConfirm";
inline constexpr wchar_t kTagNoUndo[] = L"Tag-NoUndo";
inline constexpr wchar_t kTagWritePreserveModDate[] = L"Tag-WritePreserveModDate";
inline constexpr wchar_t kTagMultiValDelimiter[] = L"Tag-MultiValDelimiter";
inline constexpr wchar_t kAlbumDefinedBy[] = L"AlbumDefinedBy";
// Self-hosting and test overrides of the built-in server names ("host" or
// "host:port"); absent means the built-in server.
inline constexpr wchar_t kDatabaseServer[] = L"TD-DatabaseServer";
inline constexpr wchar_t kLookupServer[] = L"TD-LookupServer";
}  // namespace setting
