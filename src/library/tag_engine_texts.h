// The messages of a failed tag job, as the user sees them.
#pragma once

inline constexpr wchar_t kNoDecoderText[] = L"No decoder found / unsupported format";
inline constexpr wchar_t kCouldNotReadTagsText[] = L"Couldn't read tags, giving up";
inline constexpr wchar_t kTagUpdateFailedText[] = L"Tag update failed";
