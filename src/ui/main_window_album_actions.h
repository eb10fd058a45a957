// MainWindowAlbumActions: what the album list's buttons do in the main
// window. The result-tags menu and "Write Tags to All" queue result tags for
// the tag engine and show the tag-writing progress with the title bar's
// buttons hidden, then name any file that kept its old tags; "delete" asks
// with the confirmation dialog; "show" opens the folders with the files
// selected; "details" and "info" write the decoding details and the text
// report to a temporary text file, open it and delete it a few seconds
// later, without the window waiting for either.
//
// The main window makes one and hands it to its AlbumList:
//   MainWindowAlbumActions actions_{*this, results, show_title_buttons};
//   AlbumList album_list_{actions_};
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/xwindow.h"
#include "ui/album_list_owner.h"
#include "ui/album_tag_menu.h"
#include "ui/album_tag_requests.h"
#include "ui/folder_groups.h"
#include "ui/temporary_text_viewer.h"

class MainWindowAlbumActions : public AlbumListOwner {
 public:
  // The finished run's results; nothing while a run rebuilds them.
  using Results = std::function<std::optional<AlbumListData>()>;
  // Hides (false) and shows again (true) the title bar's five buttons.
  using TitleButtons = std::function<void(bool shown)>;
  // The shell's side; tests see what would be opened.
  struct Shell {
    FolderShell folders;               // the platform's by default
    TextFileOpener open_text_file;     // open_with_shell by default
  };

  // `window` owns the dialogs, message boxes and the menu.
  MainWindowAlbumActions(XWindow& window, Results results, TitleButtons title_buttons, Shell shell = {});

  void writeTagsToAll(const std::vector<std::size_t>& visible) override;
  void exportReport(int category, const std::vector<std::size_t>& visible) override;
  bool deleteCorruptedFile(const CorruptedFile& file) override;
  void showFiles(const FilesToShow& files) override;
  void showDecodingDetails(const CorruptedFile& file) override;
  void showTagMenu(std::size_t album) override;

 private:
  // Queues the requests and shows the progress until they are written.
  void writeTags(const std::vector<TagRequest>& requests);
  // Shows a temporary text file, which is deleted a few seconds later.
  void showTextFile(const std::wstring& path);
  void showError(const std::wstring& text);
  HWND owner() const { return window_.hwnd(); }

  XWindow& window_;
  Results results_;
  TitleButtons title_buttons_;
  Shell shell_;
  AlbumTagMenu tag_menu_;
};
