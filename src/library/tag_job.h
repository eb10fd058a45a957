// One tag change of one audio file, as the tag engine carries it out.
#pragma once
#include <string>
#include <vector>

#include "library/item_list.h"

struct TagJob {
  enum class Kind {
    // The requested list with its markers (library/tag_request_rules.h).
    kChanges,
    // Put back the text tags of the list exactly: every other text tag of
    // the file goes; no markers, no delimiter.
    kRestore,
  };
  std::wstring path;
  ItemList tags;
  // Record the file's tags as found before changing it (undo journal).
  bool undo = true;
  Kind kind = Kind::kChanges;
};

// A job that failed, with the plug-in's messages and the engine's text.
struct FailedTagJob {
  std::wstring path;
  std::vector<std::wstring> messages;
};
