// XToolTip: a small borderless popup with one line of text in the theme's
// colours. It lives on the tooltip thread; show and hide may be called
// from any thread and return at once.
#pragma once
#include <windows.h>

#include <mutex>
#include <string>

#include "toolkit/xwindow.h"

class XToolTip : public XWindow {
 public:
  // The tooltip shared by the toolkit's controls, created on first use.
  static XToolTip& shared();

  // Shows `text` with its top-left corner at `screen_point`.
  void show(const std::wstring& text, POINT screen_point);
  void hide();
  // The text shown, empty while hidden (for tests).
  std::wstring shownText();

  LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;
  void OnPaintUpdate() override;

 private:
  XToolTip() = default;
  void apply();

  std::mutex lock_;
  std::wstring text_;
  POINT at_{};
  bool visible_ = false;
  std::wstring shown_;
};
