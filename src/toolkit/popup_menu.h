// XPopupMenu: a popup menu drawn by the toolkit in the theme's colours with
// a font of DPI / 6 pixels. While it is shown it is offered every message
// of its owner first (it answers the owner's menu measure and draw
// messages for its own items).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/gdi_objects.h"
#include "toolkit/xwindow.h"

class XPopupMenu : public XOwnedControl {
 public:
  // The first popup of menu resource `id`.
  bool load(int id);
  // A menu built by the caller (entries: command id and text; an empty
  // text makes a separator).
  void build(const std::vector<std::pair<UINT, std::wstring>>& entries);

  // Shows the menu at screen point (x, y) and returns the chosen command,
  // 0 when the user chose nothing.
  UINT show(XWindow& owner, int x, int y);
  HMENU handle() const { return popup_; }

  LRESULT OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  void ownerDraw();
  std::wstring text(UINT index) const;

  XMenu menu_;
  HMENU popup_ = nullptr;
  std::vector<std::wstring> texts_;
  XBrush background_;
};

// The menu font: Tahoma at DPI / 6 pixels (16 at 96 DPI).
HFONT menu_font();
