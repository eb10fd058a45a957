// The tag engine: writes tag changes into audio files through their decoder
// plug-ins, one job at a time on its own thread, keeping the undo journal
// and telling the scanner which files' tags changed.
//
// The window and the console front end both use the process-wide queue:
// queue_tag_job for each file, pending_jobs to show progress until it is 0,
// take_failed_tag_jobs to report what could not be written.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "library/item_list.h"
#include "library/tag_job.h"
#include "library/undo_journal.h"

// Carries out one job on the calling thread: reads the file's current
// tags, records them in the undo journal of `data_folder` (first change
// only), applies the removals, the replacement and the multi-value
// delimiter, writes through the plug-in, and puts back the file's
// read-only attribute and (Tag-WritePreserveModDate) its time stamps.
// False with the messages when the job failed.
bool write_tags(const TagJob& job, const std::wstring& data_folder, clUndoJournal& journal,
                std::vector<std::wstring>& messages);

// A job with the undo flag set, for the process-wide queue; its worker
// starts with the first job and ends with the process.
void queue_tag_job(const std::wstring& path, const ItemList& tags);
void queue_tag_job(TagJob job);
// Queued jobs not yet finished, the one in progress included.
std::size_t pending_jobs();
// The jobs that failed since the last call, with their messages.
std::vector<FailedTagJob> take_failed_tag_jobs();
