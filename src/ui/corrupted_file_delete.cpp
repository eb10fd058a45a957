/*
 * Deletes a corrupted file in this order: an optional read-only question, clearing the read-only
 * attribute, the general question, then either a permanent delete or a move to the recycle bin.
 * Dialogs come in through DeleteDialogs, and each ticked skip box is stored as a setting. The kept
 * lambda handles every outcome after the attribute is cleared. It puts the attribute back whenever
 * the file survives, and it shows the failure text for kFailed.
 */
#include "ui/corrupted_file_delete.h"

#include <windows.h>
#include <shellapi.h>

#include <optional>

#include "base/file_ops.h"
#include "base/nul_list.h"
#include "base/path_rules.h"
#include "base/win_handles.h"
#include "shell/settings_store.h"
#include "ui/corrupted_file_rules.h"

namespace {
// The file's attributes from a directory search; none when it is not found.
std::optional<DWORD> find_attributes(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  // The long-path form lets paths beyond the usual length limit be found.
  XFindHandle find(FindFirstFileW(make_long_path(path, kLongPathLimitDirectory).c_str(), &data));
  if (!find) return std::nullopt;
  return data.dwFileAttributes;
}

bool move_to_recycle_bin(const std::wstring& path) {
  // SHFileOperationW reads pFrom as a list ended by two NULs, which a plain c_str() would not
  // give.
  const std::wstring list = double_nul_list({path});
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = list.c_str();
  // FOF_ALLOWUNDO makes FO_DELETE recycle rather than erase. The other flags keep the shell from
  // showing its own confirmation, progress or error boxes, because this flow shows its own.
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  // A user abort counts as a failure even when the call returns 0.
  return SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

bool clear_read_only(const std::wstring& path) {
  const auto now = find_attributes(path);
  // The attributes are read again so that only the read-only bit is removed. This fails when the
  // file can no longer be found.
  return now && SetFileAttributesW(make_long_path(path, kLongPathLimitDirectory).c_str(),
                                   *now & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}
}  // namespace

DeleteOutcome delete_corrupted_file(const std::wstring& path, const DeleteDialogs& dialogs) {
  bool confirmed = false;
  bool read_only_cleared = false;
  // A file that stays (cancelled or not deletable) gets its attribute back.
  auto kept = [&](DeleteOutcome outcome) {
    if (read_only_cleared) change_attributes(path, FILE_ATTRIBUTE_READONLY, 0);
    if (outcome == DeleteOutcome::kFailed) dialogs.inform(kDeleteFailedText);
    return outcome;
  };

  const auto attributes = find_attributes(path);
  // A file that cannot be found skips the read-only step and goes on to the general question and
  // the delete.
  if (attributes && (*attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    if (read_setting_dword(setting::kDelReadOnlyNoConfirm) == 0) {
      const ConfirmAnswer answer = dialogs.confirm(kReadOnlyQuestion);
      // Nothing has changed yet, so a plain return is enough and kept is not needed.
      if (!answer.confirmed) return DeleteOutcome::kCancelled;
      if (answer.skip) write_setting_dword(setting::kDelReadOnlyNoConfirm, 1);
      // Only an answered read-only question skips the general one. With the read-only no-confirm
      // setting on, confirmed stays false and the general question is still asked.
      confirmed = true;
    }
    if (!clear_read_only(path)) return kept(DeleteOutcome::kFailed);
    read_only_cleared = true;
  }

  // The delete method is decided before asking, so the question names the action that will
  // actually run.
  const bool permanent = deletes_permanently(path, read_setting_dword(setting::kNoRecyle) != 0);
  if (!confirmed && read_setting_dword(setting::kNoConfirmFileDelete) == 0) {
    const ConfirmAnswer answer = dialogs.confirm(permanent ? kPermanentQuestion : kRecycleQuestion);
    if (!answer.confirmed) return kept(DeleteOutcome::kCancelled);
    if (answer.skip) write_setting_dword(setting::kNoConfirmFileDelete, 1);
  }

  const bool deleted = permanent ? delete_file(path) : move_to_recycle_bin(path);
  return deleted ? DeleteOutcome::kDeleted : kept(DeleteOutcome::kFailed);
}
