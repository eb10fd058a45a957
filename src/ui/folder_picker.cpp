/*
 * Asks the user for a file-system folder through the platform's file-open dialog in folder mode,
 * under a COM scope. Any failed step, a cancel included, gives no result.
 */
#include "ui/folder_picker.h"

#include <shobjidl.h>

#include "covers/com_ptr.h"

std::optional<std::wstring> pick_library_folder(HWND owner) {
  const XComScope com;
  XComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              reinterpret_cast<void**>(dialog.put()))))
    return std::nullopt;
  FILEOPENDIALOGOPTIONS options = 0;
  if (FAILED(dialog->GetOptions(&options)) ||
      FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM)))
    return std::nullopt;
  dialog->SetTitle(kFolderPickerTitle);
  if (FAILED(dialog->Show(owner))) return std::nullopt;  // cancelled, too
  XComPtr<IShellItem> item;
  if (FAILED(dialog->GetResult(item.put()))) return std::nullopt;
  wchar_t* path = nullptr;
  // FOS_FORCEFILESYSTEM limits the choice to items that have a file-system path, and this is the
  // call that fetches it.
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return std::nullopt;
  std::wstring folder(path);
  CoTaskMemFree(path);
  if (folder.empty()) return std::nullopt;
  return folder;
}
