// dlgOkToDel: the confirmation asked before a corrupted file is deleted
// (resource 190): the delete picture, the question, OK and Cancel, and a
// "Skip this confirmation in future" box that counts only together with OK.
#pragma once
#include <windows.h>

#include <string>

#include "toolkit/gdi_objects.h"
#include "toolkit/xbutton.h"
#include "toolkit/xcheck_box.h"
#include "toolkit/xwindow.h"
#include "ui/corrupted_file_delete.h"

inline constexpr wchar_t kSkipConfirmationText[] = L"Skip this confirmation in future";

class dlgOkToDel : public XWindow {
 public:
  explicit dlgOkToDel(std::wstring message);
  ~dlgOkToDel() override;           // slot 0
  void OnClose() override;          // 2
  void OnCreate() override;         // 5
  void OnPaint(HDC dc) override;    // 9
  void OnIdOk() override;           // 29
  void OnIdCancel() override;       // 30

  // Runs the dialog owned by `owner`.
  ConfirmAnswer run(HWND owner);

 private:
  void drawBackground();
  void paintBehind(HDC dc, const RECT& r) const;

  std::wstring message_;
  bool skip_ = false;
  XBackBuffer background_;
  XIcon picture_;
  XButton ok_, cancel_;
  XCheckBox box_;
};

// The question of a deletion, asked with dlgOkToDel: what the delete flow
// of a corrupted file calls.
ConfirmAnswer confirm_delete(const std::wstring& message, HWND owner);
