/*
 * Tests XWindow, which registers its own window class for each window and routes Win32 messages to
 * handlers that subclasses override. Recorder overrides the handlers and logs each call into its
 * public vectors. DoesNothing overrides none, so its answers can be compared with DefWindowProcW.
 * make and rect build a small test window, parse_class splits a class name into its counter and
 * the rest, and TakenNames pre-registers the names a coming window would try, forcing name
 * collisions. The dialog tests run runModalIndirect under a ModalDriver, whose steps act on the
 * dialog while the modal loop runs.
 */
#include "toolkit/xwindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/modal_driver.h"
#include "toolkit/dialog_template.h"

namespace {
// Records which operations ran.
class Recorder : public XWindow {
 public:
  // One entry per command or id handler call, in the order they ran; OnCommand entries read
  // "command id/code".
  std::vector<std::string> calls;
  // The id passed to each OnTimer call, in order.
  std::vector<std::uint64_t> timer_ids;
  // When true, OnPaint sends a WM_MOUSEMOVE that no handler takes, from inside its own handling.
  bool send_inner_message = false;

  void OnCommand(int id, HWND, UINT code) override { calls.push_back("command " + std::to_string(id) + "/" + std::to_string(code)); }
  void OnIdOk() override { calls.push_back("ok"); }
  void OnIdCancel() override { calls.push_back("cancel"); }
  void OnIdHelp() override { calls.push_back("help"); }
  void OnTimer(std::uint64_t id, std::uintptr_t) override { timer_ids.push_back(id); }
  void OnPaint(HDC) override {
    // Handled; a message sent meanwhile that nothing handles must not make
    // this one unhandled.
    if (send_inner_message) SendMessageW(hwnd(), WM_MOUSEMOVE, 0, 0);
  }
};

// Overrides nothing, so every message takes XWindow's default route.
class DoesNothing : public XWindow {};

RECT rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

// Creates w titled "test" at 10,20-210,170, which is 200 by 150. With a parent the style is forced
// to a visible child and `style` is ignored. Returns create's result.
bool make(XWindow& w, HWND parent = nullptr, DWORD style = WS_OVERLAPPEDWINDOW) {
  return w.create(L"test", rect(10, 20, 210, 170), parent ? (WS_CHILD | WS_VISIBLE) : style, 0, parent);
}

// Splits "XWnd<counter>-<tick><suffix>" into the counter and the tick followed by any suffix, e.g.
// "XWnd5-1234x" gives {5, "1234x"}. %n is stored only when the whole pattern matched, so for any
// other name used stays 0 and the counter stays -1.
std::pair<int, std::string> parse_class(const std::wstring& name) {
  int n = -1;
  unsigned long long tick = 0;
  int used = 0;
  std::swscanf(name.c_str(), L"XWnd%d-%llu%n", &n, &tick, &used);
  return {n, std::to_string(tick) + std::string(name.begin() + used, name.end())};
}
}  // namespace

TEST(XWindow, ClassNamesCountUpAndTheHandleIsBound) {
  Recorder a, b;
  ASSERT_TRUE(make(a));
  ASSERT_TRUE(make(b));
  EXPECT_NE(a.className(), b.className());
  // Two windows created one after the other take consecutive counter values.
  EXPECT_EQ(parse_class(b.className()).first, parse_class(a.className()).first + 1);
  wchar_t registered[128] = {};
  GetClassNameW(a.hwnd(), registered, 128);
  EXPECT_EQ(a.className(), registered);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The class must be registered under the module instance with exactly these style bits and no
  // background brush.
  ASSERT_TRUE(GetClassInfoExW(XWindow::moduleInstance(), a.className().c_str(), &wc));
  EXPECT_EQ(wc.style, 0x28u);
  EXPECT_EQ(wc.hbrBackground, nullptr);
  // fromHandle maps a live handle back to the object that owns it.
  EXPECT_EQ(XWindow::fromHandle(a.hwnd()), &a);

  const HWND gone = a.hwnd();
  const std::wstring gone_class = a.className();
  // Destroying the window from outside must clear both the object's handle and the
  // handle-to-object mapping.
  DestroyWindow(gone);
  EXPECT_EQ(a.hwnd(), nullptr);
  EXPECT_EQ(XWindow::fromHandle(gone), nullptr);
  // Creating again reuses the object with a new class; the old class goes.
  ASSERT_TRUE(make(a));
  // Once the object is recreated, the class it registered before no longer exists.
  EXPECT_FALSE(GetClassInfoExW(XWindow::moduleInstance(), gone_class.c_str(), &wc));
}

