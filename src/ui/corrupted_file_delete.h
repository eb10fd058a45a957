// Deleting a corrupted file (the "delete" button of a corrupted-file row).
// The window passes its real dialogs; tests pass scripted answers.
//
// A read-only file asks "This file is read only, delete?" (unless
// TD-DelReadOnlyNoConfirm), and that answer stands for the general
// question; otherwise "Permanently Delete File?" or "Recycle File? ..."
// (unless TD-NoConfirmFileDelete). A ticked "Skip this confirmation in
// future" box is stored only together with OK. A path that begins with "\"
// and the TD-NoRecyle setting delete permanently; otherwise the file goes
// to the recycle bin.
#pragma once
#include <functional>
#include <string>

struct ConfirmAnswer {
  bool confirmed = false;
  bool skip = false;  // the "Skip this confirmation in future" box
};

struct DeleteDialogs {
  // The confirmation dialog with this message.
  std::function<ConfirmAnswer(const std::wstring& message)> confirm;
  // The failure message box (information icon).
  std::function<void(const std::wstring& message)> inform;
};

enum class DeleteOutcome {
  kDeleted,    // the row shows "[Deleted]"
  kCancelled,  // nothing changed, nothing stored
  kFailed,     // the failure was shown; the row keeps its buttons
};

DeleteOutcome delete_corrupted_file(const std::wstring& path, const DeleteDialogs& dialogs);
