// XWindowNoTitleBar: the caption-less top-level window (or dialog) that
// draws its own title area. Its whole window is client area; while it has
// the sizing style (WS_THICKFRAME) the band of the resize border along its
// edges resizes it. The frame's messages are answered before OnMessage, so
// a derived window's OnMessage need not pass them on.
#pragma once
#include <windows.h>

#include "toolkit/frame_hit_test.h"
#include "toolkit/xwindow.h"

class XWindowNoTitleBar : public XWindow {
 public:
  XWindowNoTitleBar();
  ~XWindowNoTitleBar() override;

  // Height of the title area at 96 DPI (scaled); with `drags` the title
  // area moves the window by itself (the main window moves itself).
  void setTitleArea(int height96, bool drags);
  int titleHeight() const;
  // Width of the resize band at 96 DPI; 5 by default.
  void setResizeBorder(int px96) { border96_ = px96; }
  // What lies under a point in window coordinates.
  FrameHit hitTest(int x, int y) const;

 private:
  class Frame : public XOwnedControl {
   public:
    explicit Frame(XWindowNoTitleBar& window) : window_(window) {}
    LRESULT OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

   private:
    XWindowNoTitleBar& window_;
  };

  Frame frame_{*this};
  int title96_ = 0;
  bool title_drags_ = false;
  int border96_ = 5;
};
