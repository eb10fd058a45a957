/*
 * Takes a snapshot of the watch folders and the two settings that matter, runs the dialog, takes a
 * second snapshot, and turns the difference into flags.
 */
#include "ui/dlg_settings_run.h"

#include "library/watch_folder_list.h"
#include "shell/settings_store.h"
#include "ui/dlg_settings.h"

namespace {
SettingsState current_state(const WatchFolderList& watch_folders) {
  return {watch_folders.folders(), read_setting_dword(setting::kReqTwoOrMore),
          read_setting_dword(setting::kDecodeAll)};
}
}  // namespace

SettingsDialogFlags run_settings_dialog(HWND owner, WatchFolderList& watch_folders, FolderPicker picker) {
  const SettingsState before = current_state(watch_folders);
  // The dialog gets its own copy of the folders from before, and an empty picker is replaced with
  // pick_library_folder.
  dlgSettings dialog(before.watch_folders, watch_folders, picker ? std::move(picker) : FolderPicker(pick_library_folder));
  // The dialog's return value is ignored, and the flags come only from what is stored afterwards.
  dialog.run(owner);
  return settings_dialog_flags(before, current_state(watch_folders));
}
