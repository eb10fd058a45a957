// The processing dialog on its own, fed through the progress state as the
// main window and the run feed it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "covers/xplatform_image_win.h"
#include "support/modal_driver.h"
#include "toolkit/screen_dpi.h"
#include "ui/dlg_processing_albums.h"
#include "ui/processing_layout.h"
#include "ui/processing_progress.h"

namespace {
// Builds a square cover filled with one fully opaque colour, so a pixel sampled from the dialog
// can be compared exactly with the COLORREF that was given. A GDI+ check that fails is recorded,
// and the bitmap is still built.
std::shared_ptr<const XPlatformImage> solid_cover(int size, COLORREF color) {
  EXPECT_TRUE(gdiplus_ready());
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(size, size, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(bitmap.get());
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)));
    graphics.FillRectangle(&brush, 0, 0, size, size);
  }
  return std::make_shared<XPlatformImageWin>(std::move(bitmap));
}

// The colour the dialog shows at the middle of a cover place.
COLORREF place_colour(HWND dialog, int place) {
  RECT client{};
  GetClientRect(dialog, &client);
  XWindowDC screen(dialog);
  // The dialog's background is painted into an off-screen buffer the size of the client area, so
  // the sample reads what the dialog itself draws and not whatever is on the screen.
  XBackBuffer buffer(screen.get(), client.right, client.bottom);
  SendMessageW(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(buffer.dc()), 0);
  // The place is worked out with the layout function and the dialog's own base units, so the
  // sampled middle lands inside the cover at any DPI.
  const PxPoint middle = cover_place(place, client.right, dialog_base_units(dialog)).centre();
  return GetPixel(buffer.dc(), middle.x, middle.y);
}

// A bare window that only serves as the dialog's owner; the second test checks that the dialog is
// centred over it.
class Owner : public XWindow {};

class ProcessingDialogTest : public ::testing::Test {
 protected:
  // Resets the shared progress state so a cover, flag or status left by an earlier test cannot
  // carry over. A status is set before the dialog runs.
  void SetUp() override {
    ASSERT_TRUE(owner_.create(L"owner", RECT{50, 50, 850, 650}, WS_POPUP | WS_VISIBLE, 0, nullptr));
    ProgressLock progress;
    progress.state() = ProcessingProgress{};
    progress->status = L"Processing Albums";
  }
  void TearDown() override {
    ProgressLock progress;
    progress.state() = ProcessingProgress{};
  }
  // True once the shared cover slot is empty again; the steps read this as the dialog having taken
  // the cover from give_cover.
  bool cover_taken() {
    ProgressLock progress;
    return !progress->cover;
  }
  // The cover is 40 dialog units wide in this dialog's pixels. It is built before the lock is
  // taken, so the lock is held only for the move.
  void give_cover(COLORREF colour) {
    const int size = dlu_x(dialog_.hwnd(), 40);
    auto cover = solid_cover(size, colour);
    ProgressLock progress;
    progress->cover = std::move(cover);
  }

  Owner owner_;
  dlgProcessingAlbums dialog_;
};

// Seven colours for five places, so the loop wraps around.
constexpr COLORREF kColours[] = {RGB(200, 30, 30), RGB(30, 160, 30), RGB(30, 30, 200), RGB(200, 200, 30),
                                 RGB(200, 30, 200), RGB(30, 200, 200), RGB(90, 60, 20)};
}  // namespace

