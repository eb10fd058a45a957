// XControlColors: answers a window's colour messages for the platform's
// common controls (edit boxes, check boxes, static texts, list boxes,
// scroll bars) with the theme's colours, so they read right in the dark
// theme also where the platform has no dark look. Attach it to the window
// (XWindow::attachControl); it leaves every other message alone.
#pragma once
#include <windows.h>

#include "toolkit/gdi_objects.h"
#include "toolkit/xwindow.h"

class XControlColors : public XOwnedControl {
 public:
  XControlColors();
  // The background behind static texts and check boxes (the window's own
  // fill), which differs from the fill of edit boxes.
  void setStaticBackground(COLORREF color);
  LRESULT OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  XBrush field_;
  XBrush static_;
  COLORREF static_color_;
};
