// What the album list's buttons ask of the window that shows the list: one
// operation per button identifier ("ignore" the list carries out itself).
// For the main window, MainWindowAlbumActions (ui/main_window_album_actions.h)
// carries them out with the album actions and the report.
#pragma once
#include <cstddef>
#include <vector>

#include "ui/album_list_data.h"

// The files a "show" click names: an album's tracks, or one corrupted file.
struct FilesToShow {
  enum class Kind { kAlbum, kCorruptedFile };
  Kind kind = Kind::kAlbum;
  std::size_t album = 0;  // kAlbum: the album's index
  CorruptedFile file{};   // kCorruptedFile
};

class AlbumListOwner {
 public:
  virtual ~AlbumListOwner() = default;
  // "write_tags": the result tags of every album of the visible list, in
  // display order.
  virtual void writeTagsToAll(const std::vector<std::size_t>& visible) = 0;
  // "info": the text report of the category shown (5: the corrupted files)
  // over the visible list.
  virtual void exportReport(int category, const std::vector<std::size_t>& visible) = 0;
  // "delete": deletes the file, with the confirmations and the failure
  // message; true when the file is gone, so that its row reads "[Deleted]".
  virtual bool deleteCorruptedFile(const CorruptedFile& file) = 0;
  // "show": opens the folders of the files with the files selected.
  virtual void showFiles(const FilesToShow& files) = 0;
  // "details": why the corrupted file cannot be decoded.
  virtual void showDecodingDetails(const CorruptedFile& file) = 0;
  // "more": the album's result-tags menu at the pointer.
  virtual void showTagMenu(std::size_t album) = 0;
};