TEST_F(ProcessingDialogTest, CoversFillTheFivePlacesInTurnAndANewStatusStartsAtTheFirst) {
  ModalDriver driver;
  COLORREF background = 0;
  // Returns false until the modal dialog exists and is visible.
  driver.step([&] { return dialog_.hwnd() && IsWindowVisible(dialog_.hwnd()); });
  driver.step([&] {
    // Sampled before any cover arrives; used later to recognise an emptied place.
    background = place_colour(dialog_.hwnd(), 0);
    return true;
  });
  // Seven covers pass through the five places. For example, n = 5 gives 5 % 5 = 0, so it lands
  // back at place 0, and n = 6 lands at place 1.
  for (int n = 0; n < 7; ++n) {
    driver.step([&, n] {
      give_cover(kColours[n]);
      return true;
    });
    driver.step([&, n] {
      if (!cover_taken()) return false;
      const int place = n % kCoverPlaces;
      EXPECT_EQ(place_colour(dialog_.hwnd(), place), kColours[n]) << n;
      // The place before keeps its cover.
      if (n > 0) {
        EXPECT_EQ(place_colour(dialog_.hwnd(), (n - 1) % kCoverPlaces), kColours[n - 1]) << n;
      }
      // After n = 4 the next place wraps to 0.
      EXPECT_EQ(dialog_.nextCoverPlace(), (n + 1) % kCoverPlaces);
      return true;
    });
  }
  driver.step([&] {
    // A new status text clears the strip and starts again at the left.
    ProgressLock progress;
    progress->status = L"Checking with Tallydisc";
    progress->percent = 40;
    return true;
  });
  // Waits until the status is empty again, which is taken as the dialog having consumed it.
  driver.step([&] {
    ProgressLock progress;
    return progress->status.empty();
  });
  driver.step([&] {
    EXPECT_EQ(dialog_.nextCoverPlace(), 0);
    for (int place = 0; place < kCoverPlaces; ++place) EXPECT_EQ(place_colour(dialog_.hwnd(), place), background);
    // 1005 is the progress bar's control id; it should now show the 40 that was set.
    EXPECT_EQ(SendDlgItemMessageW(dialog_.hwnd(), 1005, PBM_GETPOS, 0, 0), 40);
    give_cover(kColours[6]);
    return true;
  });
  driver.step([&] {
    if (!cover_taken()) return false;
    // The count alone would have put the seventh colour at place 2; after the reset it goes to
    // place 0.
    EXPECT_EQ(place_colour(dialog_.hwnd(), 0), kColours[6]);
    // The dialog's own close button ends the run.
    SendMessageW(dialog_.closeButton(), BM_CLICK, 0, 0);
    return true;
  });
  EXPECT_EQ(driver.run([&] { return dialog_.run(owner_.hwnd()); }), 0);
  EXPECT_TRUE(driver.finished());
  ProgressLock progress;
  // Closing through the close button ends the run without asking for a minimize.
  EXPECT_TRUE(progress->run_ended);
  EXPECT_FALSE(progress->minimize_requested);
}

TEST_F(ProcessingDialogTest, CancelEndsItAndMinimizeAsksTheMainWindow) {
  ModalDriver driver;
  driver.step([&] { return dialog_.hwnd() && IsWindowVisible(dialog_.hwnd()); });
  driver.step([&] {
    // Centred over its owner, with rounded corners.
    RECT own{}, mine{};
    GetWindowRect(owner_.hwnd(), &own);
    GetWindowRect(dialog_.hwnd(), &mine);
    // Doubled centres are compared, so half pixels need no rounding; a difference of 1 is allowed.
    EXPECT_LE(std::abs((own.left + own.right) - (mine.left + mine.right)), 1);
    EXPECT_LE(std::abs((own.top + own.bottom) - (mine.top + mine.bottom)), 1);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(dialog_.hwnd(), region), COMPLEXREGION);
    DeleteObject(region);
    SendMessageW(dialog_.minimizeButton(), BM_CLICK, 0, 0);
    return true;
  });
  driver.step([&] {
    ProgressLock progress;
    // Minimize only sets the request; the run itself goes on.
    if (!progress->minimize_requested) return false;
    EXPECT_FALSE(progress->run_ended);
    return true;
  });
  driver.step([&] {
    // Clicking the control with id 1016 ends the run, as the run_ended check afterwards shows.
    SendMessageW(GetDlgItem(dialog_.hwnd(), 1016), BM_CLICK, 0, 0);
    return true;
  });
  EXPECT_EQ(driver.run([&] { return dialog_.run(owner_.hwnd()); }), 0);
  EXPECT_TRUE(driver.finished());
  ProgressLock progress;
  EXPECT_TRUE(progress->run_ended);
}
