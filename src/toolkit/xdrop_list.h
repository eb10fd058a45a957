// XDropList: an owner-drawn drop-down list (a combo box of the drop-list
// kind) with item texts and item data, drawn in the theme's colours.
// Create it or attach it to a combo box of a dialog template that has
// CBS_OWNERDRAWFIXED | CBS_HASSTRINGS; the owner offers its messages to it
// (done by create and attach).
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/xsubclass_ctrl.h"
#include "toolkit/xwindow.h"

class XDropList : public XSubClassCtrl, public XOwnedControl {
 public:
  struct CreateArgs {
    XWindow* owner = nullptr;
    int id = 0;
    RECT rect{};         // create only: the closed field; the list drops below it
    int item_height96 = 20;
    int font_px96 = 15;
    int visible_items = 8;
    // The selection changed through the user (not through select()).
    std::function<void(int index, std::intptr_t data)> onSelectionChanged;
  };

  XDropList() = default;
  ~XDropList() override;

  bool create(const CreateArgs& args);
  bool attach(HWND combo, const CreateArgs& args);

  int addItem(const std::wstring& text, std::intptr_t data);
  void clear();
  int count() const;
  std::wstring itemText(int index) const;
  std::intptr_t itemData(int index) const;
  // -1 when nothing is selected.
  int selected() const;
  std::intptr_t selectedData() const;
  void select(int index);
  void enable(bool on);

  LRESULT OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;
  LRESULT OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  void paintField();
  bool take(HWND combo, const CreateArgs& args);
  void draw(const DRAWITEMSTRUCT& item);

  CreateArgs args_;
  HBRUSH list_brush_ = nullptr;
};
