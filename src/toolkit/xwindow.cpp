/*
 * Ties a platform window or dialog to an XWindow object and turns its messages into virtual
 * handler calls. window_proc and dialog_proc bind the object at WM_CREATE or WM_INITDIALOG and
 * find it through the window map. route offers each message first to attached XOwnedControl
 * objects, then to OnMessage, and then to dispatch. dispatch calls the matching On handler with
 * handled_ preset to true; the base handlers clear handled_ when a message should fall back to
 * default processing. Timers are tracked in parallel vectors under a kernel mutex, and
 * WM_NCDESTROY removes the map entry and clears hwnd_.
 */
#include "toolkit/xwindow.h"

#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "toolkit/screen_dpi.h"
#include "toolkit/window_map.h"

// The timer mutex is a kernel mutex: a timer handler that runs a modal loop
// takes it again on the same thread, and other threads that add or remove
// timers wait for the dispatch to end.
class XWindow::TimerLock {
 public:
  // Waits without a time limit. A thread that already owns the mutex gets it again at once, and
  // each wait is matched by one release in the destructor.
  explicit TimerLock(HANDLE mutex) : mutex_(mutex) { WaitForSingleObject(mutex_, INFINITE); }
  ~TimerLock() { ReleaseMutex(mutex_); }
  TimerLock(const TimerLock&) = delete;
  TimerLock& operator=(const TimerLock&) = delete;

 private:
  HANDLE mutex_;
};

struct XWindowRouting {
  static LRESULT CALLBACK window_proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
      // Binding before the map lookup lets WM_CREATE itself reach the object. Messages sent
      // earlier, such as WM_NCCREATE, find no object and go to DefWindowProcW.
      if (auto* object = static_cast<XWindow*>(create->lpCreateParams)) object->bind(window, false);
    }
    XWindow* object = window_map_find(window);
    if (!object) return DefWindowProcW(window, msg, wp, lp);
    bool handled = false;
    const LRESULT result = object->route(window, msg, wp, lp, handled);
    // Unhandled messages fall through to DefWindowProcW, so a handler that clears handled_ gets
    // the platform's default behaviour.
    return handled ? result : DefWindowProcW(window, msg, wp, lp);
  }

  // Messages whose answer a dialog procedure gives as its own return value
  // instead of through the dialog's message result.
  static bool answered_directly(UINT msg) {
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM ||
           msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
  }

  static INT_PTR CALLBACK dialog_proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
      if (auto* object = reinterpret_cast<XWindow*>(lp)) object->bind(window, true);
    }
    XWindow* object = window_map_find(window);
    // Before WM_INITDIALOG binds the object, returning 0 leaves every message to the dialog
    // manager.
    if (!object) return 0;
    bool handled = false;
    const LRESULT result = object->route(window, msg, wp, lp, handled);
    if (handled && answered_directly(msg)) return result;
    // For all other messages the answer goes into DWLP_MSGRESULT and the return value says whether
    // it counts. For WM_INITDIALOG, dispatch always reports handled, so TRUE is returned and the
    // dialog manager sets the default focus.
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return handled;
  }
};

// An unnamed mutex that no thread owns at first; it guards timers_, timer_names_ and
// button_animation_timer_.
XWindow::XWindow() : timer_mutex_(CreateMutexW(nullptr, FALSE, nullptr)) {}

XWindow::~XWindow() {
  // The window is destroyed first, because its class is unregistered only after the window is
  // gone.
  destroyWindow();
  if (large_icon_) DestroyIcon(large_icon_);
  if (small_icon_) DestroyIcon(small_icon_);
}

HINSTANCE XWindow::moduleInstance() { return GetModuleHandleW(nullptr); }

XWindow* XWindow::fromHandle(HWND window) { return window_map_find(window); }

void XWindow::destroyWindow() {
  if (hwnd_) {
    // The window is hidden and its timers killed while hwnd_ is still valid. WM_NCDESTROY during
    // DestroyWindow then clears hwnd_.
    ShowWindow(hwnd_, SW_HIDE);
    killAllTimers();
    DestroyWindow(hwnd_);
  }
  // Only windows made by create have a class name. Dialogs use the platform's dialog class and
  // leave it empty.
  if (!class_name_.empty()) {
    UnregisterClassW(class_name_.c_str(), moduleInstance());
    class_name_.clear();
  }
}

