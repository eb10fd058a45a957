// XProgressBar: takes over the painting of a progress bar of the common
// controls (created by a dialog template or by code), so the bar carries
// the theme's colours on every platform; the platform has no dark progress
// bar. The control keeps its messages (PBM_SETPOS, PBM_SETRANGE...).
#pragma once
#include <windows.h>

#include "toolkit/xsubclass_ctrl.h"

class XProgressBar : public XSubClassCtrl {
 public:
  bool attach(HWND progress);
  LRESULT OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  void paint();
};