namespace {
// Registers the class names the next window would try during a stretch of
// coming milliseconds: the bare name and `extra` more with appended "x"s.
// Registering is slower than the clock, so the stretch starts ahead; the
// window is created once the clock has reached it.
class TakenNames {
 public:
  // Each round first unregisters the names of the round before. It then registers names for 150
  // ticks starting `lead` ms from now.
  TakenNames(int counter, int extra) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = XWindow::moduleInstance();
    // Leads of 1000, 2000, 4000 and 8000 ms; the loop stops at the first round that ends ready.
    for (ULONGLONG lead = 1000; lead <= 8000 && !ready_; lead *= 2) {
      release();
      const ULONGLONG from = GetTickCount64() + lead, to = from + 150;
      // 150 ticks times extra + 1 names each, e.g. 1500 registrations for extra 9.
      for (ULONGLONG t = from; t < to; ++t) {
        std::wstring name = L"XWnd" + std::to_wstring(counter) + L"-" + std::to_wstring(t);
        // Pass i = 0 registers the bare name, and each later pass appends one more "x".
        for (int i = 0; i <= extra; ++i, name += L'x') {
          names_.push_back(name);
          // lpszClassName points into the element just pushed, so the push must come first.
          wc.lpszClassName = names_.back().c_str();
          RegisterClassExW(&wc);
        }
      }
      if (GetTickCount64() >= from) continue;  // too slow: try with a longer lead
      while (GetTickCount64() < from) Sleep(1);
      // Ready only if at least 20 ms of the stretch remain, which leaves the caller time to create
      // its window while every name is still taken.
      ready_ = GetTickCount64() + 20 < to;
    }
  }
  // Unregisters every taken name when the object leaves scope, including after a failed assertion.
  ~TakenNames() { release(); }
  bool ready() const { return ready_; }

 private:
  // Unregisters and forgets the names of the current round.
  void release() {
    for (const auto& n : names_) UnregisterClassW(n.c_str(), XWindow::moduleInstance());
    names_.clear();
  }
  std::vector<std::wstring> names_;
  bool ready_ = false;
};

// Reads the counter a probe window got; the next window created is expected to get one more.
int next_counter() {
  Recorder probe;
  EXPECT_TRUE(make(probe));
  return parse_class(probe.className()).first + 1;
}
}  // namespace

TEST(XWindow, ATakenClassNameIsRetriedWithAnAppendedX) {
  const int next = next_counter();
  TakenNames taken(next, 1);  // the bare name and the one with "x"
  ASSERT_TRUE(taken.ready());
  Recorder w;
  ASSERT_TRUE(make(w));
  const std::wstring& name = w.className();
  // With the bare name and "x" taken, the name must start with the expected counter and end in
  // exactly two "x"s, not three.
  EXPECT_EQ(name.rfind(L"XWnd" + std::to_wstring(next) + L"-", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 2), L"xx") << name;
  EXPECT_NE(name[name.size() - 3], L'x') << name;
}

TEST(XWindow, WhenAllTenNamesAreTakenNoWindowIsCreated) {
  const int next = next_counter();
  TakenNames taken(next, 9);
  ASSERT_TRUE(taken.ready());
  Recorder w;
  // With the bare name and nine x-suffixed names all taken, create gives up and leaves no handle.
  EXPECT_FALSE(make(w));
  EXPECT_EQ(w.hwnd(), nullptr);
  // The next counter value is free again.
  Recorder after;
  EXPECT_TRUE(make(after));
}

