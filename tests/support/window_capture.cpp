/*
 * Captures screen rectangles into PNG files and reads window pixels for tests. capture_window_png
 * hands the window's screen rectangle to capture_screen_png. That function dispatches pending
 * messages so that paints land, copies the screen into a back buffer, detaches a copy of the
 * bitmap and passes it to write_png, which encodes it through WIC. themed_png_path and
 * save_screenshot supply file names carrying theme and DPI. window_pixels reads a client rectangle
 * as 32-bit DIB pixels.
 */
#include "support/window_capture.h"

#include <shlobj.h>
#include <wincodec.h>

#include "support/paths.h"
#include "toolkit/gdi_objects.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/toolkit_theme.h"

namespace {
template <class T>
struct ComRelease {
  T* p = nullptr;
  ~ComRelease() {
    if (p) p->Release();
  }
  T** out() { return &p; }
  T* operator->() const { return p; }
};

bool fail(std::wstring* error, const std::wstring& what, HRESULT hr) {
  // Fills error only when the caller passed one, and always returns false.
  if (error) *error = what + L" failed (0x" + std::to_wstring(static_cast<unsigned long>(hr)) + L")";
  return false;
}

void paint_pending() {
  // Paint and animation messages queued for our windows land before the copy.
  MSG msg;
  // Twenty rounds with 5 ms sleeps give about 100 ms for messages that earlier messages post in
  // turn.
  for (int round = 0; round < 20; ++round) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
  // Batched GDI drawing is flushed so that it reaches the screen before the copy.
  GdiFlush();
}

bool write_png(HBITMAP bitmap, const std::wstring& path, std::wstring* error) {
  // S_FALSE, returned when COM is already initialised, still counts as success and is balanced
  // below; a thread in another apartment gets a failure and is left untouched.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ComRelease<IWICImagingFactory> factory;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.out()));
  bool ok = false;
  // do/while(false) lets every failure break out to the single uninitialise below, while the
  // ComRelease objects free what was created.
  do {
    if (FAILED(hr)) { fail(error, L"creating the imaging factory", hr); break; }
    ComRelease<IWICBitmap> source;
    hr = factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, source.out());
    if (FAILED(hr)) { fail(error, L"reading the bitmap", hr); break; }
    ComRelease<IWICStream> stream;
    hr = factory->CreateStream(stream.out());
    if (SUCCEEDED(hr)) hr = stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE);
    if (FAILED(hr)) { fail(error, L"opening " + path, hr); break; }
    ComRelease<IWICBitmapEncoder> encoder;
    hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out());
    // Each SUCCEEDED guard runs the next encoder step only if every earlier one worked, so one
    // error message covers the whole chain.
    if (SUCCEEDED(hr)) hr = encoder->Initialize(stream.p, WICBitmapEncoderNoCache);
    ComRelease<IWICBitmapFrameEncode> frame;
    if (SUCCEEDED(hr)) hr = encoder->CreateNewFrame(frame.out(), nullptr);
    if (SUCCEEDED(hr)) hr = frame->Initialize(nullptr);
    UINT w = 0, h = 0;
    if (SUCCEEDED(hr)) hr = source->GetSize(&w, &h);
    if (SUCCEEDED(hr)) hr = frame->SetSize(w, h);
    // Alpha was ignored when the bitmap was read, so a 24-bit format without alpha is requested.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (SUCCEEDED(hr)) hr = frame->SetPixelFormat(&format);
    if (SUCCEEDED(hr)) hr = frame->WriteSource(source.p, nullptr);
    if (SUCCEEDED(hr)) hr = frame->Commit();
    if (SUCCEEDED(hr)) hr = encoder->Commit();
    if (FAILED(hr)) { fail(error, L"encoding " + path, hr); break; }
    ok = true;
  } while (false);
  if (SUCCEEDED(init)) CoUninitialize();
  return ok;
}
}  // namespace

bool capture_screen_png(RECT r, const std::wstring& path, std::wstring* error) {
  paint_pending();
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Empty or inverted rectangles are rejected before any GDI object is made.
  if (w <= 0 || h <= 0) {
    if (error) *error = L"empty rectangle";
    return false;
  }
  XWindowDC screen(nullptr);
  XBackBuffer copy(screen.get(), w, h);
  if (!copy.valid() || !BitBlt(copy.dc(), 0, 0, w, h, screen.get(), r.left, r.top, SRCCOPY)) {
    if (error) *error = L"copying the screen failed";
    return false;
  }
  // The bitmap leaves its DC before the imaging component reads it.
  XBitmap bitmap(static_cast<HBITMAP>(CopyImage(copy.bitmap(), IMAGE_BITMAP, 0, 0, 0)));
  // The bitmap's conversion to bool catches a failed CopyImage.
  return bitmap && write_png(bitmap.get(), path, error);
}

bool capture_window_png(HWND window, const std::wstring& path, std::wstring* error) {
  RECT r{};
  if (!GetWindowRect(window, &r)) {
    if (error) *error = L"no such window";
    return false;
  }
  return capture_screen_png(r, path, error);
}

std::wstring themed_png_path(const std::wstring& folder, const std::wstring& name) {
  std::wstring dir = folder;
  // Either separator counts as a trailing one, so a folder given with forward slashes does not get
  // a second separator.
  if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/') dir += L'\\';
  // The result is ignored: an existing folder is fine, and a real failure shows up when the PNG
  // file is opened.
  SHCreateDirectoryExW(nullptr, dir.c_str(), nullptr);
  return dir + name + (toolkit_dark() ? L"-dark-" : L"-light-") + std::to_wstring(screen_dpi()) + L"dpi.png";
}

std::wstring screenshot_folder() { return source_folder() + L"build\\screenshots\\"; }

bool save_screenshot(HWND window, const std::wstring& name) {
  return capture_window_png(window, themed_png_path(screenshot_folder(), name));
}

std::vector<std::uint32_t> window_pixels(HWND window, const RECT& r) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  BITMAPINFO info{};
  // A negative height makes the DIB top-down, so rows come out from the top; 32 bits per pixel
  // give one uint32 per pixel.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // Flushed before the bits are read, because GDI may still be holding the blit in its batch.
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<std::uint32_t*>(bits),
                                    static_cast<std::uint32_t*>(bits) + static_cast<std::size_t>(width) * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  // The top byte of a BI_RGB pixel carries no colour, so masking it lets tests compare against
  // plain colour values.
  for (auto& p : pixels) p &= 0xFFFFFF;
  return pixels;
}
