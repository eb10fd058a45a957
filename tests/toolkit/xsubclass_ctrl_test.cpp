/*
 * Checks that a hook attached to an Edit control sees its messages before the control does and can
 * swallow some of them. It also checks that the hook is removed again by its destructor or when
 * the control is destroyed.
 */
#include "toolkit/xsubclass_ctrl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Swallows the letter "x" typed into the control; everything else passes.
class NoX : public XSubClassCtrl {
 public:
  int seen = 0;
  bool saw_destroy = false;
  // Counts every message and notes WM_NCDESTROY. It marks only a typed 'x' as handled, so the Edit
  // never receives that character.
  LRESULT OnCtrlMessage(HWND, UINT msg, WPARAM wp, LPARAM, bool& handled) override {
    ++seen;
    if (msg == WM_NCDESTROY) saw_destroy = true;
    handled = msg == WM_CHAR && wp == L'x';
    return 0;
  }
};

std::wstring text_of(HWND w) {
  wchar_t buf[64] = {};
  GetWindowTextW(w, buf, 64);
  return buf;
}
}  // namespace

TEST(XSubClassCtrl, TheHookSeesMessagesFirstAndUnhandledOnesReachTheControl) {
  HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(edit);
  auto hook = std::make_unique<NoX>();
  ASSERT_TRUE(hook->attach(edit));
  EXPECT_EQ(XSubClassCtrl::fromControl(edit), hook.get());
  for (wchar_t c : {L'a', L'x', L'b'}) SendMessageW(edit, WM_CHAR, c, 0);
  EXPECT_EQ(text_of(edit), L"ab");
  // At least three, since other messages may pass through the hook as well.
  EXPECT_GE(hook->seen, 3);

  // The destructor removes the subclass; the control carries on alone.
  hook.reset();
  EXPECT_EQ(XSubClassCtrl::fromControl(edit), nullptr);
  SendMessageW(edit, WM_CHAR, L'x', 0);
  EXPECT_EQ(text_of(edit), L"abx");
  DestroyWindow(edit);
}

TEST(XSubClassCtrl, TheSubclassGoesWithTheControl) {
  HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  NoX hook;
  ASSERT_TRUE(hook.attach(edit));
  DestroyWindow(edit);
  EXPECT_TRUE(hook.saw_destroy);
  // Destroying the control delivers WM_NCDESTROY to the hook and leaves it with no control.
  EXPECT_EQ(hook.control(), nullptr);
}
