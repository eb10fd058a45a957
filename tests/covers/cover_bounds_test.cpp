// Covers are decoded within a pixel bound: a huge picture is no cover, and
// a decoder that can scale while it decodes is asked for a small picture.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "covers/com_ptr.h"
#include "covers/cover_decoder.h"
#include "covers/cover_frame.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

class ComForTest {
 public:
  ComForTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComForTest() { CoUninitialize(); }
};

// Writes a deflate stream bit by bit, least significant bit first.
class BitWriter {
 public:
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) put((value >> i) & 1);
  }
  // A Huffman code goes out most significant bit first.
  void code(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) put((value >> i) & 1);
  }
  Bytes take() { return std::move(out_); }

 private:
  void put(std::uint32_t bit) {
    if (used_ == 0) out_.push_back(0);
    out_.back() |= static_cast<std::uint8_t>(bit << used_);
    used_ = (used_ + 1) % 8;
  }
  Bytes out_;
  int used_ = 0;
};

// A zlib stream of `count` zero bytes: one fixed-code block of a literal 0
// and copies of 258 bytes at distance 1.
Bytes zlib_zeros(std::uint64_t count) {
  BitWriter w;
  w.bits(1, 1);  // last block
  w.bits(1, 2);  // fixed codes
  w.code(0x30, 8);  // literal 0
  std::uint64_t left = count - 1;
  for (; left >= 258; left -= 258) {
    w.code(0xC5, 8);  // length 258
    w.code(0, 5);     // distance 1
  }
  for (; left > 0; --left) w.code(0x30, 8);
  w.code(0, 7);  // end of block
  Bytes body = w.take();
  // Adler-32 of zeros: 1 and the count, each modulo 65521.
  const std::uint32_t adler = static_cast<std::uint32_t>(((count % 65521) << 16) | 1);
  Bytes out{0x78, 0x01};
  out.insert(out.end(), body.begin(), body.end());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void put_be32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
  put_be32(png, static_cast<std::uint32_t>(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  put_be32(png, crc32(typed.data(), typed.size()));
}

// A valid black 8-bit grey PNG of any size, compressed to about a 160th.
Bytes black_png(std::uint32_t width, std::uint32_t height) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put_be32(header, width);
  put_be32(header, height);
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlib_zeros(static_cast<std::uint64_t>(height) * (1 + width)));
  chunk(png, "IEND", {});
  return png;
}

// A frame whose decoder may scale while decoding (by 1/`divisor` at most):
// it reports a stored size it never has to hold and counts what it is
// asked to decode.
class FakeFrame : public IWICBitmapFrameDecode, public IWICBitmapSourceTransform {
 public:
  FakeFrame(UINT width, UINT height, UINT divisor) : width_(width), height_(height), divisor_(divisor) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    *out = nullptr;
    if (id == __uuidof(IUnknown) || id == __uuidof(IWICBitmapSource) || id == __uuidof(IWICBitmapFrameDecode))
      *out = static_cast<IWICBitmapFrameDecode*>(this);
    else if (id == __uuidof(IWICBitmapSourceTransform) && divisor_ > 1)
      *out = static_cast<IWICBitmapSourceTransform*>(this);
    else
      return E_NOINTERFACE;
    return S_OK;
  }
  // Lives on the test's stack.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE GetSize(UINT* w, UINT* h) override {
    *w = width_;
    *h = height_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* format) override {
    *format = GUID_WICPixelFormat24bppBGR;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetResolution(double*, double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette*) override { return WINCODEC_ERR_PALETTEUNAVAILABLE; }
  HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect*, UINT, UINT, BYTE*) override {
    ++full_decodes;
    return E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE GetMetadataQueryReader(IWICMetadataQueryReader**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetColorContexts(UINT, IWICColorContext**, UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetThumbnail(IWICBitmapSource**) override { return E_NOTIMPL; }

  // The closest size it can deliver: the stored size divided by 1, 2, 4 ...
  // up to the divisor, never smaller than asked.
  HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* w, UINT* h) override {
    UINT d = 1;
    while (d * 2 <= divisor_ && width_ / (d * 2) >= *w && height_ / (d * 2) >= *h) d *= 2;
    *w = width_ / d;
    *h = height_ / d;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) override {
    *format = GUID_WICPixelFormat24bppBGR;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions t, BOOL* supported) override {
    *supported = t == WICBitmapTransformRotate0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT w, UINT h, WICPixelFormatGUID*,
                                       WICBitmapTransformOptions, UINT stride, UINT size, BYTE* buffer) override {
    reduced_decodes.push_back({static_cast<int>(w), static_cast<int>(h)});
    if (rect || static_cast<std::uint64_t>(stride) * h > size) return E_INVALIDARG;
    for (UINT y = 0; y < h; ++y)
      for (UINT x = 0; x < w * 3; ++x) buffer[y * stride + x] = 100;
    return S_OK;
  }

  int full_decodes = 0;
  std::vector<PictureSize> reduced_decodes;

 private:
  UINT width_, height_, divisor_;
};

CoverFrameResult decode_frame(FakeFrame& frame, int edge) {
  ComForTest com;
  XComPtr<IWICImagingFactory> factory;
  EXPECT_TRUE(SUCCEEDED(
      CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))));
  CoverRequest request;
  request.box = {edge, edge};
  return decode_cover_frame(factory.get(), &frame, 1, request);
}
}  // namespace

TEST(CoverBounds, AHugeValidPictureIsNoCover) {
  const Bytes huge = black_png(20000, 20000);
  EXPECT_LT(huge.size(), 3u << 20);
  EXPECT_FALSE(decode_cover_thumbnail(huge, 64));
  EXPECT_FALSE(decode_cover(huge, {}));
  // The same making at a size within the bound is a picture.
  const auto small = decode_cover_thumbnail(black_png(4000, 2000), 64);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width(), 64);
  EXPECT_EQ(small->height(), 32);
}

TEST(CoverBounds, ADecoderThatScalesIsAskedForASmallPicture) {
  // 400 megapixels, of which the decoder delivers an eighth each way.
  FakeFrame scaling(20000, 20000, 8);
  const CoverFrameResult reduced = decode_frame(scaling, 64);
  ASSERT_TRUE(reduced.image);
  EXPECT_EQ(reduced.image->width(), 64);
  EXPECT_EQ(reduced.image->height(), 64);
  EXPECT_EQ(scaling.reduced_decodes, (std::vector<PictureSize>{{2500, 2500}}));
  EXPECT_EQ(scaling.full_decodes, 0);

  // Halving leaves 100 megapixels; without scaling it is 81: neither is
  // decoded at all.
  FakeFrame halving(20000, 20000, 2);
  FakeFrame plain(9000, 9000, 1);
  for (FakeFrame* frame : {&halving, &plain}) {
    const CoverFrameResult refused = decode_frame(*frame, 64);
    EXPECT_FALSE(refused.image);
    EXPECT_TRUE(refused.too_large);
    EXPECT_TRUE(frame->reduced_decodes.empty());
    EXPECT_EQ(frame->full_decodes, 0);
  }
}
