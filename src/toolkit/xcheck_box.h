// XCheckBox: takes over a check box of a dialog template and draws it with
// the toolkit's check pictures in the theme's colours, over whatever its
// owner paints behind it (a blend shows through around the box). The box
// keeps the platform's check-box messages: BM_GETCHECK and BM_SETCHECK
// answer as they would, a click or the space bar toggles it, and the owner
// still gets the click notification.
#pragma once
#include <windows.h>

#include <functional>

#include "toolkit/gdi_objects.h"
#include "toolkit/xsubclass_ctrl.h"
#include "toolkit/xwindow.h"

// The settings-style check picture for a state, in the current theme.
int check_icon_id(bool checked, bool hovered);

class XCheckBox : public XSubClassCtrl, public XOwnedControl {
 public:
  struct CreateArgs {
    XWindow* owner = nullptr;  // the dialog holding the box
    // Paints what lies behind the box; `r` is the box in the owner's client
    // pixels, drawn into `dc` at the same coordinates.
    std::function<void(HDC dc, const RECT& r)> paint_background;
  };

  XCheckBox() = default;
  ~XCheckBox() override;

  // The box becomes a square of the check picture's size (DPI / 6) at the
  // template's top-left corner.
  bool attach(HWND box, const CreateArgs& args);
  bool checked() const { return checked_; }

  LRESULT OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;
  LRESULT OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  void setChecked(bool checked);
  void draw(const DRAWITEMSTRUCT& item);

  CreateArgs args_;
  XIcon icons_[2][2];  // [checked][hovered]
  bool checked_ = false;
  bool hovered_ = false;
};
