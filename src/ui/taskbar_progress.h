// The progress shown on the program's taskbar button, through the shell's
// ITaskbarList3. The interface exists only once the shell has announced the
// button ("TaskbarButtonCreated"); without it every call does nothing, so a
// shell without taskbar progress costs nothing but the indicator.
#pragma once
#include <windows.h>
#include <shobjidl.h>

#include <functional>

#include "covers/com_ptr.h"

class TaskbarProgress {
 public:
  // The id of the registered message "TaskbarButtonCreated".
  static UINT buttonCreatedMessage();

  // Releases a held interface, then creates and initialises a new one for
  // `window`; none is held when either fails.
  void create(HWND window);
  void release();
  bool held() const { return static_cast<bool>(list_); }

  void setState(TBPFLAG state);
  void setValue(unsigned done, unsigned total);

  // Test seam: creates the interface in place of the shell (an empty
  // function restores the shell's).
  using Factory = std::function<HRESULT(ITaskbarList3** out)>;
  static void setFactory(Factory factory);

 private:
  XComPtr<ITaskbarList3> list_;
  HWND window_ = nullptr;
};
