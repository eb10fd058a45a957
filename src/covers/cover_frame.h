// The primary path of decode_cover from the decoded frame on: reduction
// while decoding where the decoder offers it, the pixel cap, the exact fit,
// orientation and pixel format. Apart from the decoder so that a frame of
// any make can be put through it.
#pragma once
#include <windows.h>
#include <wincodec.h>

#include <memory>

#include "covers/cover_decoder.h"
#include "covers/wic_source_transform.h"

struct CoverFrameResult {
  std::shared_ptr<const XPlatformImage> image;  // none on any failure
  // The picture would decode beyond kMaxDecodedCoverPixels: it is no cover,
  // and no other decoder should try it either.
  bool too_large = false;
};

// `orientation` is the picture's orientation code (1 for none).
CoverFrameResult decode_cover_frame(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, int orientation,
                                    const CoverRequest& request);
