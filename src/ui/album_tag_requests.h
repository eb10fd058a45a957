// The tag requests of the album actions: writing an album's verification
// result into its files ("Write Tallydisc Tags", "Write Tags to All") and
// removing it again ("Clear Tallydisc Tags"). Each request goes to the tag
// engine (library/tag_engine.h) as it stands.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "library/album_records.h"
#include "library/index_tables.h"
#include "library/item_list.h"

inline constexpr wchar_t kResultTagName[] = L"TALLYDISCRESULT";
inline constexpr wchar_t kDiscIdTagName[] = L"TALLYDISCDISCID";

struct TagRequest {
  std::wstring path;
  ItemList tags;
};

// Two passes over the album. First its result lines ("Track N: text"),
// each with the path beside it: the text after the first ":" gives the
// result tag, N the disc identifier tag. Then its tracks, by their files in
// the file-name table: the disc identifier tag by the track's number, and
// the result tag from the first line "Track <number>: " when there is one.
// An album without a disc identifier gets no disc identifier tags.
std::vector<TagRequest> result_tag_requests(const AlbumRecord& album, const std::vector<FileNameRecord>& file_names);

// Both result tags removed from one file, and from every file of the
// album's path list.
TagRequest clear_tag_request(const std::wstring& path);
std::vector<TagRequest> clear_tag_requests(const AlbumRecord& album);

// "Write Tags to All": the tracks of the shown albums together, and from
// how many tracks on the user is asked first.
inline constexpr std::size_t kWriteAllQuestionTracks = 100;
inline constexpr wchar_t kWriteAllCaption[] = L"Tallydisc";
std::size_t write_all_track_count(const std::vector<AlbumRecord>& albums, const std::vector<std::size_t>& shown);
// "Write tags to %u tracks?"
std::wstring write_all_question(std::size_t tracks);
