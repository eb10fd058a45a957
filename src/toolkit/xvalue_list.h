// XValueList: the list of the settings dialog and the crash report. Each
// row shows an icon (or a check-box picture), a caption, an optional grey
// note, an optional button at its right end and an optional link (a
// clickable caption that runs a callback). Rows are selected by a click;
// the list scrolls with its scroll bar and the mouse wheel.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/gdi_objects.h"
#include "toolkit/value_list_layout.h"
#include "toolkit/xwindow.h"

struct XValueRow {
  int icon_id = 0;            // icon group at the list's icon size, 0 for none
  bool check = false;         // a check box instead of the icon
  bool checked = false;
  bool heading = false;       // bold caption, not selectable
  std::wstring caption;
  std::wstring note;          // grey, after the caption
  std::wstring button;        // caption of the row's button, empty for none
  std::wstring link;          // a clickable caption after the caption
  std::function<void(int row)> onButton;
  std::function<void(int row)> onLink;
  std::function<void(int row)> onClick;  // a click anywhere else on the row
  std::intptr_t data = 0;
};

class XValueList : public XWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    RECT rect{};               // in the parent's client pixels
    int row_height96 = 24;
    int icon96 = 16;           // icons and check boxes are square
    int font_px96 = 15;
    bool border = true;
    std::function<void(int row)> onSelectionChanged;
    std::function<void(int row, bool checked)> onCheckChanged;
  };

  bool create(const CreateArgs& args);

  int addRow(XValueRow row);
  void insertRow(int at, XValueRow row);
  void removeRow(int index);
  void clear();
  int count() const { return static_cast<int>(rows_.size()); }
  const XValueRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  // Changes a row through `change` and redraws it.
  void updateRow(int index, const std::function<void(XValueRow&)>& change);
  int selected() const { return selected_; }
  void select(int index);
  void ensureVisible(int index);
  int topRow() const { return layout().first_visible(scroll_); }
  // The row under a client point and the part of it there.
  ValueListHit hitTest(int x, int y) const;

  void OnPaintUpdate() override;
  void OnPaint(HDC dc) override;
  void OnLButtonDown(int x, int y, UINT msg, WPARAM keys) override;
  void OnMouseMove(int x, int y, WPARAM keys) override;
  void OnMouseWheel(int x, int y, int delta, WPARAM keys) override;
  void OnSize(int width, int height, UINT type) override;
  bool OnSetCursor(HWND window, UINT hit_test, UINT mouse_msg) override;
  LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  ValueListLayout layout() const;
  ValueListRowParts partsOf(HDC dc, int index) const;
  void drawRow(HDC dc, int index, int top, int width);
  void scrollTo(int position);
  void updateScrollBar();
  HICON iconFor(const XValueRow& row);
  // An icon group at the list's icon size, loaded once.
  HICON icon(int id);

  CreateArgs args_;
  std::vector<XValueRow> rows_;
  int selected_ = -1;
  int scroll_ = 0;  // content pixels above the window
  ValueListHit hover_{};
  std::vector<std::pair<int, XIcon>> icons_;
};