void XWindow::bind(HWND window, bool dialog) {
  hwnd_ = window;
  dialog_ = dialog;
  window_map_insert(window, this);
}

bool XWindow::create(const wchar_t* title, RECT rect, DWORD style, DWORD ex_style, HWND parent) {
  destroyWindow();
  static std::atomic<int> counter{0};
  wchar_t name[64];
  // Each window gets its own class, named from a process-wide counter and the tick count, so
  // class-wide settings such as the icons in setIcons touch only this window.
  std::swprintf(name, 64, L"XWnd%d-%llu", counter.fetch_add(1),
                static_cast<unsigned long long>(GetTickCount64()));
  std::wstring class_name = name;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC | CS_DBLCLKS;
  wc.lpfnWndProc = &XWindowRouting::window_proc;
  wc.hInstance = moduleInstance();
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  bool registered = false;
  // If registration fails, up to nine more names are tried, each with one more trailing 'x'.
  for (int attempt = 0; attempt < 10 && !registered; ++attempt) {
    if (attempt > 0) class_name += L'x';
    wc.lpszClassName = class_name.c_str();
    registered = RegisterClassExW(&wc) != 0;
  }
  if (!registered) return false;
  class_name_ = class_name;
  dialog_ = false;
  // this is passed as the creation parameter, and window_proc binds it at WM_CREATE, so hwnd_ is
  // set before CreateWindowExW returns.
  const HWND window = CreateWindowExW(ex_style, class_name_.c_str(), title, style, rect.left, rect.top,
                                      rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                      moduleInstance(), this);
  if (!window) {
    // A failed creation leaves no registered class behind.
    UnregisterClassW(class_name_.c_str(), moduleInstance());
    class_name_.clear();
    return false;
  }
  return true;
}