TEST(XWindow, CommandsReachTheIdOperationOnlyWithNotificationZero) {
  Recorder w;
  ASSERT_TRUE(make(w));
  // Notification code 0 reaches both the id handler and OnCommand; code 1 reaches only OnCommand.
  SendMessageW(w.hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
  SendMessageW(w.hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);  // accelerator
  SendMessageW(w.hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  SendMessageW(w.hwnd(), WM_COMMAND, MAKEWPARAM(IDHELP, 0), 0);
  // 10 has no id handler, so only OnCommand sees it.
  SendMessageW(w.hwnd(), WM_COMMAND, MAKEWPARAM(10, 0), 0);
  // For the same message the id handler runs before OnCommand.
  const std::vector<std::string> expected = {"ok", "command 1/0", "command 1/1", "cancel", "command 2/0",
                                             "help", "command 9/0", "command 10/0"};
  EXPECT_EQ(w.calls, expected);
}

TEST(XWindow, AClassThatHandlesNothingAnswersLikeTheDefaultProcedure) {
  DoesNothing w;
  ASSERT_TRUE(w.create(L"plain", rect(0, 0, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr));
  const HWND h = w.hwnd();
  wchar_t text[32];
  MINMAXINFO info{};
  struct Probe {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  // The point (5,5) lies near the window's top-left corner and (150,100) inside it. Timer 77 was
  // never added.
  const Probe probes[] = {
      {WM_GETTEXTLENGTH, 0, 0},
      {WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text)},
      {WM_NCHITTEST, 0, MAKELPARAM(5, 5)},
      {WM_NCHITTEST, 0, MAKELPARAM(150, 100)},
      {WM_ERASEBKGND, 0, 0},
      {WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
      {WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)},
      {WM_QUERYOPEN, 0, 0},
      {WM_LBUTTONDOWN, 0, 0},
      {WM_NOTIFY, 0, 0},
      {WM_CTLCOLORSTATIC, 0, 0},
      {WM_TIMER, 77, 0},
  };
  // Each probe goes once through the routed window procedure and once straight to DefWindowProcW;
  // with nothing overridden the two results must match.
  for (const auto& p : probes) {
    const LRESULT routed = SendMessageW(h, p.msg, p.wp, p.lp);
    const LRESULT plain = DefWindowProcW(h, p.msg, p.wp, p.lp);
    EXPECT_EQ(routed, plain) << "message 0x" << std::hex << p.msg;
  }
}

TEST(XWindow, AnInnerMessageKeepsTheOuterMessagesHandledFlag) {
  Recorder w;
  ASSERT_TRUE(make(w));
  w.send_inner_message = true;
  HDC dc = GetDC(w.hwnd());
  // The erase must still report 1, handled, even though OnPaint sends an unhandled WM_MOUSEMOVE
  // while it runs.
  EXPECT_EQ(SendMessageW(w.hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  ReleaseDC(w.hwnd(), dc);
}

TEST(XWindow, TimersNumberUpIgnoreStrangersAndDieWithTheWindow) {
  Recorder w;
  // Without a window, addTimer refuses and returns 0.
  EXPECT_EQ(w.addTimer(10, L"no window"), 0u);
  ASSERT_TRUE(make(w));
  const auto first = w.addTimer(100000, L"slow");
  const auto second = w.addTimer(100000, L"slower");
  // Ids start at 1 and count up.
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  EXPECT_TRUE(w.removeTimer(first));
  // Removing the same id a second time fails.
  EXPECT_FALSE(w.removeTimer(first));
  EXPECT_EQ(w.addTimer(100000, L"third"), 3u);  // largest + 1, not a reused gap

  SendMessageW(w.hwnd(), WM_TIMER, 99, 0);   // not one of ours
  SendMessageW(w.hwnd(), WM_TIMER, first, 0);  // removed
  SendMessageW(w.hwnd(), WM_TIMER, second, 0);
  // Only the live timer reaches OnTimer; unknown and removed ids are dropped.
  EXPECT_EQ(w.timer_ids, std::vector<std::uint64_t>{second});

  // A 10 ms timer, pumped for up to 10 s until it has fired three times.
  const auto fast = w.addTimer(10, L"fast");
  w.timer_ids.clear();
  const ULONGLONG end = GetTickCount64() + 10000;
  while (w.timer_ids.size() < 3 && GetTickCount64() < end) pump_messages(20);
  ASSERT_GE(w.timer_ids.size(), 3u);
  for (auto id : w.timer_ids) EXPECT_EQ(id, fast);

  // second, third and fast remain, and destroying the window removes them all.
  EXPECT_EQ(w.timerCount(), 3u);
  DestroyWindow(w.hwnd());
  EXPECT_EQ(w.timerCount(), 0u);
}

TEST(XWindow, SetPositionKeepsEveryArgumentOfMinus12345) {
  Recorder parent, child;
  ASSERT_TRUE(parent.create(L"parent", rect(50, 60, 650, 560), WS_POPUP | WS_VISIBLE, 0, nullptr));
  ASSERT_TRUE(child.create(L"child", rect(10, 20, 110, 70), WS_CHILD | WS_VISIBLE, 0, parent.hwnd()));
  // For both a top-level and a child window, only the width changes to 300; position and height
  // stay.
  for (XWindow* w : {static_cast<XWindow*>(&parent), static_cast<XWindow*>(&child)}) {
    RECT before{}, after{};
    GetWindowRect(w->hwnd(), &before);
    w->setPosition(XWindow::kKeep, XWindow::kKeep, 300, XWindow::kKeep);
    GetWindowRect(w->hwnd(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, 300);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  }
  // kKeep works per argument: left becomes 5, top stays at the 20 it was created with, and height
  // becomes 40.
  child.setPosition(5, XWindow::kKeep, XWindow::kKeep, 40);
  RECT r{};
  GetWindowRect(child.hwnd(), &r);
  // Converts the screen rectangle into the parent's client coordinates, which are the ones a child
  // is positioned in.
  MapWindowPoints(HWND_DESKTOP, parent.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 20);  // in the parent's client coordinates
  EXPECT_EQ(r.bottom - r.top, 40);
}

TEST(XWindow, RoundedRegionCutsTheCorners) {
  Recorder w;
  ASSERT_TRUE(w.create(L"round", rect(0, 0, 400, 300), WS_POPUP | WS_VISIBLE, 0, nullptr));
  // On a 400 by 300 window, the extreme corners fall outside the region while the centre and the
  // middle of the top edge stay inside.
  w.setRoundedRegion();
  // A placeholder region that GetWindowRgn overwrites with a copy of the window's region.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(w.hwnd(), region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 399, 299));
  EXPECT_TRUE(PtInRegion(region, 200, 150));
  EXPECT_TRUE(PtInRegion(region, 200, 0));
  DeleteObject(region);
}

namespace {
// Sets created in OnCreate, answers WM_CTLCOLOREDIT with edit_brush only when one is set, and ends
// the dialog with 7 on OK.
class TestDialog : public XWindow {
 public:
  bool created = false;
  HBRUSH edit_brush = nullptr;
  void OnCreate() override { created = true; }
  LRESULT OnMessage(HWND, UINT msg, WPARAM, LPARAM, bool& handled) override {
    // Every other message stays unhandled, leaving XWindow's default answer.
    handled = msg == WM_CTLCOLOREDIT && edit_brush;
    return handled ? reinterpret_cast<LRESULT>(edit_brush) : 0;
  }
  void OnIdOk() override { endDialog(7); }
};

// A 120 by 60 template holding control 1001 and an OK button that is the default push button.
DialogTemplate small_dialog() {
  DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, RECT{0, 0, 120, 60}, L"dialog");
  t.addControl(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{5, 5, 100, 19}, 1001, 0x0081, L"");
  t.addControl(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, RECT{5, 25, 55, 39}, IDOK, 0x0080, L"OK");
  return t;
}
}  // namespace

TEST(XWindow, ADialogThatHandlesNothingReturnsFalse) {
  const DialogTemplate t = small_dialog();
  TestDialog dialog;
  std::vector<std::pair<UINT, INT_PTR>> answers;
  ModalDriver driver;
  driver.step([&] {
    // Calls the dialog procedure directly, read from DWLP_DLGPROC, to see its own return value
    // rather than the dialog manager's.
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog.hwnd(), DWLP_DLGPROC));
    const HWND h = dialog.hwnd();
    HDC dc = GetDC(h);
    for (UINT msg : {WM_MOUSEMOVE, WM_KEYDOWN, WM_SETCURSOR, WM_ERASEBKGND, WM_PAINT, WM_CLOSE, WM_NCHITTEST,
                     WM_CTLCOLORDLG, WM_CTLCOLORSTATIC})
      answers.emplace_back(msg, proc(h, msg, msg == WM_ERASEBKGND ? reinterpret_cast<WPARAM>(dc) : 0, 0));
    ReleaseDC(h, dc);
    // BN_CLICKED is 0, so this reaches OnIdOk, which ends the dialog with 7.
    SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
  });
  EXPECT_EQ(driver.run([&] { return dialog.runModalIndirect(t.get(), nullptr); }), 7);
  EXPECT_TRUE(dialog.created);
  ASSERT_EQ(answers.size(), 9u);
  // FALSE for every message leaves each of them to the dialog manager.
  for (const auto& [msg, answer] : answers) EXPECT_EQ(answer, FALSE) << "message 0x" << std::hex << msg;
  // The handle is cleared once the modal loop returns.
  EXPECT_EQ(dialog.hwnd(), nullptr);
}

TEST(XWindow, ADialogAnswersColourMessagesWithTheBrushItself) {
  // A dialog procedure gives a control's brush as its own return value;
  // the dialog's message result would be ignored.
  const DialogTemplate t = small_dialog();
  TestDialog dialog;
  dialog.edit_brush = GetSysColorBrush(COLOR_INFOBK);
  INT_PTR answer = 0;
  BOOL init_answer = FALSE;
  ModalDriver driver;
  driver.step([&] {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog.hwnd(), DWLP_DLGPROC));
    HWND edit = GetDlgItem(dialog.hwnd(), 1001);
    HDC dc = GetDC(edit);
    // The brush comes back as the procedure's own return value.
    answer = proc(dialog.hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
    ReleaseDC(edit, dc);
    // WM_INITDIALOG, carrying the dialog object as lParam, must report TRUE.
    init_answer = static_cast<BOOL>(proc(dialog.hwnd(), WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog)));
    // Ending with 3 shows that runModalIndirect returns the value given to endDialog.
    dialog.endDialog(3);
    return true;
  });
  EXPECT_EQ(driver.run([&] { return dialog.runModalIndirect(t.get(), nullptr); }), 3);
  EXPECT_EQ(answer, reinterpret_cast<INT_PTR>(dialog.edit_brush));
  EXPECT_EQ(init_answer, TRUE);  // OnCreate always counts as handled
}
