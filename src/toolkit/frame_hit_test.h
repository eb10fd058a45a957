// Which part of a caption-less window's frame lies under a point: the
// resizing edges and corners, the title area or the client area.
#pragma once

enum class FrameHit { Client, Caption, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct FrameGeometry {
  int width = 0, height = 0;  // of the window
  int border = 0;             // thickness of the resizing edges
  int title_height = 0;       // the title area at the top, 0 for none
  bool resizable = true;      // false while maximised
  bool title_drags = false;   // the title area moves the window
};

// (x, y) in window coordinates.
FrameHit frame_hit(const FrameGeometry& g, int x, int y);
