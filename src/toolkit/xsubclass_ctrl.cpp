#include "toolkit/xsubclass_ctrl.h"

#include <commctrl.h>

namespace {
// One subclass id for every wrapper: a control has at most one wrapper.
constexpr UINT_PTR kSubclassId = 0x58534343;  // "XSCC"
// The wrapper is also kept as a window property, which every platform
// version can read back.
constexpr wchar_t kWrapperProperty[] = L"XSubClassCtrl";
}  // namespace

XSubClassCtrl::~XSubClassCtrl() { detach(); }

LRESULT XSubClassCtrl::OnCtrlMessage(HWND, UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

bool XSubClassCtrl::attach(HWND control) {
  detach();
  if (!control || !SetWindowSubclass(control, &XSubClassCtrl::subclass_proc, kSubclassId,
                                     reinterpret_cast<DWORD_PTR>(this)))
    return false;
  control_ = control;
  SetPropW(control, kWrapperProperty, this);
  return true;
}

void XSubClassCtrl::detach() {
  if (control_) {
    RemoveWindowSubclass(control_, &XSubClassCtrl::subclass_proc, kSubclassId);
    RemovePropW(control_, kWrapperProperty);
  }
  control_ = nullptr;
}

XSubClassCtrl* XSubClassCtrl::fromControl(HWND control) {
  return control ? static_cast<XSubClassCtrl*>(GetPropW(control, kWrapperProperty)) : nullptr;
}

LRESULT CALLBACK XSubClassCtrl::subclass_proc(HWND control, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                              DWORD_PTR ref) {
  auto* self = reinterpret_cast<XSubClassCtrl*>(ref);
  bool handled = false;
  LRESULT result = self->OnCtrlMessage(control, msg, wp, lp, handled);
  if (!handled) result = DefSubclassProc(control, msg, wp, lp);
  if (msg == WM_NCDESTROY) self->detach();
  return result;
}
