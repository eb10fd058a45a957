// IWICBitmapSourceTransform, which the cross-compiler's imaging headers
// lack: a decoder's own scaling while it decodes.
#pragma once
#include <wincodec.h>

// The method order here is the vtable layout, so it must match the interface's slots after
// IUnknown's three methods; a reordered declaration would call the wrong slot on a pointer
// obtained through QueryInterface.
MIDL_INTERFACE("3b16811b-6a43-4ec9-b713-3d5a0c13b940")
IWICBitmapSourceTransform : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height,
                                               WICPixelFormatGUID* format, WICBitmapTransformOptions transform,
                                               UINT stride, UINT buffer_size, BYTE* buffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};
#ifdef __CRT_UUID_DECL
// Gives __uuidof the interface identifier where the toolchain defines this macro; these bytes must
// stay equal to the identifier string above.
__CRT_UUID_DECL(IWICBitmapSourceTransform, 0x3b16811b, 0x6a43, 0x4ec9, 0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40)
#endif
