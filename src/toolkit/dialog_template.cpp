#include "toolkit/dialog_template.h"

// Layout: DLGTEMPLATE, menu (0), class (0), title, point size and face
// (DS_SETFONT); then per control, aligned to a DWORD: DLGITEMTEMPLATE,
// class, text, creation data size (0). The item count sits in the header.
namespace {
constexpr std::size_t kCountWord = 4;  // style(2) ex_style(2) then cdit
}  // namespace

void DialogTemplate::dword(DWORD v) {
  words_.push_back(LOWORD(v));
  words_.push_back(HIWORD(v));
}

void DialogTemplate::text(const std::wstring& s) {
  for (wchar_t c : s) words_.push_back(static_cast<WORD>(c));
  words_.push_back(0);
}

void DialogTemplate::align() {
  if (words_.size() % 2) words_.push_back(0);
}

DialogTemplate::DialogTemplate(DWORD style, DWORD ex_style, RECT r, const std::wstring& title, WORD point_size,
                               const std::wstring& font_face) {
  dword(style | DS_SETFONT);
  dword(ex_style);
  words_.push_back(0);  // control count, counted up by addControl
  words_.push_back(static_cast<WORD>(r.left));
  words_.push_back(static_cast<WORD>(r.top));
  words_.push_back(static_cast<WORD>(r.right - r.left));
  words_.push_back(static_cast<WORD>(r.bottom - r.top));
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the platform's dialog class
  text(title);
  words_.push_back(point_size);
  text(font_face);
}

void DialogTemplate::item_header(DWORD style, RECT r, WORD id) {
  align();
  dword(style);
  dword(0);
  words_.push_back(static_cast<WORD>(r.left));
  words_.push_back(static_cast<WORD>(r.top));
  words_.push_back(static_cast<WORD>(r.right - r.left));
  words_.push_back(static_cast<WORD>(r.bottom - r.top));
  words_.push_back(id);
  ++words_[kCountWord];
}

void DialogTemplate::addControl(DWORD style, RECT r, WORD id, WORD class_atom, const std::wstring& caption) {
  item_header(style, r, id);
  words_.push_back(0xFFFF);
  words_.push_back(class_atom);
  text(caption);
  words_.push_back(0);  // no creation data
}

void DialogTemplate::addControl(DWORD style, RECT r, WORD id, const std::wstring& class_name,
                                const std::wstring& caption) {
  item_header(style, r, id);
  text(class_name);
  text(caption);
  words_.push_back(0);
}
