/*
 * Supplies the platform FolderShell. It parses the folder and each file against the desktop folder
 * and asks the shell to show them selected, or opens the folder alone.
 */
#include "ui/folder_shell.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "covers/com_ptr.h"

namespace {
// Item lists from the shell, freed with CoTaskMemFree.
class ItemIdList {
 public:
  ItemIdList() = default;
  ~ItemIdList() { CoTaskMemFree(list_); }
  ItemIdList(const ItemIdList&) = delete;
  ItemIdList& operator=(const ItemIdList&) = delete;
  ItemIdList(ItemIdList&& o) noexcept : list_(o.list_) { o.list_ = nullptr; }
  LPITEMIDLIST* out() { return &list_; }
  LPITEMIDLIST get() const { return list_; }

 private:
  LPITEMIDLIST list_ = nullptr;
};

// COM for the calling thread, for as long as the object lives.
class ComScope {
 public:
  // CoUninitialize is paired only with an initialisation that succeeded, S_FALSE included.
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }

 private:
  HRESULT result_;
};

HRESULT parse(IShellFolder* desktop, const std::wstring& path, ItemIdList& list) {
  std::wstring text = path;
  return desktop->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, list.out(), nullptr);
}

// Any failure in the shell calls is returned as its HRESULT, which open_folders checks to decide
// on the plain-folder fallback.
std::int32_t show_selected(const FolderGroup& group) {
  ComScope com;
  XComPtr<IShellFolder> desktop;
  HRESULT hr = SHGetDesktopFolder(desktop.put());
  if (FAILED(hr)) return hr;
  ItemIdList folder;
  if (FAILED(hr = parse(desktop.get(), group.directory, folder))) return hr;
  // files keeps each parsed list alive until the shell call, because children points into those
  // lists; moving one hands its buffer over without freeing it, so those pointers stay valid when
  // the vector grows.
  std::vector<ItemIdList> files;
  std::vector<LPCITEMIDLIST> children;
  for (const std::wstring& path : group.files) {
    ItemIdList file;
    // A file that cannot be parsed is left out. The folder still opens, with fewer or no items
    // selected.
    if (FAILED(parse(desktop.get(), path, file))) continue;
    children.push_back(ILFindLastID(file.get()));
    files.push_back(std::move(file));
  }
  return SHOpenFolderAndSelectItems(folder.get(), static_cast<UINT>(children.size()), children.data(), 0);
}

void open_folder(const std::wstring& directory) {
  ShellExecuteW(nullptr, nullptr, directory.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
}  // namespace

FolderShell platform_folder_shell() { return {show_selected, open_folder}; }
