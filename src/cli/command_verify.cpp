// verify [--json] [--search TEXT] [--sort MODE] [--report CATEGORY [--out FILE]]
// [--write-tags CATEGORY...]: the verification run over the current library
// index, then its results by category, as the album list shows them
// (verify_list_view.h); then, when asked, the result tags of those
// categories' albums written into their files.
#include <windows.h>

#include <atomic>
#include <string>

#include "app/platform_services.h"
#include "cli/command_registry.h"
#include "cli/console_output.h"
#include "cli/json_text.h"
#include "cli/progress_bar.h"
#include "cli/verify_list_view.h"
#include "cli/verify_write_tags.h"
#include "base/exceptions.h"
#include "base/text_convert.h"
#include "library/index_files.h"
#include "shell/data_folder.h"
#include "ui/album_categories.h"
#include "verify/track_check.h"
#include "verify/verification_run.h"

namespace {
// Edge of the cover thumbnails: the album list's at 96 DPI.
constexpr int kThumbnailSize = 96;

// The event the console break handler signals. It is atomic because console control handlers run
// on a thread of their own. It is null outside a run, and then a break is swallowed without
// effect.
std::atomic<HANDLE> g_stop_event{nullptr};

// Only Ctrl+C and Ctrl+Break are handled; returning FALSE passes close and logoff events to the
// next handler. Returning TRUE keeps the process alive, so the run sees the signalled event and
// stops.
BOOL WINAPI on_console_break(DWORD type) {
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
  if (HANDLE stop = g_stop_event.load()) SetEvent(stop);
  return TRUE;
}

// The verification run with its status and percent shown on one console progress bar; the
// thumbnail passed with each progress report is ignored.
class ConsoleRun : public clTallydiscCommon {
 public:
  ConsoleRun() : clTallydiscCommon(data_folder(), platform_verification_services()), bar_(L"Verifying") {}
  void status(int percent, const std::wstring& text) override { bar_.update(static_cast<unsigned>(percent), text); }
  void progress(int percent, const std::shared_ptr<const XPlatformImage>&) override {
    bar_.update(static_cast<unsigned>(percent));
  }

