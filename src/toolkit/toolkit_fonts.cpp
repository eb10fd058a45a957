/*
 * Creates fonts scaled from 96-DPI pixel heights, keeps shared Tahoma fonts per size, weight and
 * italic under a mutex, and reports which face a DC really picks for a font.
 */
#include "toolkit/toolkit_fonts.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "toolkit/screen_dpi.h"

XFont make_font(const wchar_t* face, int px96, int weight, bool italic) {
  LOGFONTW lf{};
  // At 120 DPI a px96 of 12 becomes 15, stored as -15.
  lf.lfHeight = -scale(px96);  // character height, without the internal leading
  lf.lfWeight = weight;
  lf.lfItalic = italic ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  return XFont(CreateFontIndirectW(&lf));
}

HFONT tahoma(int px96, int weight, bool italic) {
  static std::mutex lock;
  // Never deleted, so no destructor runs at exit and every returned HFONT stays valid for the
  // process.
  static auto* fonts = new std::map<std::tuple<int, int, bool>, XFont>;  // kept for the process
  std::lock_guard<std::mutex> guard(lock);
  XFont& font = (*fonts)[{px96, weight, italic}];
  // A failed creation leaves the entry empty, so the next call tries again.
  if (!font) font = make_font(L"Tahoma", px96, weight, italic);
  return font.get();
}

std::wstring real_face_name(HFONT font) {
  XWindowDC screen(nullptr);
  XSelectObject select(screen.get(), font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(screen.get(), LF_FACESIZE, face);
  return face;
}
