// The bounds on an answer of the lookup service, which comes from the
// network (or from the lookup cache that stored it): identifiers joined by
// "#", then the disc's track lengths, each preceded by ";".
#pragma once
#include <cstddef>
#include <string_view>

// A compact disc holds at most 99 tracks; a longer length list would make
// the album that many tracks long.
inline constexpr std::size_t kMaxDiscTracks = 99;
// Each identifier costs a record download of up to half a minute. Real
// answers name one pressing or a few with the same lengths; more than this
// is no answer we act on.
inline constexpr std::size_t kMaxAnswerIdentifiers = 8;

// False for an answer beyond either bound: the album is then treated as one
// the service does not know.
bool lookup_answer_usable(std::wstring_view answer);