 private:
  ProgressBar bar_;
};

// Any status not listed, kNoFile included, prints as "no-file".
const wchar_t* status_word(std::uint32_t status) {
  switch (status) {
    case track_status::kAccurate: return L"accurate";
    case track_status::kInaccurate: return L"inaccurate";
    case track_status::kNotEnoughInformation: return L"not-enough-information";
    case track_status::kError: return L"error";
    default: return L"no-file";
  }
}

// "Track 12: ..." -> 12; 0 for other lines.
int track_number_of(const std::wstring& line) {
  int n = 0;
  if (line.rfind(L"Track ", 0) != 0) return 0;
  // Reads the digits after "Track " up to the first non-digit: "Track 07: ok" gives 7, and "Track
  // x" gives 0.
  for (std::size_t i = 6; i < line.size() && line[i] >= L'0' && line[i] <= L'9'; ++i) n = n * 10 + (line[i] - L'0');
  return n;
}

// Turns a position in file_index into its file id, then searches the name records one by one; an
// id without a record gives an empty path.
std::wstring corrupted_path(const clTallydiscCommon& run, std::size_t file_index_position) {
  const std::int32_t id = run.index.file_index[file_index_position].file_id();
  for (const auto& r : run.index.file_names.records)
    if (r.file_id == id) return r.path;
  return {};
}

// Each category line comes first. The corrupted category lists file paths; every other category
// lists its albums as artist, title and message separated by tabs, with their track lines indented
// further.
void print_text(const clTallydiscCommon& run, const std::vector<CategoryEntry>& entries,
                const VerifyListOptions& view) {
  for (const auto& entry : entries) {
    out_line(entry.text);
    if (entry.number == category::kCorrupted) {
      for (std::size_t at : run.grouping.corrupted_files) out_line(L"  " + corrupted_path(run, at));
      continue;
    }
    for (std::size_t a : listed_albums(run, entry.number, view)) {
      const AlbumRecord& album = run.grouping.albums[a];
      out_line(L"  " + album.artist + L"\t" + album.title + L"\t" + album.message);
      for (const auto& line : album.lines) out_line(L"    " + line);
    }
  }
}

void print_json(const clTallydiscCommon& run, const std::vector<CategoryEntry>& entries,
                const VerifyListOptions& view) {
  // The whole document is built in one string and written as raw bytes, since json_string produces
  // UTF-8. The corrupted category is left out of "categories" and its paths go under "corrupted"
  // instead.
  std::string out = "{\"categories\": [";
  bool first_category = true;
  for (const auto& entry : entries) {
    if (entry.number == category::kCorrupted) continue;
    out += first_category ? "" : ", ";
    first_category = false;
    out += "{\"number\": " + std::to_string(entry.number) + ", \"text\": " + json_string(entry.text) +
           ", \"albums\": [";
    bool first_album = true;
    for (std::size_t a : listed_albums(run, entry.number, view)) {
      const AlbumRecord& album = run.grouping.albums[a];
      out += first_album ? "" : ", ";
      first_album = false;
      out += "{\"key\": " + json_string(album.key) + ", \"artist\": " + json_string(album.artist) +
             ", \"title\": " + json_string(album.title) + ", \"discIds\": " + json_string(album.disc_id) +
             ", \"message\": " + json_string(album.message) + ", \"tracks\": [";
      for (std::size_t t = 0; t < album.lines.size(); ++t) {
        // statuses and paths may be shorter than lines: a missing status counts as no file, and a
        // missing path is written as an empty string.
        const std::uint32_t status = t < album.statuses.size() ? album.statuses[t] : track_status::kNoFile;
        out += t ? ", " : "";
        out += "{\"number\": " + std::to_string(track_number_of(album.lines[t])) +
               ", \"status\": " + json_string(status_word(status)) + ", \"line\": " + json_string(album.lines[t]) +
               ", \"path\": " + json_string(t < album.paths.size() ? album.paths[t] : std::wstring()) + "}";
      }
      out += "]}";
    }
    out += "]}";
  }
  out += "], \"corrupted\": [";
  for (std::size_t i = 0; i < run.grouping.corrupted_files.size(); ++i)
    out += (i ? ", " : "") + json_string(corrupted_path(run, run.grouping.corrupted_files[i]));
  out += "]}\n";
  out_bytes(out);
}

int run_verify(const std::vector<std::wstring>& args) {
  bool json = false;
  VerifyListOptions view;
  bool write_tags = false;
  std::vector<int> tag_categories;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == L"--json") {
      json = true;
    } else if (args[i] == L"--write-tags") {
      write_tags = true;
      while (i + 1 < args.size() && args[i + 1].rfind(L"--", 0) != 0) tag_categories.push_back(parse_tag_category(args[++i]));
      if (tag_categories.empty()) throw CliUsageError("--write-tags needs at least one category");
    } else if (!take_list_option(args, i, view)) {
      throw CliUsageError("unknown argument");
    }
  }
  // Option conflicts are checked before the run, so a bad combination fails without the long
  // verification.
  check_list_options(view, json);
  create_data_folder();
  if (!has_library_index(data_folder())) {
    err_line(L"no library index in " + data_folder() + L" yet: run \"tallydisc-cli scan\" first to build it");
    return kExitFailed;
  }
  // A manual-reset event that starts unsignalled, so a Ctrl+C stays signalled until the run looks
  // at it.
  const XEvent stop = XEvent::adopt(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // The handle is stored before the handler is installed, so a break that arrives at once already
  // finds the event.
  g_stop_event = stop.get();
  SetConsoleCtrlHandler(on_console_break, TRUE);
  ConsoleRun run;
  try {
    run.Run(kThumbnailSize, stop);
  } catch (const exception_user_abort& e) {
    // Cleared before returning so the handler stops signalling an event that is closed when stop
    // goes out of scope.
    g_stop_event = nullptr;
    run.discard_cache_changes();  // a cancelled run saves nothing
    err_line(utf8_to_wide(e.what()));
    return kExitFailed;
  }
  g_stop_event = nullptr;
  for (const auto& path : run.unsaved_caches)
    err_line(L"warning: could not save " + path + L"; it keeps its earlier content");
  // --report takes the place of the category listing, and --write-tags is not acted on.
  if (view.report) return write_verify_report(run, view);

  // The sizes of the run's lists go to category_entries, which builds the category lines that both
  // printers show.
  CategoryCounts counts;
  counts.corrupted_tracks = run.grouping.corrupted_files.size();
  counts.with_errors = run.lists.with_errors.size();
  counts.accurate = run.lists.accurate.size();
  counts.not_present = run.lists.not_present.size();
  counts.cannot_check = run.lists.cannot_check.size();
  counts.user_excluded = run.lists.user_excluded.size();
  counts.total = run.grouping.albums.size();
  const auto entries = category_entries(counts);
  if (json) print_json(run, entries, view);
  else print_text(run, entries, view);
  if (write_tags) {
    std::vector<std::size_t> chosen;
    // An album listed under several chosen categories is added once per category;
    // write_result_tags drops the repeats.
    for (int number : tag_categories)
      for (std::size_t a : listed_albums(run, number, view)) chosen.push_back(a);
    // Tags are written only after the results are printed, so the listing shows the run as it was
    // verified.
    if (!write_result_tags(run.grouping.albums, run.index.file_names.records, chosen)) return kExitFailed;
  }
  return kExitOk;
}

const CliCommandRegistration registration{
    {L"verify", L"[--json] [--search TEXT] [--sort 0|1|2] [--report CATEGORY [--out FILE]] [--write-tags CATEGORY...]",
     L"verify every album of the library index: results by category as the album list shows them, or the "
     L"report of one category (Ctrl+C cancels, nothing is saved); --write-tags writes the result tags of the "
     L"albums of those categories (numbers as in --json)",
     run_verify}};
}  // namespace
