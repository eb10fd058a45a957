// The platform's side of opening folders with files selected.
#pragma once
#include "ui/folder_groups.h"

// The shell window with the files selected, and the plain folder through
// ShellExecuteW.
FolderShell platform_folder_shell();
