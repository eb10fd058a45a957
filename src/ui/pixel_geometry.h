// Screen and client rectangles and points in pixels, for the window
// arithmetic that is checked without the platform.
#pragma once

struct PxPoint {
  int x = 0, y = 0;
  friend bool operator==(const PxPoint&, const PxPoint&) = default;
};

struct PxRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(PxPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  PxPoint centre() const { return {left + width() / 2, top + height() / 2}; }
  friend bool operator==(const PxRect&, const PxRect&) = default;
};
