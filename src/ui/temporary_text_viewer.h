// Showing a temporary text file (the decoding details, the text report):
// the user's viewer for text files opens it, and the file is deleted a few
// seconds later (base/deferred_delete.h) without making the caller wait.
#pragma once
#include <functional>
#include <string>

#include "base/temp_file.h"

// A new, empty "_TD-<process GUID>-<n>.txt" in the user's temporary folder:
// the name of every text file the user is shown.
TempFileName make_temporary_text_file();

// Starts the user's viewer on a file; false when none could be started.
using TextFileOpener = std::function<bool(const std::wstring& path)>;
// The shell's default verb, in the file's folder.
bool open_with_shell(const std::wstring& path);

// False when the viewer could not be started; the file is then deleted at
// once.
bool show_temporary_text_file(const std::wstring& path, const TextFileOpener& open = open_with_shell);
