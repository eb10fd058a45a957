// The album list's view of a finished verification run.
#pragma once
#include "ui/album_list_data.h"
#include "verify/verification_run.h"

inline AlbumListData album_list_data(const clTallydiscCommon& run) {
  return {run.grouping.albums, run.lists, run.grouping.corrupted_files, run.index.file_index,
          run.index.file_names.records};
}
