// The main window's title bar: a bitmap as wide as the window and 16 dialog
// units high with the title "Auralith Tallydisc" centred on it, and the five
// buttons (help, settings, minimise, maximise/restore, close) at its right.
// The bitmap is rebuilt on every size change and copied on every paint,
// each under the title bar's own lock.
#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <mutex>

#include "toolkit/gdi_objects.h"
#include "toolkit/xbutton.h"
#include "ui/title_bar_layout.h"

// "%s %s" with "Auralith" and "Tallydisc": the window's text and title.
const wchar_t* main_window_title();

class MainTitleBar {
 public:
  using Actions = std::array<std::function<void()>, kTitleButtonCount>;

  // Creates the buttons on `owner` at the right of a window `width` wide.
  void createButtons(XWindow& owner, int width, Actions actions);
  // Rebuilds the bitmap for the window's current width.
  void redraw(HWND window);
  // Copies the bitmap to the top of `dc`; false before the first redraw.
  bool paint(HDC dc);
  // Moves the buttons for a new client width.
  void layout(int client_width);
  void showButtons(bool show);

  // The bitmap's height: 16 dialog units.
  int height() const { return height_; }
  // Tahoma, 21 pixels at 96 DPI.
  HFONT font() const;
  HWND button(TitleButton which) const;
  // Whether the last redraw had room for the title.
  bool titleShown() const { return title_shown_; }

 private:
  std::mutex lock_;
  XBitmap bitmap_;
  int width_ = 0;
  int height_ = 0;
  bool title_shown_ = false;
  std::array<std::unique_ptr<XButton>, kTitleButtonCount> buttons_;
};
