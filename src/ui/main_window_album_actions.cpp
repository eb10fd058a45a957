/*
 * Carries out the album list's requests in the main window: writing or clearing tags, deleting a
 * corrupted file, showing files in their folders, and showing decoding details or a report as a
 * temporary text file. Album data is fetched from the Results callback on each request, and album
 * indexes are checked against it, since a run may rebuild or withhold the results. Tag writing
 * queues the requests, hides the title buttons while the progress dialog runs, then reports
 * failures. Shell access goes through the Shell hooks, which the constructor fills with platform
 * defaults when they are left empty.
 */
#include "ui/main_window_album_actions.h"

#include "base/file_ops.h"
#include "library/tag_engine.h"
#include "toolkit/dark_message_box.h"
#include "toolkit/off_thread_call.h"
#include "ui/album_tag_actions.h"
#include "ui/corrupted_file_delete.h"
#include "ui/corrupted_file_details.h"
#include "ui/corrupted_file_rules.h"
#include "ui/dlg_ok_to_del.h"
#include "ui/dlg_processing_id_tags.h"
#include "ui/failed_tags_message.h"
#include "ui/folder_shell.h"
#include "ui/report_file.h"
#include "ui/report_lines.h"

namespace {
constexpr wchar_t kErrorCaption[] = L"Auralith";
constexpr wchar_t kNoViewerText[] = L"No program could be started to show the text file.";
}  // namespace

MainWindowAlbumActions::MainWindowAlbumActions(XWindow& window, Results results, TitleButtons title_buttons,
                                               Shell shell)
    : window_(window),
      results_(std::move(results)),
      title_buttons_(std::move(title_buttons)),
      shell_(std::move(shell)) {
  // Both folder callbacks must be set for either to be kept; if one is empty the whole pair is
  // replaced by the platform's.
  if (!shell_.folders.show_selected || !shell_.folders.open_folder) shell_.folders = platform_folder_shell();
  if (!shell_.open_text_file) shell_.open_text_file = open_with_shell;
}

void MainWindowAlbumActions::showTagMenu(std::size_t album) {
  const std::optional<AlbumListData> data = results_();
  // No results, as during a run, or an album index out of range makes the menu do nothing.
  if (!data || album >= data->albums.size()) return;
  // Made before the menu: the window's timer goes on inside the menu's loop
  // and may start a run that rebuilds the records.
  const std::vector<TagRequest> write = result_tag_requests(data->albums[album], data->file_names);
  const std::vector<TagRequest> clear = clear_tag_requests(data->albums[album]);
  // Both request lists already exist, so the choice acts on the album as it was when the menu
  // opened, even if a run replaced the records meanwhile.
  switch (tag_menu_.show(window_)) {
    case TagMenuChoice::kWrite: writeTags(write); break;
    case TagMenuChoice::kClear: writeTags(clear); break;
    case TagMenuChoice::kNothing: break;
  }
}

void MainWindowAlbumActions::writeTagsToAll(const std::vector<std::size_t>& visible) {
  const std::optional<AlbumListData> data = results_();
  if (!data) return;
  // Made before the question, whose loop lets the window's timer go on.
  std::vector<TagRequest> requests;
  // Indexes past the current albums are skipped rather than ending the whole write.
  for (std::size_t album : visible) {
    if (album >= data->albums.size()) continue;
    for (TagRequest& r : result_tag_requests(data->albums[album], data->file_names)) requests.push_back(std::move(r));
  }
  // The user is asked only from kWriteAllQuestionTracks tracks on; any answer but OK writes
  // nothing.
  const std::size_t tracks = write_all_track_count(data->albums, visible);
  if (tracks >= kWriteAllQuestionTracks &&
      themed_message_box(owner(), write_all_question(tracks), kWriteAllCaption, MB_OKCANCEL) != IDOK)
    return;
  writeTags(requests);
}

void MainWindowAlbumActions::writeTags(const std::vector<TagRequest>& requests) {
  queue_tag_requests(requests);
  // The title buttons are hidden only while the modal progress runs; an empty callback skips both
  // the hiding and the showing.
  if (title_buttons_) title_buttons_(false);
  dlgProcessingIDTags progress;
  progress.run(owner());
  if (title_buttons_) title_buttons_(true);
  // Nothing is pending any more, so every failure of these requests is in.
  const std::wstring failed = failed_tags_message(take_failed_tag_jobs());
  if (!failed.empty()) themed_message_box(owner(), failed, kFailedTagsCaption, MB_OK | MB_ICONWARNING);
}

// An empty path returns false without asking the user.
bool MainWindowAlbumActions::deleteCorruptedFile(const CorruptedFile& file) {
  if (file.path.empty()) return false;
  // The first dialog asks and returns the user's answer; the second only informs, under the delete
  // caption.
  const DeleteDialogs dialogs{
      [this](const std::wstring& message) { return confirm_delete(message, owner()); },
      [this](const std::wstring& message) {
        themed_message_box(owner(), message, delete_caption(), MB_OK | MB_ICONINFORMATION);
      }};
  // True only for a file actually deleted; every other outcome gives false.
  return delete_corrupted_file(file.path, dialogs) == DeleteOutcome::kDeleted;
}

void MainWindowAlbumActions::showFiles(const FilesToShow& files) {
  std::vector<std::wstring> paths;
  // A corrupted file shows its one path; otherwise the album's track paths are shown, and nothing
  // happens without results or with an index out of range.
  if (files.kind == FilesToShow::Kind::kCorruptedFile) {
    paths.push_back(files.file.path);
  } else {
    const std::optional<AlbumListData> data = results_();
    if (!data || files.album >= data->albums.size()) return;
    paths = album_track_paths(data->albums[files.album], data->file_names);
  }
  open_folders(paths, shell_.folders);
}

void MainWindowAlbumActions::showDecodingDetails(const CorruptedFile& file) {
  if (file.path.empty()) return;
  // The fingerprinter is a process of its own that may take seconds to
  // start, decode and end.
  CorruptedFileDetails details;
  // details is filled by reference on the other thread and used once call_off_thread returns.
  call_off_thread(owner(), [&] { details = corrupted_file_details(file.path); });
  // A details file that cannot be created is shown as an error instead of a viewer.
  const TempFileName text = write_details_file(details.lines);
  if (text.ok()) {
    showTextFile(text.path);
  } else {
    showError(text.failure_text());
  }
}

void MainWindowAlbumActions::exportReport(int category, const std::vector<std::size_t>& visible) {
  const std::optional<AlbumListData> data = results_();
  if (!data) return;
  const std::vector<std::wstring> lines = report_lines(*data, category, visible);
  const TempFileName report = make_temporary_text_file();
  // Without a temporary file there is nothing to write or show, so only the error appears.
  if (!report.ok()) {
    showError(report.failure_text());
    return;
  }
  // A report cut short is not shown as if it were whole.
  if (!write_report_file(report.path, lines)) {
    // The partial file is deleted before the error so it is not left behind.
    delete_file(report.path);
    showError(L"The report could not be written to " + report.path + L".");
    return;
  }
  showTextFile(report.path);
}

void MainWindowAlbumActions::showTextFile(const std::wstring& path) {
  // A false result means no viewer could be started, so the user gets kNoViewerText.
  if (!show_temporary_text_file(path, shell_.open_text_file)) showError(kNoViewerText);
}

void MainWindowAlbumActions::showError(const std::wstring& text) {
  themed_message_box(owner(), text, kErrorCaption, MB_OK | MB_ICONERROR);
}
