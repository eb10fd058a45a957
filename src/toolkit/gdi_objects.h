// Move-only owners of GDI and user objects, each with its matching release
// call, and scope guards for device contexts and selected objects.
#pragma once
#include <windows.h>

#include <utility>

#include "base/win_handles.h"

template <class H>
struct XGdiObjectTraits {
  static H invalid() { return nullptr; }
  static void close(H h) { DeleteObject(h); }
};
struct XMemoryDCTraits {  // CreateCompatibleDC
  static HDC invalid() { return nullptr; }
  static void close(HDC h) { DeleteDC(h); }
};
struct XIconTraits {
  static HICON invalid() { return nullptr; }
  static void close(HICON h) { DestroyIcon(h); }
};
struct XMenuTraits {
  static HMENU invalid() { return nullptr; }
  static void close(HMENU h) { DestroyMenu(h); }
};

using XFont = XUniqueHandle<HFONT, XGdiObjectTraits<HFONT>>;
using XBrush = XUniqueHandle<HBRUSH, XGdiObjectTraits<HBRUSH>>;
using XPen = XUniqueHandle<HPEN, XGdiObjectTraits<HPEN>>;
using XBitmap = XUniqueHandle<HBITMAP, XGdiObjectTraits<HBITMAP>>;
using XRegion = XUniqueHandle<HRGN, XGdiObjectTraits<HRGN>>;
using XMemoryDC = XUniqueHandle<HDC, XMemoryDCTraits>;
using XIcon = XUniqueHandle<HICON, XIconTraits>;
using XMenu = XUniqueHandle<HMENU, XMenuTraits>;

// GetDC / ReleaseDC of one window (or of the screen for a null window).
class XWindowDC {
 public:
  explicit XWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~XWindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  XWindowDC(const XWindowDC&) = delete;
  XWindowDC& operator=(const XWindowDC&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint / EndPaint for the span of a WM_PAINT handler.
class XPaintScope {
 public:
  explicit XPaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  ~XPaintScope() { EndPaint(window_, &ps_); }
  XPaintScope(const XPaintScope&) = delete;
  XPaintScope& operator=(const XPaintScope&) = delete;
  HDC dc() const { return dc_; }
  const RECT& dirty() const { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_ = nullptr;
};

// Selects an object into a DC and puts the previous one back on exit, so a
// DC never leaves a scope holding an object that is about to be deleted.
class XSelectObject {
 public:
  XSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
  ~XSelectObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  XSelectObject(const XSelectObject&) = delete;
  XSelectObject& operator=(const XSelectObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A memory DC with a bitmap of its own selected: the back buffer of a
// double-buffered paint or of a cached picture.
class XBackBuffer {
 public:
  XBackBuffer() = default;
  // A buffer compatible with `reference` (a window DC), width x height.
  XBackBuffer(HDC reference, int width, int height)
      : dc_(CreateCompatibleDC(reference)),
        bitmap_(CreateCompatibleBitmap(reference, width > 0 ? width : 1, height > 0 ? height : 1)),
        width_(width),
        height_(height) {
    if (dc_ && bitmap_) previous_ = SelectObject(dc_.get(), bitmap_.get());
  }
  ~XBackBuffer() { release(); }
  XBackBuffer(XBackBuffer&& o) noexcept { *this = std::move(o); }
  XBackBuffer& operator=(XBackBuffer&& o) noexcept {
    if (this != &o) {
      release();
      dc_ = std::move(o.dc_);
      bitmap_ = std::move(o.bitmap_);
      previous_ = std::exchange(o.previous_, nullptr);
      width_ = std::exchange(o.width_, 0);
      height_ = std::exchange(o.height_, 0);
    }
    return *this;
  }
  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return previous_ != nullptr; }

 private:
  void release() {
    // The bitmap is deselected before either is deleted.
    if (previous_) SelectObject(dc_.get(), previous_);
    previous_ = nullptr;
    bitmap_.reset();
    dc_.reset();
  }
  XMemoryDC dc_;
  XBitmap bitmap_;
  HGDIOBJ previous_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
