// The main window's way into the settings dialog: it runs the dialog and
// says what the changes call for.
#pragma once
#include <windows.h>

#include "ui/dlg_settings_flags.h"
#include "ui/folder_picker.h"

class WatchFolderList;

// Runs the settings dialog modally, owned by `owner`, on the watch folders
// of `watch_folders` (the process's one list object, read and written under
// its lock) and returns the restart-scanner and clear-results flags, from
// the folders and the two settings that matter before and after the
// dialog. `picker` answers "Add Folder"; empty means the platform's folder
// picker.
SettingsDialogFlags run_settings_dialog(HWND owner, WatchFolderList& watch_folders, FolderPicker picker = {});
