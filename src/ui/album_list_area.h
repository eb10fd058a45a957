// The surface of the main window's list area, painted in the list's
// background colour: what the window shows below its row of controls until
// the album list takes the place.
#pragma once
#include "toolkit/xwindow.h"

class AlbumListArea : public XWindow {
 public:
  void OnPaint(HDC dc) override;
};
