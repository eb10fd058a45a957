// A host for the album list in tests and tools: dialog 101 (the main
// window's template with its category list, sort list and search box) with
// the album list below the controls, wired as the main window wires it,
// and an owner that records which operation each click reached (and hands
// it on to `forward` when a test sets one).
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/xsubclass_ctrl.h"
#include "toolkit/xwindow.h"
#include "ui/album_list.h"

// One call of an owner operation.
struct OwnerCall {
  std::wstring operation;  // "writeTagsToAll", "exportReport", "deleteCorruptedFile", ...
  std::vector<std::size_t> visible;
  int category = -1;
  std::size_t album = 0;
  FilesToShow files;
  CorruptedFile file{};
};

class AlbumListHost : public XWindow, public XSubClassCtrl, public AlbumListOwner {
 public:
  AlbumListHost();
  ~AlbumListHost() override;

  // Runs the host as a modal dialog of `width` x `height` pixels at the
  // screen's top-left corner; `body` runs inside its message loop, then
  // the dialog ends. False when the dialog could not be shown.
  bool run(int width, int height, const std::function<void(AlbumListHost&)>& body);

  AlbumList list;
  std::vector<OwnerCall> calls;
  bool delete_succeeds = true;
  // The owner that carries the operations out; none: they are only
  // recorded, and a deletion answers delete_succeeds.
  AlbumListOwner* forward = nullptr;

  void OnCreate() override;
  void OnClose() override;
  void OnIdCancel() override;
  void OnKeyDown(UINT key, LPARAM key_data) override;
  void OnMouseWheel(int x, int y, int delta, WPARAM keys) override;
  void OnSize(int width, int height, UINT type) override;
  void OnTimer(std::uint64_t id, std::uintptr_t user_data) override;
  LRESULT OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

  void writeTagsToAll(const std::vector<std::size_t>& visible) override;
  void exportReport(int category, const std::vector<std::size_t>& visible) override;
  bool deleteCorruptedFile(const CorruptedFile& file) override;
  void showFiles(const FilesToShow& files) override;
  void showDecodingDetails(const CorruptedFile& file) override;
  void showTagMenu(std::size_t album) override;

 private:
  int width_ = 0, height_ = 0;
  std::uint64_t cycle_timer_ = 0;
};

// Pumps this thread's messages for about `ms` milliseconds, keyboard
// messages of `dialog` through its dialog manager as a dialog's loop does.
void pump_dialog(HWND dialog, DWORD ms);

// Pumps until `done` holds, at most `limit_ms`; false when it never did.
template <class Done>
bool pump_until(HWND dialog, Done done, DWORD limit_ms = 10000) {
  const ULONGLONG end = GetTickCount64() + limit_ms;
  while (!done()) {
    if (GetTickCount64() > end) return false;
    pump_dialog(dialog, 10);
  }
  return true;
}

// A choice made in a drop list as the user makes it.
void choose(AlbumListHost& host, XDropList& list, int index);
// The category list's entry of this category number; false when absent.
bool choose_category(AlbumListHost& host, int number);
// A key pressed in the search box, through the dialog's loop as typing
// comes (the dialog manager turns it into characters).
void press_key(AlbumListHost& host, UINT key);
void type(AlbumListHost& host, const std::wstring& text);
// The middle of a row's item in the list's client coordinates ({-1, -1}
// when the row has no such item).
POINT item_centre(AlbumList& list, int row, const wchar_t* id);
// Synthesised mouse input (SendInput) at a point of the list's client area.
void mouse(AlbumListHost& host, DWORD flags, POINT p);