INT_PTR XWindow::runModal(HINSTANCE instance, int id, HWND owner) {
  // The object is passed as the init parameter for dialog_proc to bind. The call returns only when
  // the dialog ends, with the value given to endDialog.
  return DialogBoxParamW(instance, MAKEINTRESOURCEW(id), owner, &XWindowRouting::dialog_proc,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR XWindow::runModalIndirect(const DLGTEMPLATE* dialog_template, HWND owner) {
  return DialogBoxIndirectParamW(moduleInstance(), dialog_template, owner, &XWindowRouting::dialog_proc,
                                 reinterpret_cast<LPARAM>(this));
}

void XWindow::endDialog(INT_PTR result) {
  // Only dialogs are ended this way; for a plain window the call does nothing.
  if (hwnd_ && dialog_) EndDialog(hwnd_, result);
}

LRESULT XWindow::route(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  // A message sent from inside an operation routes with its own flag; the
  // outer message finds its flag as its operation left it.
  struct KeepOuterFlag {
    bool& flag;
    bool saved;
    ~KeepOuterFlag() { flag = saved; }
  } keep{handled_, handled_};

  handled_ = false;
  if (!hwnd_) {
    // After WM_NCDESTROY the object has no window. A plain window answers 0 itself, while a dialog
    // reports unhandled so that dialog_proc returns FALSE.
    handled = !dialog_;  // a window answers 0 itself, a dialog returns FALSE
    return 0;
  }
  if (!controls_.empty()) {
    // The list is copied because a control's handler may detach it, or attach another, during the
    // loop. The first control that reports handled answers the message alone.
    const std::vector<XOwnedControl*> controls = controls_;  // a control may detach itself
    for (XOwnedControl* control : controls) {
      bool by_control = false;
      const LRESULT result = control->OnOwnerMessage(*this, msg, wp, lp, by_control);
      if (by_control) {
        handled = true;
        return result;
      }
    }
  }
  bool by_message = false;
  const LRESULT early = OnMessage(window, msg, wp, lp, by_message);
  if (by_message) {
    handled = true;
    return early;
  }
  // Presetting handled_ lets an overriding handler count as handled without setting anything,
  // while a base handler that clears it sends the message on to default processing.
  handled_ = true;
  const LRESULT result = dispatch(window, msg, wp, lp);
  handled = handled_;
  return result;
}

LRESULT XWindow::dispatch(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  // The mouse coordinates are signed, so points left of or above a multi-monitor origin stay
  // negative.
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  switch (msg) {
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE)
        OnDeactivate(reinterpret_cast<HWND>(lp), HIWORD(wp) != 0);
      else
        OnActivate(reinterpret_cast<HWND>(lp), HIWORD(wp) != 0, LOWORD(wp));
      return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_CONTEXTMENU: OnContextMenu(reinterpret_cast<HWND>(wp), x, y); return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wp);
      const UINT code = HIWORD(wp);
      // Code 0 is a menu item or a button click. The standard dialog ids get their own handler
      // first, and OnCommand is called for every command.
      if (code == 0) {
        switch (id) {
          case IDOK: OnIdOk(); break;
          case IDCANCEL: OnIdCancel(); break;
          case IDABORT: OnIdAbort(); break;
          case IDRETRY: OnIdRetry(); break;
          case IDIGNORE: OnIdIgnore(); break;
          case IDYES: OnIdYes(); break;
          case IDNO: OnIdNo(); break;
          case IDCLOSE: OnIdClose(); break;
          case IDHELP: OnIdHelp(); break;
          default: break;
        }
      }
      OnCommand(id, reinterpret_cast<HWND>(lp), code);
      return 0;
    }
    case WM_CREATE:
    case WM_INITDIALOG:
      OnCreate();
      // Forced to handled even when OnCreate is the base, so dialog_proc returns TRUE for
      // WM_INITDIALOG.
      handled_ = true;
      return 0;
    case WM_DESTROY:
      OnDestroy();
      // The timers are killed after OnDestroy, so a handler may still remove its own timers.
      killAllTimers();
      return 0;
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      OnDrawItem(draw ? draw->hwndItem : nullptr, static_cast<UINT>(wp), draw);
      return 0;
    }
    // A nonzero answer tells the platform the background is erased. An OnPaint that leaves
    // handled_ set therefore stops the default erase.
    case WM_ERASEBKGND: OnPaint(reinterpret_cast<HDC>(wp)); return handled_;
    case WM_SHOWWINDOW:
      if (wp)
        OnShow(static_cast<UINT>(lp));
      else
        OnHide(static_cast<UINT>(lp));
      return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wp), lp); return 0;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wp), lp); return 0;
    case WM_CHAR: OnChar(static_cast<wchar_t>(wp)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    // All three buttons share one handler, which tells them apart by msg.
    case WM_MBUTTONDOWN: OnLButtonDown(x, y, msg, wp); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: OnLButtonDblClk(x, y, msg, wp); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: OnLButtonUp(x, y, msg, wp); return 0;
    case WM_MOUSEMOVE: OnMouseMove(x, y, wp); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(x, y, GET_WHEEL_DELTA_WPARAM(wp), GET_KEYSTATE_WPARAM(wp)); return 0;
    case WM_MOVE: OnMove(x, y); return 0;
    case WM_NOTIFY: return OnNotify(reinterpret_cast<NMHDR*>(lp));
    case WM_PAINT:
      OnPaintUpdate();
      handled_ = false;  // default painting still validates the window
      return 0;
    case WM_SIZE: OnSize(LOWORD(lp), HIWORD(lp), static_cast<UINT>(wp)); return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off, as the platform's documentation requires.
      // handled_ is then cleared so the system command still runs after the handler has seen it.
      OnSysCommand(static_cast<UINT>(wp & 0xFFF0));
      handled_ = false;
      return 0;
    case WM_TIMER: dispatchTimer(wp); return 0;
    case WM_CTLCOLORSTATIC: {
      const HBRUSH brush = GetStaticBackgroundBrush(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
      // A brush is returned only when the handler kept handled_. Otherwise default processing
      // picks the colour.
      return handled_ ? reinterpret_cast<LRESULT>(brush) : 0;
    }
    case WM_CTLCOLORDLG: {
      const HBRUSH brush = GetBackgroundBrush(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
      return handled_ ? reinterpret_cast<LRESULT>(brush) : 0;
    }
    case WM_SETCURSOR:
      // TRUE stops the default processing, which would otherwise ask the
      // parent and then put the class cursor back.
      handled_ = OnSetCursor(reinterpret_cast<HWND>(wp), LOWORD(lp), HIWORD(lp));
      return handled_ ? TRUE : 0;
    case WM_NCDESTROY:
      handled_ = false;
      // The map entry goes before the default processing ends the window, so later messages for
      // this handle no longer reach the object.
      window_map_remove(window);
      hwnd_ = nullptr;
      return 0;
    default: handled_ = false; return 0;
  }
}

void XWindow::dispatchTimer(std::uint64_t id) {
  TimerLock lock(timer_mutex_.get());
  const auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it == timers_.end()) {
    // Timers not created by addTimer, such as those set by other code on this window, fall through
    // to default processing.
    handled_ = false;  // not one of ours
    return;
  }
  // OnTimer runs while the lock is held, so other threads wait to add or remove timers until it
  // returns.
  OnTimer(it->id, it->user_data);
}

