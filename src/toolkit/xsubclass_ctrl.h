// XSubClassCtrl: the base of control wrappers. It subclasses one control
// with the common controls' window-subclass facility, the object as
// reference data, and offers the control's messages to OnCtrlMessage first.
#pragma once
#include <windows.h>

class XSubClassCtrl {
 public:
  XSubClassCtrl() = default;
  XSubClassCtrl(const XSubClassCtrl&) = delete;
  XSubClassCtrl& operator=(const XSubClassCtrl&) = delete;

  // Slot 0: removes the subclass from a control still attached.
  virtual ~XSubClassCtrl();
  // Slot 1: the control's message hook. Leaving `handled` false lets the
  // control's own procedure answer.
  virtual LRESULT OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled);

  // Subclasses `control` (detaching any control attached before); false
  // when the platform refuses.
  bool attach(HWND control);
  void detach();
  HWND control() const { return control_; }

  // The wrapper attached to a control, or null.
  static XSubClassCtrl* fromControl(HWND control);

 private:
  static LRESULT CALLBACK subclass_proc(HWND control, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                        DWORD_PTR ref);
  HWND control_ = nullptr;
};
