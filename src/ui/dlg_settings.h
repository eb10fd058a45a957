// dlgSettings: the settings dialog (dialog resource 143). The library list
// holds the watch folders and an "Add Folder" row that opens the folder
// picker; the options list holds the nine options. Closing by the close
// button, the close message or IDOK saves both; IDCANCEL (Escape) ends
// without writing anything. The dialog has no caption: it draws its own
// background and title, and any mouse button drags it by its surface.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/gdi_objects.h"
#include "toolkit/xbutton.h"
#include "toolkit/xvalue_list.h"
#include "toolkit/xwindow.h"
#include "ui/folder_picker.h"

class WatchFolderList;

inline constexpr wchar_t kSettingsTitle[] = L"Auralith Tallydisc Settings";
inline constexpr wchar_t kAddFolderCaption[] = L"Add Folder";
inline constexpr wchar_t kAddFolderNote[] = L"(sub-folders are also indexed)";

class dlgSettings : public XWindow {
 public:
  // Shows `folders` and saves into `store`; `picker` answers "Add Folder".
  dlgSettings(std::vector<std::wstring> folders, WatchFolderList& store, FolderPicker picker);

  // Runs the dialog modally, owned by `owner`: 1 when it was closed with
  // saving, 0 without, -1 when it could not be shown.
  INT_PTR run(HWND owner);

  // The parts a test drives.
  XValueList& libraryList() { return library_; }
  XValueList& optionsList() { return options_; }
  HWND closeButton() const { return close_.control(); }

  void OnCreate() override;
  void OnClose() override;
  void OnIdOk() override;
  void OnIdCancel() override;
  void OnPaint(HDC dc) override;
  void OnPaintUpdate() override;
  void OnLButtonDown(int x, int y, UINT msg, WPARAM keys) override;
  void OnMouseMove(int x, int y, WPARAM keys) override;
  void OnLButtonUp(int x, int y, UINT msg, WPARAM keys) override;
  LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  void createLists();
  void createCloseButton();
  XValueRow folderRow(const std::wstring& folder);
  void addFolder();
  void removeFolder(int row);
  void close(bool save);
  POINT screenPoint(int x, int y) const;

  std::vector<std::wstring> folders_;  // the library list's rows, in order
  WatchFolderList& store_;
  FolderPicker picker_;
  std::wstring music_folder_;
  XValueList library_;
  XValueList options_;
  XButton close_;
  XBackBuffer background_;
  bool ended_ = false;
  bool dragging_ = false;
  POINT drag_from_{};
};
