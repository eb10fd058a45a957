// XWindow: the base of every window and dialog. It binds a native window to
// its object, routes each message to one virtual operation (declared below
// in slot order) and keeps the object's timers.
//
// Routing of one message (the object found through the window map):
//  1. the handled flag is cleared; an object without a handle answers 0;
//  2. the attached controls (attachControl) and then OnMessage see every
//     message first; the first that sets `handled` ends the routing with
//     its result;
//  3. the handled flag is set and the operation of the message is called;
//     an operation left alone clears the flag, and the platform's default
//     processing runs.
// The handled flag belongs to the message being routed: a message sent to
// the window from inside an operation has its own flag and leaves the
// outer one as it was.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/win_handles.h"

class XWindow;

// A control wrapper that a window offers its messages to before OnMessage
// (buttons need the window's timer ticks and their own click notification,
// drop lists their draw-item messages, a popup menu its menu messages).
class XOwnedControl {
 public:
  virtual ~XOwnedControl() = default;
  // Returns the result of a message it handled; leaves `handled` false
  // for every other message.
  virtual LRESULT OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) = 0;
};

class XWindow {
 public:
  XWindow();
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;

  // Slot 0. Hides, stops and destroys a window still open. A derived class
  // whose operations must see its own destruction destroys the window in
  // its own destructor.
  virtual ~XWindow();
  virtual void OnActivate(HWND other, bool minimized, UINT state);                // 1
  virtual void OnClose();                                                         // 2
  virtual void OnContextMenu(HWND window, int x, int y);                          // 3
  virtual void OnCommand(int id, HWND control, UINT code);                        // 4
  virtual void OnCreate();                                                        // 5
  virtual void OnDestroy();                                                       // 6
  virtual void OnDeactivate(HWND other, bool minimized);                          // 7
  virtual void OnDrawItem(HWND item, UINT id, DRAWITEMSTRUCT* draw);              // 8
  virtual void OnPaint(HDC dc);                                                   // 9  WM_ERASEBKGND
  virtual void OnHide(UINT status);                                               // 10
  virtual void OnKeyDown(UINT key, LPARAM key_data);                              // 11
  virtual void OnKeyUp(UINT key, LPARAM key_data);                                // 12
  virtual void OnChar(wchar_t ch);                                                // 13
  virtual void OnLButtonDown(int x, int y, UINT msg, WPARAM keys);                // 14 any button
  virtual void OnLButtonDblClk(int x, int y, UINT msg, WPARAM keys);              // 15
  virtual void OnLButtonUp(int x, int y, UINT msg, WPARAM keys);                  // 16
  virtual void OnMouseMove(int x, int y, WPARAM keys);                            // 17
  virtual void OnMouseWheel(int x, int y, int delta, WPARAM keys);                // 18 screen x, y
  virtual void OnMove(int x, int y);                                              // 19
  virtual LRESULT OnNotify(NMHDR* header);                                        // 20
  virtual void OnPaintUpdate();                                                   // 21 WM_PAINT
  virtual void OnShow(UINT status);                                               // 22
  virtual void OnSize(int width, int height, UINT type);                          // 23
  virtual void OnSysCommand(UINT command);                                        // 24
  virtual void OnTimer(std::uint64_t id, std::uintptr_t user_data);               // 25
  virtual HBRUSH GetStaticBackgroundBrush(HDC dc, HWND control);                  // 26
  virtual HBRUSH GetBackgroundBrush(HDC dc, HWND window);                         // 27
  virtual LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled);  // 28
  virtual void OnIdOk();                                                          // 29
  virtual void OnIdCancel();                                                      // 30
  virtual void OnIdAbort();                                                       // 31
  virtual void OnIdClose();                                                       // 32
  virtual void OnIdHelp();                                                        // 33
  virtual void OnIdIgnore();                                                      // 34
  virtual void OnIdNo();                                                          // 35
  virtual void OnIdRetry();                                                       // 36
  virtual void OnIdYes();                                                         // 37
  virtual bool OnSetCursor(HWND window, UINT hit_test, UINT mouse_msg);           // 38

  // Creates a top-level or child window; rect is left, top, right, bottom.
  // A window this object already has is destroyed first. False when no
  // class name could be registered or the platform refused the window.
  bool create(const wchar_t* title, RECT rect, DWORD style, DWORD ex_style, HWND parent);
  // Runs dialog resource `id` of `instance` modally, owned by `owner`, and
  // returns the value passed to EndDialog (-1 when it could not be shown).
  INT_PTR runModal(HINSTANCE instance, int id, HWND owner);
  // The same from a template in memory.
  INT_PTR runModalIndirect(const DLGTEMPLATE* dialog_template, HWND owner);
  // Ends a dialog this object runs.
  void endDialog(INT_PTR result);

  HWND hwnd() const { return hwnd_; }
  bool isDialog() const { return dialog_; }
  // The class registered for this window ("XWnd<n>-<tick>"); empty for
  // dialogs.
  const std::wstring& className() const { return class_name_; }

  // A window timer: id = largest id so far + 1; 0 when the window has no
  // handle or the platform refuses. Timers die with the window.
  std::uint64_t addTimer(UINT interval_ms, const wchar_t* name);
  // Stops one timer; false for an id this object does not own.
  bool removeTimer(std::uint64_t id);
  void killAllTimers();
  std::size_t timerCount();
  // The 50 ms timer that drives the fades of this window's buttons; started
  // once, 0 until then.
  std::uint64_t startButtonAnimation();
  std::uint64_t buttonAnimationTimer() const { return button_animation_timer_; }

  // Keeps the current value for any argument equal to kKeep; never changes
  // the z-order or activates. Child windows are placed in their parent's
  // client coordinates.
  static constexpr int kKeep = -12345;
  void setPosition(int x, int y, int width, int height);
  // A rounded-rectangle window region, corner ellipse 40 pixels at 96 DPI.
  void setRoundedRegion();
  // Takes ownership of both icons and shows them as the window's icons.
  void setIcons(HICON large, HICON small);

  // Offers every message to `control` before OnMessage, in the order of
  // attachment, until it is detached.
  void attachControl(XOwnedControl* control);
  void detachControl(XOwnedControl* control);

  // The object bound to a window, or null.
  static XWindow* fromHandle(HWND window);
  // The module whose window classes and resources the framework uses.
  static HINSTANCE moduleInstance();

 protected:
  // Set before an operation runs; an operation that does not handle its
  // message clears it.
  bool handled_ = false;

 private:
  friend struct XWindowRouting;
  struct Timer {
    std::uint64_t id;
    std::uintptr_t user_data;
  };
  class TimerLock;

  void destroyWindow();
  void bind(HWND window, bool dialog);
  LRESULT route(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled);
  LRESULT dispatch(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  void dispatchTimer(std::uint64_t id);

  HWND hwnd_ = nullptr;
  bool dialog_ = false;
  HICON large_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  std::wstring class_name_;
  std::vector<Timer> timers_;
  std::vector<std::wstring> timer_names_;
  XHandle timer_mutex_;
  std::uint64_t button_animation_timer_ = 0;
  std::vector<XOwnedControl*> controls_;
};
