// A small finished run for the visible-list and report tests.
#pragma once
#include <string>
#include <vector>

#include "ui/album_list_data.h"

struct ListFixture {
  std::vector<AlbumRecord> albums;
  TDAlbumLists lists;
  std::vector<std::size_t> corrupted;
  std::vector<FileIndexRecord> file_index;
  std::vector<FileNameRecord> file_names;

  // Passes the five vectors, in their declaration order, to AlbumListData.
  AlbumListData data() const { return {albums, lists, corrupted, file_index, file_names}; }

  // The returned reference lets a test set more fields, but the next add may reallocate albums and
  // leave it dangling.
  AlbumRecord& add(std::wstring artist, std::wstring title, std::wstring key) {
    AlbumRecord& a = albums.emplace_back();
    a.artist = std::move(artist);
    a.title = std::move(title);
    a.key = std::move(key);
    return a;
  }
  void add_file(std::int32_t id, std::wstring path) { file_names.push_back({id, 0, 0, std::move(path)}); }
  void add_index_record(std::int32_t id) {
    FileIndexRecord r;
    r.set_file_id(id);
    file_index.push_back(r);
  }
};