std::uint64_t XWindow::addTimer(UINT interval_ms, const wchar_t* name) {
  TimerLock lock(timer_mutex_.get());
  if (!hwnd_) return 0;
  // The new id is one more than the largest id in use, and never 0: ids 1 and 3 give 4, and an
  // empty list gives 1. 0 is kept as the answer for no timer.
  std::uint64_t id = 1;
  for (const Timer& t : timers_) id = std::max(id, t.id + 1);
  if (!SetTimer(hwnd_, static_cast<UINT_PTR>(id), interval_ms, nullptr)) return 0;
  timers_.push_back({id, 0});
  // timer_names_ runs in step with timers_, index for index, and removeTimer erases both at the
  // same position.
  timer_names_.emplace_back(name ? name : L"");
  return id;
}

bool XWindow::removeTimer(std::uint64_t id) {
  TimerLock lock(timer_mutex_.get());
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].id != id) continue;
    if (hwnd_) KillTimer(hwnd_, static_cast<UINT_PTR>(id));
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
    timer_names_.erase(timer_names_.begin() + static_cast<std::ptrdiff_t>(i));
    // Forgetting the animation timer lets the next startButtonAnimation create a new one.
    if (id == button_animation_timer_) button_animation_timer_ = 0;
    return true;
  }
  return false;
}

void XWindow::killAllTimers() {
  TimerLock lock(timer_mutex_.get());
  if (hwnd_)
    for (const Timer& t : timers_) KillTimer(hwnd_, static_cast<UINT_PTR>(t.id));
  timers_.clear();
  timer_names_.clear();
  button_animation_timer_ = 0;
}

std::size_t XWindow::timerCount() {
  TimerLock lock(timer_mutex_.get());
  return timers_.size();
}

std::uint64_t XWindow::startButtonAnimation() {
  // One 50 ms timer is shared by all button animations of the window. If addTimer fails, 0 is kept
  // and the next call tries again.
  if (!button_animation_timer_) button_animation_timer_ = addTimer(50, L"ButtonAnimation");
  return button_animation_timer_;
}

