/*
 * Decodes cover-picture bytes into a shared platform image, scaled to fit a requested box and
 * turned by its EXIF orientation. decode_cover first tries the Windows imaging component: it opens
 * the bytes as a memory stream, takes the first frame and hands it to decode_cover_frame. That
 * function checks the size, lets the decoder shrink while decoding where it can, scales, converts
 * to one of three pixel formats, turns the pixels and copies them into a GDI+ bitmap. Only when
 * that path fails for a reason other than size does a plain GDI+ decode run instead.
 */
#include "covers/cover_decoder.h"

#include <windows.h>
#include <shlwapi.h>
#include <wincodec.h>

#include <cstring>
#include <limits>
#include <optional>

#include "covers/com_ptr.h"
#include "covers/cover_frame.h"
#include "covers/exif_orientation.h"
#include "covers/pixel_orientation.h"
#include "covers/xplatform_image_win.h"

namespace {
// The imaging component's high-quality cubic mode; older SDK headers lack
// the name.
constexpr auto kHighQualityCubic = static_cast<WICBitmapInterpolationMode>(4);

// One pixel format the imaging component produces, the GDI+ format of the same memory layout, and
// its bytes per pixel.
struct WicFormat {
  const GUID* wic;
  Gdiplus::PixelFormat gdiplus;
  int bytes_per_pixel;
};
// Formats used as they are, and the platform bitmap format each becomes.
const WicFormat kDirectFormats[] = {
    {&GUID_WICPixelFormat32bppBGR, PixelFormat32bppRGB, 4},
    {&GUID_WICPixelFormat24bppBGR, PixelFormat24bppRGB, 3},
    {&GUID_WICPixelFormat32bppBGRA, PixelFormat32bppARGB, 4},
};

// Asks the palette first; for formats without a palette CopyPalette fails, and the pixel format's
// own transparency support decides instead.
bool has_transparency(IWICImagingFactory* factory, IWICBitmapSource* source, const GUID& format) {
  XComPtr<IWICPalette> palette;
  if (SUCCEEDED(factory->CreatePalette(palette.put())) && SUCCEEDED(source->CopyPalette(palette.get()))) {
    BOOL alpha = FALSE;
    if (SUCCEEDED(palette->HasAlpha(&alpha)) && alpha) return true;
  }
  XComPtr<IWICComponentInfo> info;
  XComPtr<IWICPixelFormatInfo2> format_info;
  BOOL transparent = FALSE;
  return SUCCEEDED(factory->CreateComponentInfo(format, info.put())) &&
         SUCCEEDED(info->QueryInterface(IID_PPV_ARGS(format_info.put()))) &&
         SUCCEEDED(format_info->SupportsTransparency(&transparent)) && transparent;
}

// Copies row by row because a GDI+ bitmap's stride may be wider than the packed rows of the
// buffer. Returns null when the bitmap cannot be created or locked.
std::unique_ptr<Gdiplus::Bitmap> to_platform_bitmap(const PixelBuffer& pixels, Gdiplus::PixelFormat format) {
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(pixels.width, pixels.height, format);
  if (bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Gdiplus::Rect all(0, 0, pixels.width, pixels.height);
  Gdiplus::BitmapData data{};
  if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, format, &data) != Gdiplus::Ok) return nullptr;
  const std::size_t row = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.bytes_per_pixel);
  for (int y = 0; y < pixels.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                pixels.pixels.data() + static_cast<std::size_t>(y) * row, row);
  bitmap->UnlockBits(&data);
  return bitmap;
}

// The frame decoded at `at` by its decoder's own scaling.
bool decode_reduced(IWICImagingFactory* factory, IWICBitmapSource* frame, IWICBitmapSourceTransform* transform,
                    PictureSize at, XComPtr<IWICBitmap>& out) {
  // The decoder is asked for the pixel format closest to the frame's that it can give at a reduced
  // size, and the target bitmap is made in that format.
  WICPixelFormatGUID format{};
  XComPtr<IWICBitmap> bitmap;
  if (FAILED(frame->GetPixelFormat(&format)) || FAILED(transform->GetClosestPixelFormat(&format)) ||
      FAILED(factory->CreateBitmap(static_cast<UINT>(at.width), static_cast<UINT>(at.height), format,
                                   WICBitmapCacheOnLoad, bitmap.put())))
    return false;
  {
    // The lock sits in its own scope so it is released before the bitmap is handed out.
    const WICRect all{0, 0, at.width, at.height};
    XComPtr<IWICBitmapLock> lock;
    UINT stride = 0;
    UINT size = 0;
    BYTE* data = nullptr;
    if (FAILED(bitmap->Lock(&all, WICBitmapLockWrite, lock.put())) || FAILED(lock->GetStride(&stride)) ||
        FAILED(lock->GetDataPointer(&size, &data)) ||
        FAILED(transform->CopyPixels(nullptr, static_cast<UINT>(at.width), static_cast<UINT>(at.height), &format,
                                     WICBitmapTransformRotate0, stride, size, data)))
      return false;
  }
  out = std::move(bitmap);
  return true;
}

