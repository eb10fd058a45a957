#include "toolkit/xwindow_no_title_bar.h"

#include <windowsx.h>

#include "toolkit/screen_dpi.h"

XWindowNoTitleBar::XWindowNoTitleBar() { attachControl(&frame_); }
XWindowNoTitleBar::~XWindowNoTitleBar() { detachControl(&frame_); }

void XWindowNoTitleBar::setTitleArea(int height96, bool drags) {
  title96_ = height96;
  title_drags_ = drags;
}

int XWindowNoTitleBar::titleHeight() const { return scale(title96_); }

FrameHit XWindowNoTitleBar::hitTest(int x, int y) const {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  FrameGeometry g;
  g.width = r.right - r.left;
  g.height = r.bottom - r.top;
  g.border = scale(border96_);
  g.title_height = titleHeight();
  g.resizable = (GetWindowLongW(hwnd(), GWL_STYLE) & WS_THICKFRAME) && !IsZoomed(hwnd());
  g.title_drags = title_drags_;
  return frame_hit(g, x, y);
}

LRESULT XWindowNoTitleBar::Frame::OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  switch (msg) {
    case WM_CREATE:
    case WM_INITDIALOG:
      // The first frame size was asked before the window was bound to this
      // object: have it asked again, now answered below.
      SetWindowPos(owner.hwnd(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case WM_NCCALCSIZE:
      // The sizing style's frame is not drawn: the window is all client.
      if (wp) {
        handled = true;
        return 0;
      }
      break;
    case WM_NCHITTEST: {
      RECT r{};
      GetWindowRect(owner.hwnd(), &r);
      static constexpr LRESULT kCodes[] = {HTCLIENT, HTCAPTION, HTLEFT, HTRIGHT, HTTOP, HTBOTTOM,
                                           HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT};
      const FrameHit hit = window_.hitTest(GET_X_LPARAM(lp) - r.left, GET_Y_LPARAM(lp) - r.top);
      handled = true;
      return kCodes[static_cast<int>(hit)];
    }
    case WM_NCACTIVATE:
      // Nothing of the platform's frame is shown, so nothing to redraw.
      handled = true;
      return TRUE;
    default: break;
  }
  return 0;
}
