// Showing a temporary text file (the decoding details, the text report):
// the user's viewer for text files opens it, and the file is deleted a few
// seconds later (base/deferred_delete.h) without making the caller wait.
#pragma once
#include <string>

// False when the viewer could not be started; the file is then deleted at
// once.
bool show_temporary_text_file(const std::wstring& path);
