/*
 * Classifies a point of a caption-less window: when resizing is allowed and the border is
 * positive, the corners are checked first, then the plain edges, and only then the title band;
 * everything else is client.
 */
#include "toolkit/frame_hit_test.h"

FrameHit frame_hit(const FrameGeometry& g, int x, int y) {
  if (g.resizable && g.border > 0) {
    // Corners reach twice as far along each edge so they are easy to catch.
    const int corner = 2 * g.border;
    const bool left = x < g.border, right = x >= g.width - g.border;
    const bool top = y < g.border, bottom = y >= g.height - g.border;
    const bool near_left = x < corner, near_right = x >= g.width - corner;
    const bool near_top = y < corner, near_bottom = y >= g.height - corner;
    // For example, with a border of 4 the corner reach is 8, so (6, 2) lies in the top strip and
    // within 8 of the left edge, giving TopLeft although x is outside the left strip.
    if ((top && near_left) || (left && near_top)) return FrameHit::TopLeft;
    if ((top && near_right) || (right && near_top)) return FrameHit::TopRight;
    if ((bottom && near_left) || (left && near_bottom)) return FrameHit::BottomLeft;
    if ((bottom && near_right) || (right && near_bottom)) return FrameHit::BottomRight;
    if (left) return FrameHit::Left;
    if (right) return FrameHit::Right;
    if (top) return FrameHit::Top;
    if (bottom) return FrameHit::Bottom;
  }
  if (g.title_drags && y >= 0 && y < g.title_height) return FrameHit::Caption;
  return FrameHit::Client;
}
