// XButton: an owner-drawn push button with an icon or a caption, a
// background colour, a hover fade driven by the owning window's 50 ms
// button-animation timer, a pressed look and a click callback.
//
// The owner offers its messages to the button (XWindow::attachControl,
// done by create and attach): the button draws itself from the owner's
// WM_DRAWITEM, steps its fade on the owner's animation timer and calls
// onClick for its BN_CLICKED (which then counts as handled; without
// onClick the click reaches the owner's OnCommand as usual).
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "toolkit/gdi_objects.h"
#include "toolkit/xsubclass_ctrl.h"
#include "toolkit/xwindow.h"

class XButton : public XSubClassCtrl, public XOwnedControl {
 public:
  struct CreateArgs {
    XWindow* owner = nullptr;  // the parent window
    int id = 0;
    RECT rect{};               // in the owner's client pixels (create only)
    std::wstring caption;      // drawn when there is no icon
    int icon_id = 0;           // resource icon group, 0 for none
    int icon_w96 = 0, icon_h96 = 0;  // icon size at 96 DPI (default: 2/3 of the button)
    // The colour around the button; a caption button draws a rounded face
    // on it, an icon button fills it and shades it when hovered or pressed.
    COLORREF background = RGB(255, 255, 255);
    int font_px96 = 15;
    std::wstring tooltip;
    std::function<void()> onClick;
  };

  XButton() = default;
  ~XButton() override;

  // Creates the button control as a child of args.owner.
  bool create(const CreateArgs& args);
  // Takes over a button of a dialog template (its id, rectangle and text
  // come from the template unless args give them).
  bool attach(HWND button, const CreateArgs& args);

  void setBackground(COLORREF color);
  void setCaption(const std::wstring& caption);
  // The hover fade: 0 (none) to kFadeSteps (fully hovered).
  static constexpr int kFadeSteps = 4;
  int fadeLevel() const { return fade_; }
  bool hovered() const { return hovered_; }

  LRESULT OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;
  LRESULT OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  bool take(HWND button, const CreateArgs& args);
  void draw(const DRAWITEMSTRUCT& item);
  void tick();
  void showToolTip(bool show);

  CreateArgs args_;
  XIcon icon_;
  bool hovered_ = false;
  int fade_ = 0;
  int hover_ticks_ = 0;
  bool tooltip_shown_ = false;
};
