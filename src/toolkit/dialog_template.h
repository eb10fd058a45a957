// A dialog template built in memory, for dialogs whose layout is computed
// (the message box) and for tests. Positions are in dialog units.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class DialogTemplate {
 public:
  // DS_SETFONT is added: the dialog's units follow `font_face` at
  // `point_size`.
  DialogTemplate(DWORD style, DWORD ex_style, RECT dlu_rect, const std::wstring& title, WORD point_size = 8,
                 const std::wstring& font_face = L"Tahoma");

  // `class_atom` is one of the predefined classes (0x0080 button, 0x0081
  // edit, 0x0082 static, 0x0083 list box, 0x0084 scroll bar, 0x0085 combo
  // box); `class_name` names any other registered class.
  void addControl(DWORD style, RECT dlu_rect, WORD id, WORD class_atom, const std::wstring& text);
  void addControl(DWORD style, RECT dlu_rect, WORD id, const std::wstring& class_name, const std::wstring& text);

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void align();
  void text(const std::wstring& s);
  void dword(DWORD v);
  void item_header(DWORD style, RECT r, WORD id);

  std::vector<WORD> words_;
};
