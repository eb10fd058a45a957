/*
 * Builds paths in the program's folder under the application-data folder and creates that folder.
 */
#include "shell/data_folder.h"

#include "base/file_ops.h"
#include "base/known_folders.h"

std::wstring data_folder() { return get_folder(kCsidlAppData) + L"Auralith"; }

std::wstring data_file_path(const std::wstring& name) { return data_folder() + L"\\" + name; }

void create_data_folder() { create_directory_tree(data_folder()); }