void XWindow::setPosition(int x, int y, int width, int height) {
  if (!hwnd_) return;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  const HWND parent = GetAncestor(hwnd_, GA_PARENT);
  // For a child window the screen rect is mapped into the parent's client coordinates, which
  // SetWindowPos uses for children.
  if ((GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) && parent)
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  // kKeep keeps a value from the current rect. setPosition(10, kKeep, kKeep, 50) moves the window
  // to x 10 and makes it 50 high, keeping its top and width.
  SetWindowPos(hwnd_, nullptr, x == kKeep ? r.left : x, y == kKeep ? r.top : y,
               width == kKeep ? r.right - r.left : width, height == kKeep ? r.bottom - r.top : height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void XWindow::setRoundedRegion() {
  if (!hwnd_) return;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  const int corner = scale(40);
  // The region is in window coordinates with the origin at the window's top-left corner, and the
  // rounded corners' ellipse is scale(40) wide and high.
  const HRGN region = CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, corner, corner);
  // The window owns the region from here on.
  if (region && !SetWindowRgn(hwnd_, region, TRUE)) DeleteObject(region);
}

void XWindow::setIcons(HICON large, HICON small) {
  // The object owns the icons it is given. A previous icon is destroyed unless the same handle is
  // passed again.
  if (large_icon_ && large_icon_ != large) DestroyIcon(large_icon_);
  if (small_icon_ && small_icon_ != small) DestroyIcon(small_icon_);
  large_icon_ = large;
  small_icon_ = small;
  if (!hwnd_) return;
  if (dialog_) {
    // A dialog shares the platform's dialog class: its icons are its own.
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  } else {
    SetClassLongPtrW(hwnd_, GCLP_HICON, reinterpret_cast<LONG_PTR>(large));
    SetClassLongPtrW(hwnd_, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(small));
  }
}

void XWindow::attachControl(XOwnedControl* control) {
  // Null and duplicate controls are ignored, so a control is offered each message at most once.
  if (control && std::find(controls_.begin(), controls_.end(), control) == controls_.end())
    controls_.push_back(control);
}

void XWindow::detachControl(XOwnedControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

// Defaults: "not handled" clears the flag; "does nothing" leaves it set.
void XWindow::OnActivate(HWND, bool, UINT) { handled_ = false; }
void XWindow::OnClose() { handled_ = false; }
void XWindow::OnContextMenu(HWND, int, int) { handled_ = false; }
// Leaving handled_ set makes every WM_COMMAND answer 0 without default processing.
void XWindow::OnCommand(int, HWND, UINT) {}
void XWindow::OnCreate() {}
void XWindow::OnDestroy() { handled_ = false; }
void XWindow::OnDeactivate(HWND, bool) { handled_ = false; }
void XWindow::OnDrawItem(HWND, UINT, DRAWITEMSTRUCT*) { handled_ = false; }
void XWindow::OnPaint(HDC) { handled_ = false; }
void XWindow::OnHide(UINT) { handled_ = false; }
void XWindow::OnKeyDown(UINT, LPARAM) { handled_ = false; }
void XWindow::OnKeyUp(UINT, LPARAM) { handled_ = false; }
void XWindow::OnChar(wchar_t) { handled_ = false; }
void XWindow::OnLButtonDown(int, int, UINT, WPARAM) { handled_ = false; }
void XWindow::OnLButtonDblClk(int, int, UINT, WPARAM) { handled_ = false; }
void XWindow::OnLButtonUp(int, int, UINT, WPARAM) { handled_ = false; }
void XWindow::OnMouseMove(int, int, WPARAM) { handled_ = false; }
void XWindow::OnMouseWheel(int, int, int, WPARAM) { handled_ = false; }
void XWindow::OnMove(int, int) { handled_ = false; }
LRESULT XWindow::OnNotify(NMHDR*) {
  handled_ = false;
  return 0;
}
void XWindow::OnPaintUpdate() { handled_ = false; }
void XWindow::OnShow(UINT) { handled_ = false; }
void XWindow::OnSize(int, int, UINT) { handled_ = false; }
// dispatch clears handled_ after this call anyway, so the system command always runs.
void XWindow::OnSysCommand(UINT) {}
void XWindow::OnTimer(std::uint64_t, std::uintptr_t) { handled_ = false; }
HBRUSH XWindow::GetStaticBackgroundBrush(HDC, HWND) {
  handled_ = false;
  return nullptr;
}
HBRUSH XWindow::GetBackgroundBrush(HDC, HWND) {
  handled_ = false;
  return nullptr;
}
LRESULT XWindow::OnMessage(HWND, UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}
// These run before OnCommand for the same command. Overriding one does not stop OnCommand from
// being called.
void XWindow::OnIdOk() {}
void XWindow::OnIdCancel() {}
void XWindow::OnIdAbort() {}
void XWindow::OnIdClose() {}
void XWindow::OnIdHelp() {}
void XWindow::OnIdIgnore() {}
void XWindow::OnIdNo() {}
void XWindow::OnIdRetry() {}
void XWindow::OnIdYes() {}
// false leaves handled_ cleared, so default processing sets the cursor.
bool XWindow::OnSetCursor(HWND, UINT, UINT) { return false; }