// The primary path; nothing when any step fails.
CoverFrameResult decode_with_wic(std::span<const std::uint8_t> bytes, const CoverRequest& request) {
  // Any failure in creating the factory, the stream, the decoder or the first frame returns an
  // empty result, so the GDI+ fallback runs.
  XComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))))
    return {};
  XComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))))
    return {};
  XComPtr<IWICBitmapDecoder> decoder;
  XComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())))
    return {};
  // The orientation is read from the raw bytes, not from the decoder's metadata.
  return decode_cover_frame(factory.get(), frame.get(), exif_orientation(bytes), request);
}
}  // namespace

CoverFrameResult decode_cover_frame(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, int orientation,
                                    const CoverRequest& request) {
  CoverFrameResult result;
  // The orientation and the stored size are reported to the caller even when decoding fails later.
  if (request.orientation) *request.orientation = orientation;
  UINT stored_w = 0;
  UINT stored_h = 0;
  // A picture without pixels is nonsensical; the fallback gets a go.
  if (FAILED(frame->GetSize(&stored_w, &stored_h)) || stored_w < 1 || stored_h < 1 ||
      stored_w > static_cast<UINT>(std::numeric_limits<int>::max()) ||
      stored_h > static_cast<UINT>(std::numeric_limits<int>::max()))
    return result;
  const PictureSize stored{static_cast<int>(stored_w), static_cast<int>(stored_h)};
  if (request.stored_size) *request.stored_size = stored;

  // Scaling happens before the picture is turned.
  PictureSize box = request.box;
  // The box is given for the turned picture, but scaling acts on the stored one: a 300x200 box
  // with an orientation that swaps sides becomes 200x300 here.
  if (orientation_swaps_sides(orientation)) std::swap(box.width, box.height);

  IWICBitmapSource* current = frame;
  PictureSize size = stored;
  // Reduction while decoding, where the decoder scales as it decodes: a
  // large picture then never exists at its stored size.
  XComPtr<IWICBitmap> reduced;
  XComPtr<IWICBitmapSourceTransform> transform;
  // Tried only when there is a box, the picture must shrink to fit it, and the frame offers a
  // scaling transform.
  if (is_box(box) && fit_factor(stored, box) < 1 && SUCCEEDED(frame->QueryInterface(IID_PPV_ARGS(transform.put())))) {
    const PictureSize wanted = exact_fit(stored, box);
    UINT w = static_cast<UINT>(wanted.width);
    UINT h = static_cast<UINT>(wanted.height);
    // The decoder's closest size must be smaller on both sides, or the frame is decoded at full
    // size.
    if (SUCCEEDED(transform->GetClosestSize(&w, &h)) && w >= 1 && h >= 1 && w < stored_w && h < stored_h) {
      const PictureSize at{static_cast<int>(w), static_cast<int>(h)};
      // too_large tells decode_cover not to try the GDI+ fallback, which would decode at full
      // size.
      if (!within_cover_pixel_cap(at)) {
        result.too_large = true;
        return result;
      }
      if (!decode_reduced(factory, frame, transform.get(), at, reduced)) return result;
      current = reduced.get();
      size = at;
    }
  }
  // The pixel cap is checked on the size that will actually be decoded, reduced or not.
  if (!within_cover_pixel_cap(size)) {
    result.too_large = true;
    return result;
  }

  std::optional<PictureSize> target;
  if (is_box(box)) {
    // Approximate mode scales only when the decoder did not already reduce the picture and the
    // cheap fit changes its size. Exact mode always scales to the exact fit, starting from the
    // reduced picture when there is one.
    if (request.approximate) {
      // The cheap reduction, unless the decoder made one already.
      const PictureSize cheap = approximate_fit(stored, box);
      if (!reduced && !(cheap == stored)) target = cheap;
    } else {
      target = exact_fit(stored, box);
    }
  }
  XComPtr<IWICBitmapScaler> scaler;
  if (target) {
    if (FAILED(factory->CreateBitmapScaler(scaler.put())) ||
        FAILED(scaler->Initialize(current, static_cast<UINT>(target->width), static_cast<UINT>(target->height),
                                  kHighQualityCubic)))
      return result;
    current = scaler.get();
    size = *target;
  }

  GUID format{};
  if (FAILED(current->GetPixelFormat(&format))) return result;
  const WicFormat* chosen = nullptr;
  for (const auto& f : kDirectFormats)
    if (IsEqualGUID(format, *f.wic)) chosen = &f;
  XComPtr<IWICFormatConverter> converter;
  if (!chosen) {
    // Any other format is converted to 32bpp BGRA when the original frame's palette or format has
    // transparency, and to 32bpp BGR otherwise.
    chosen = has_transparency(factory, frame, format) ? &kDirectFormats[2] : &kDirectFormats[0];
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(current, *chosen->wic, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
      return result;
    current = converter.get();
  }

  PixelBuffer pixels;
  pixels.width = size.width;
  pixels.height = size.height;
  pixels.bytes_per_pixel = chosen->bytes_per_pixel;
  // Sizes are computed in 64 bits because CopyPixels takes UINT: 40,000 x 40,000 pixels at 4 bytes
  // is 6.4e9 bytes, which exceeds UINT, so decoding fails instead of wrapping.
  const std::uint64_t row = static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(chosen->bytes_per_pixel);
  const std::uint64_t total = row * static_cast<std::uint64_t>(size.height);
  if (row > std::numeric_limits<UINT>::max() || total > std::numeric_limits<UINT>::max()) return result;
  pixels.pixels.resize(static_cast<std::size_t>(total));
  // Rows are packed with the stride equal to the row length, as to_platform_bitmap expects.
  if (FAILED(current->CopyPixels(nullptr, static_cast<UINT>(row), static_cast<UINT>(total), pixels.pixels.data())))
    return result;

  // With keep_orientation the pixels stay as stored, and the caller, who got the orientation,
  // turns them.
  if (!request.keep_orientation) pixels = apply_orientation(pixels, orientation);
  auto bitmap = to_platform_bitmap(pixels, chosen->gdiplus);
  if (!bitmap) return result;
  result.image = std::make_shared<XPlatformImageWin>(std::move(bitmap));
  return result;
}

// The fallback ignores the orientation and the approximate flag: it decodes the whole picture and
// draws it at the aspect fit of the box.
std::shared_ptr<const XPlatformImage> decode_cover_gdiplus(std::span<const std::uint8_t> bytes, PictureSize box) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<UINT>::max() || !gdiplus_ready()) return nullptr;
  XComPtr<IStream> stream;
  *stream.put() = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
  if (!stream) return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.get()));
  if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return nullptr;
  const PictureSize size{static_cast<int>(decoded->GetWidth()), static_cast<int>(decoded->GetHeight())};
  if (size.width < 1 || size.height < 1 || !within_cover_pixel_cap(size)) return nullptr;
  // Drawn into a bitmap of its own, which no longer needs the stream.
  const PictureSize target = is_box(box) ? aspect_fit(size, box) : size;
  auto bitmap = draw_scaled(*decoded, target.width, target.height);
  if (!bitmap) return nullptr;
  return std::make_shared<XPlatformImageWin>(std::move(bitmap));
}

std::shared_ptr<const XPlatformImage> decode_cover(std::span<const std::uint8_t> bytes, const CoverRequest& request) {
  // Empty input, input too long for a UINT length, or GDI+ not being ready fails at once, before
  // any decoder is tried.
  if (bytes.empty() || bytes.size() > std::numeric_limits<UINT>::max() || !gdiplus_ready()) return nullptr;
  try {
    {
      // COM is held only for the imaging-component attempt and is released before the fallback
      // runs.
      const XComScope com;
      const CoverFrameResult primary = decode_with_wic(bytes, request);
      if (primary.image) return primary.image;
      // Too large to decode is not a failure that the fallback could mend.
      if (primary.too_large) return nullptr;
    }
    return decode_cover_gdiplus(bytes, request.box);
  } catch (...) {
    // An allocation failure is one more picture that cannot be shown.
    return nullptr;
  }
}

// A square box of edge by edge with every other request field at its default: exact fit, turned,
// and no size or orientation reported back.
std::shared_ptr<const XPlatformImage> decode_cover_thumbnail(std::span<const std::uint8_t> bytes, int edge) {
  CoverRequest request;
  request.box = {edge, edge};
  return decode_cover(bytes, request);
}
