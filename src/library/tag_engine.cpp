/*
 * Carries out tag jobs. It reads a file's current tags through its decoder plug-in, journals them
 * for undo, and works out the removals. It then clears the read-only attribute, saves the time
 * stamps if the setting asks for it, writes through the plug-in, and puts the attribute and times
 * back. The process-wide engine runs write_tags on the queue's worker. On each success,
 * append_only_update_tags tells the scanner's data folder that the file's tags changed.
 */
#include "library/tag_engine.h"

#include <windows.h>

#include <optional>

#include "audio/decoder_message_file.h"
#include "audio/select_decoder.h"
#include "base/file_ops.h"
#include "base/nul_list.h"
#include "base/path_rules.h"
#include "base/win_handles.h"
#include "library/tag_engine_texts.h"
#include "library/tag_queue.h"
#include "library/tag_request_rules.h"
#include "library/watch_folder_list.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"

namespace {
struct SavedTimes {
  FILETIME created, accessed, written;
  DWORD attributes;
};

std::wstring dir_long(const std::wstring& path) { return make_long_path(path, kLongPathLimitDirectory); }

std::optional<SavedTimes> save_times(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  // FindFirstFileW on the path itself gives its times and attributes without opening the file; a
  // path it cannot find gives nothing, so no times are restored.
  XFindHandle find(FindFirstFileW(dir_long(path).c_str(), &data));
  if (!find) return std::nullopt;
  return SavedTimes{data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime, data.dwFileAttributes};
}

void restore_times(const std::wstring& path, const SavedTimes& times) {
  {
    // The inner scope closes the handle before the attributes are put back. The file is opened for
    // writing, so the read-only bit must still be cleared at this point.
    XFileHandle file(CreateFileW(make_long_path(path, kLongPathLimitFile).c_str(), GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) SetFileTime(file.get(), &times.created, &times.accessed, &times.written);
  }
  SetFileAttributesW(dir_long(path).c_str(), times.attributes);
}

// Step 2: the file's tags as its plug-in reads them.
bool read_current_tags(const std::wstring& path, ItemList& current, std::vector<std::wstring>& messages) {
  // The message file collects what the plug-in reports; its lines become the job's messages on
  // failure.
  const DecoderMessageFile message_file;
  const DecoderCreateBlock create = message_file.create_block();
  clSvDecoder slot;
  if (!select_decoder(path, slot, &create)) {
    messages.assign(1, kNoDecoderText);
    return false;
  }
  DecoderOpenBlock open{};
  open.path = path.c_str();
  open.mode = kOpenTags;
  if (slot.Open(slot.instance, &open) == 0) {
    slot.unload();
    messages = message_file.lines();
    messages.push_back(kCouldNotReadTagsText);
    return false;
  }
  // A plug-in that returns no tag block leaves `current` empty, so the file counts as having no
  // tags.
  if (open.tags != nullptr && open.tags_length != 0)
    current = parse_item_block(static_cast<const std::uint8_t*>(open.tags), open.tags_length);
  unsigned char close_block[kCloseBlockSize] = {};
  // The decoder is closed before it is unloaded; on the failure path above it was never opened, so
  // it is only unloaded.
  slot.Close(slot.instance, close_block);
  slot.unload();
  return true;
}

// Step 8: the removals, then the list unless the file already holds it.
// True when every call the write needed succeeded.
bool write_through_plugin(const std::wstring& path, const TagRemovals& removals, const ItemList& request,
                          const ItemList& current, std::vector<std::wstring>& messages) {
  const DecoderMessageFile message_file;
  const DecoderCreateBlock create = message_file.create_block();
  clSvDecoder slot;
  if (!select_decoder(path, slot, &create)) {
    messages.assign(1, kNoDecoderText);
    return false;
  }
  bool written = true;
  if (removals.remove_all) {
    // A null name list asks the plug-in to delete every tag; otherwise the names are passed as a
    // list of NUL-terminated names ending in an extra NUL.
    written = slot.DeleteATag(slot.instance, path.c_str(), nullptr) != 0;
  } else if (!removals.names.empty()) {
    const std::wstring names = double_nul_list(removals.names);
    written = slot.DeleteATag(slot.instance, path.c_str(), names.c_str()) != 0;
  }
  // Nothing is set when a removal failed, when the request is empty, or when the tags left after
  // the removals already hold the request, which saves a rewrite of the file.
  if (written && !request.items.empty() && !tags_already_hold(request, tags_after_removals(current, removals))) {
    const std::string block = write_item_block(request);
    DecoderParamBlock parameters{};
    parameters.index = 0;
    parameters.data_length = static_cast<std::uint32_t>(block.size());
    parameters.text = path.c_str();
    parameters.data = block.data();
    written = slot.Set(slot.instance, kIDTagsSetting, &parameters) != 0;
  }
  slot.unload();
  // The plug-in's lines replace the messages even after a successful write, and write_tags treats
  // any line as a failure.
  messages = message_file.lines();
  return written;
}
}  // namespace

bool write_tags(const TagJob& job, const std::wstring& data_folder, clUndoJournal& journal,
                std::vector<std::wstring>& messages) {
  messages.clear();
  const bool restore = job.kind == TagJob::Kind::kRestore;
  ItemList request = job.tags;
  // A restore writes its list exactly, so it gets neither the delimiter nor, further down, the
  // replacement.
  if (!restore) apply_multi_value_delimiter(request, read_setting_string(setting::kTagMultiValDelimiter));

  ItemList current;
  if (!read_current_tags(job.path, current, messages)) return false;
  // The journal records the tags as found, before any removal or write touches the file.
  if (job.undo) journal.record(data_folder, job.path, current);

  const TagRemovals removals =
      restore ? TagRemovals{false, restore_removals(current, request)} : take_removal_markers(request);

  const DWORD attributes = GetFileAttributesW(dir_long(job.path).c_str());
  const bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (read_only) change_attributes(job.path, 0, FILE_ATTRIBUTE_READONLY);
  std::optional<SavedTimes> times;
  // The times are saved after the read-only bit is cleared, so the saved attributes lack that bit
  // and restore_times can still open the file for writing; the bit comes back in the step after
  // the times.
  if (read_setting_dword(setting::kTagWritePreserveModDate) != 0) times = save_times(job.path);

  if (!restore) apply_replacement(request, current);
  const bool written = write_through_plugin(job.path, removals, request, current, messages);

  if (times) restore_times(job.path, *times);
  if (read_only) change_attributes(job.path, FILE_ATTRIBUTE_READONLY, 0);

  // Messages from the plug-in fail the job even when every call returned success.
  if (!messages.empty()) return false;
  if (!written) {
    messages.assign(1, kTagUpdateFailedText);
    return false;
  }
  return true;
}

namespace {
// The process-wide engine. The journal is declared first, so that it
// outlives the queue whose worker uses it.
struct TagEngine {
  clUndoJournal journal;
  clTagQueue queue{[this](const TagJob& job, std::vector<std::wstring>& messages) {
                     return write_tags(job, data_folder(), journal, messages);
                   },
                   [](const TagJob& job) { append_only_update_tags(data_folder(), job.path); }};
};

TagEngine& engine() {
  // The engine is built on first use, so the queue and its worker exist only once a job is queued
  // or a count is asked for.
  static TagEngine instance;
  return instance;
}
}  // namespace

// The braced TagJob starts as kChanges with undo set.
void queue_tag_job(const std::wstring& path, const ItemList& tags) { queue_tag_job(TagJob{path, tags}); }

void queue_tag_job(TagJob job) {
  job.undo = true;
  engine().queue.queue(std::move(job));
}

std::size_t pending_jobs() { return engine().queue.pending(); }

std::vector<FailedTagJob> take_failed_tag_jobs() { return engine().queue.take_failed(); }
